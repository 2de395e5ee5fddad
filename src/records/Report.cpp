#include "records/Report.h"

#include "core/Cartelle.h"
#include "platform/text/Accoda.h"
#include "platform/text/File.h"
#include "platform/text/Testo.h"
#include "records/RegistroProve.h"

#include <QFile>
#include <QStringView>
#include <cerrno>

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

} // namespace

QString PercorsoReport(const QString& nomeUtente) {
    // A user name never leads outside the report folder.
    if (!File::NomeFileSicuro(nomeUtente)) return QString();
    QString cartella = Cartelle::CartellaReport();
    cartella.chop(1);
    cartella = File::TrovaSenzaCaso(cartella) + u'/';
    return File::TrovaSenzaCaso(cartella + nomeUtente + QStringLiteral(".rpt"));
}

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

void ContaRighe::Aggiungi(QByteArrayView blocco) {
    for (const char c : blocco) {
        // CR LF is one line end: its LF was counted with the CR.
        if (c == '\r' || (c == '\n' && ultimo_ != '\r')) ++righe_;
        ultimo_ = c;
    }
    if (!blocco.isEmpty()) vuoto_ = false;
}

QByteArray ContaRighe::Completamento() const {
    QByteArray out;
    qint64 righe = righe_;
    if (vuoto_) return out;
    if (ultimo_ == '\r') {
        out += '\n';
    } else if (ultimo_ != '\n') {
        out += "\r\n";
        ++righe;
    }
    for (; righe % ColonneAttivita != 0; ++righe)
        out += "\r\n";
    return out;
}

bool AggiungiRecord(const QString& percorso, const QByteArray& record, QString* motivo, bool* completato) {
    // The records are appended where the file ends, measured under the append lock: the
    // earlier lines are never rewritten, nor those another computer has just appended.
    bool taglio = false;
    const File::EsitoAccoda esito =
        File::AccodaBloccato(percorso, [&](QFile& file, qint64) -> std::optional<QByteArray> {
            // An existing report stays as it is, a missing one is now empty.
            if (record.isEmpty()) return QByteArray();
            ContaRighe conta;
            constexpr qint64 Blocco = 1 << 20;
            for (;;) {
                errno = 0;
                const QByteArray blocco = file.read(Blocco);
                if (blocco.isEmpty()) break;
                conta.Aggiungi(blocco);
            }
            if (file.error() != QFileDevice::NoError) return std::nullopt;
            const QByteArray completamento = conta.Completamento();
            taglio = !completamento.isEmpty();
            return completamento + record;
        });
    if (!esito.riuscito && motivo) *motivo = esito.motivo;
    if (completato) *completato = esito.riuscito && taglio;
    return esito.riuscito;
}

bool SalvaRecord(const QString& nomeUtente, const TabellaAttivita& tabella, QString* motivo,
                 bool* completato) {
    const QString percorso = PercorsoReport(nomeUtente);
    if (percorso.isEmpty()) {
        if (motivo) *motivo = File::MotivoErrore(percorso, EINVAL);
        return false;
    }
    return AggiungiRecord(percorso, ComponiRecord(tabella), motivo, completato);
}

bool SalvaDati(const QString& nomeUtente, const TabellaAttivita& tabella, QString* motivo) {
    if (!SalvaRecord(nomeUtente, tabella, motivo)) return false;
    // The answers of the runs now in the report go to the per-answer log beside it.
    return RegistroProve::AccodaProve(nomeUtente, tabella, motivo);
}

void LeggiRecord(const QByteArray& contenuto, const std::function<void(const RigaAttivita&)>& perRecord) {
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
}

bool LeggiReport(const QString& percorso, const std::function<void(const RigaAttivita&)>& perRecord) {
    if (percorso.isEmpty()) return false;
    QByteArray contenuto;
    if (!File::LeggiTraLeAccodature(File::TrovaSenzaCaso(percorso), contenuto)) return false;
    LeggiRecord(contenuto, perRecord);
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
