#include "records/Report.h"

#include "app/Cartelle.h"
#include "app/Stato.h"
#include "platform/text/File.h"
#include "platform/text/Testo.h"

#include <QFile>
#include <QStringView>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Report {

namespace {

// A character the code page cannot hold becomes "?", as the platform's own conversion writes
// it; the rest of the cell is kept.
QByteArray CellaInWindows1252(const QString& cella) {
    bool ok = true;
    QByteArray out = Testo::AWindows1252(cella, &ok);
    if (ok) return out;
    out.clear();
    for (qsizetype i = 0; i < cella.size(); ++i) {
        const qsizetype lunghezza = cella[i].isHighSurrogate() && i + 1 < cella.size() ? 2 : 1;
        bool carattere = true;
        const QByteArray b = Testo::AWindows1252(cella.mid(i, lunghezza), &carattere);
        out += carattere ? b : QByteArray("?");
        i += lunghezza - 1;
    }
    return out;
}

// The records of rows 1 .. NumeroEsercizi, one cell a line, each line ended by CR LF.
QByteArray ComponiRecord(const TabellaAttivita& tabella) {
    QByteArray out;
    for (int r = 1; r <= tabella.NumeroEsercizi; ++r) {
        for (int c = 0; c < ColonneAttivita; ++c) {
            QString cella = tabella.Cella(r, c);
            // A line break inside a cell would shift every later cell of the report by one line.
            cella.replace(u'\r', u' ').replace(u'\n', u' ');
            out += CellaInWindows1252(cella);
            out += "\r\n";
        }
    }
    return out;
}

bool SincronizzaSuDisco(QFile& file) {
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

QString PercorsoReport(const QString& nomeUtente) {
    // A user name never leads outside the report folder.
    if (!File::NomeFileSicuro(nomeUtente)) return QString();
    QString cartella = Cartelle::CartellaReport();
    cartella.chop(1);
    cartella = File::TrovaSenzaCaso(cartella) + u'/';
    return File::TrovaSenzaCaso(cartella + nomeUtente + QStringLiteral(".rpt"));
}

bool SalvaDati(const StatoApplicazione& stato) {
    const QString percorso = PercorsoReport(stato.NomeUtente);
    if (percorso.isEmpty()) return false;
    const QByteArray nuovi = ComponiRecord(stato.EserciziEseguiti);

    const bool esisteva = QFile::exists(percorso);
    // The records are appended where the file ends: the earlier lines are never rewritten, so
    // the cost of a save does not grow with the report.
    QFile file(percorso);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
    if (nuovi.isEmpty()) return true; // an existing report stays as it is, a missing one is now empty

    const qint64 dimensione = file.size();
    QByteArray daScrivere;
    if (dimensione > 0) {
        // A last line without its line end gets one, so that the new records start on a line
        // of their own.
        char ultimo = 0;
        if (!file.seek(dimensione - 1) || file.read(&ultimo, 1) != 1) return false;
        if (ultimo != '\n' && ultimo != '\r') daScrivere = "\r\n";
    }
    daScrivere += nuovi;

    bool riuscito = file.seek(dimensione);
    if (riuscito)
        riuscito = file.write(daScrivere) == daScrivere.size() && file.error() == QFileDevice::NoError;
    if (riuscito) riuscito = SincronizzaSuDisco(file);
    if (!riuscito) {
        // Whatever part of the records reached the file is taken away again: the report is
        // left exactly as it was before the save.
        if (esisteva) {
            file.resize(dimensione);
            SincronizzaSuDisco(file);
            file.close();
        } else {
            file.close();
            QFile::remove(percorso);
        }
        return false;
    }
    file.close();
    return true;
}

bool LeggiReport(const QString& percorso, const std::function<void(const RigaAttivita&)>& perRecord) {
    if (percorso.isEmpty()) return false;
    QByteArray contenuto;
    if (!File::LeggiIntero(File::TrovaSenzaCaso(percorso), contenuto)) return false;
    // Windows-1252 gives one character per byte, so the whole file is decoded at once and then
    // split into lines: a line ends at CR LF, a lone CR or a lone LF.
    const QString testo = Testo::DaWindows1252(contenuto);
    const QStringView t(testo);
    const qsizetype n = t.size();
    RigaAttivita record;
    int colonna = 0;
    qsizetype inizio = 0;
    auto aggiungiCella = [&](qsizetype fine) {
        record[colonna] = t.mid(inizio, fine - inizio).toString();
        if (++colonna == ColonneAttivita) {
            perRecord(record);
            record = RigaAttivita();
            colonna = 0;
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c != u'\r' && c != u'\n') continue;
        aggiungiCella(i);
        if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n') ++i;
        inizio = i + 1;
    }
    if (inizio < n) aggiungiCella(n);
    // The file ended inside a record: its missing cells stay empty.
    if (colonna > 0) perRecord(record);
    return true;
}

bool CaricaReport(const QString& percorso, TabellaAttivita& tabella) {
    tabella.AzzeraEserciziEseguiti();
    tabella.NumeroEsercizi = 0;
    return LeggiReport(percorso, [&](const RigaAttivita& record) {
        const int r = ++tabella.NumeroEsercizi;
        if (r >= static_cast<int>(tabella.righe.size())) tabella.righe.resize(r + 1);
        tabella.righe[r] = record;
    });
}

} // namespace Report
