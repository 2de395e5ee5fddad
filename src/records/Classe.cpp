/*
 * Builds a row of summary figures for a pupil from two sources: the report, which says which runs
 * exist, and the per-answer log, which gives finer figures for the latest of them. LeggiClasse
 * walks the profile names and calls LeggiAlunno, which reads the files and hands records, notes
 * and a log reader to Componi; AlunnoDa reaches the same Componi from bytes already in memory.
 * Componi drops unreadable records, works out how far back it must look, and only then asks for
 * the log. Problems travel as short notes joined into the row, so a bad report still yields a row.
 */
#include "records/Classe.h"

#include "platform/text/File.h"
#include "profile/OpzioniPresentazione.h"
#include "records/Andamento.h"
#include "records/RegistroProve.h"
#include "records/Report.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>

namespace Classe {

namespace {

const QString Si = QStringLiteral("sì");
const QString No = QStringLiteral("no");
const QString Predefinito = QStringLiteral("_predefinito");
constexpr size_t Ultimi = 5;
// A report larger than this is not read here (its pupil's own viewer still opens it): the
// class must come up at once even beside a runaway file.
constexpr qint64 ReportMassimo = 128ll * 1024 * 1024;

QString Numero(double v, int decimali) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(v, 'f', decimali);
}

// Slope of the least-squares line through the values, with their positions 0, 1, 2 and so on as x;
// a single value would make the divisor zero, hence nullopt below two. For 60, 70, 90 the means
// are 1 and 73.33, num is 13.33 + 0 + 16.67 = 30, den is 2, and the slope is 15 per run.
std::optional<double> Pendenza(const std::vector<double>& y) {
    const size_t n = y.size();
    if (n < 2) return std::nullopt;
    double mx = (n - 1) / 2.0, my = 0;
    for (double v : y)
        my += v;
    my /= n;
    double num = 0, den = 0;
    for (size_t i = 0; i < n; ++i) {
        num += (i - mx) * (y[i] - my);
        den += (i - mx) * (i - mx);
    }
    return num / den;
}

// The latest result of a letter or group run, and its figure (share of targets found).
QString Risultato(const Andamento::Corsa& c, std::optional<double>& valore, int stimoliMostrati) {
    // valore is set only when the log gives a hit rate; a run known from the report's cells alone
    // leaves it empty, so it has a text but adds nothing to the trend.
    const StatisticheCorsa& s = c.statistiche;
    const bool lettere = c.tipo == TipoLettere;
    const int errori = c.conProve ? s.mancati + s.falsiAllarmi : c.scorretti.toInt();
    // The count from the log wins over the report's cell; a cell that is no number converts to 0,
    // and the percentage is then left out.
    const int stimoli = stimoliMostrati > 0 ? stimoliMostrati : c.stimoli.toInt();
    QString testo;
    if (c.conProve && s.tassoColpiti) {
        valore = *s.tassoColpiti * 100;
        testo = QStringLiteral("%1 su %2 %3 (%4 %)")
                    .arg(s.colpiti)
                    .arg(s.colpiti + s.mancati)
                    .arg(lettere ? QStringLiteral("trovate") : QStringLiteral("trovati"), Numero(*valore, 0));
    } else {
        testo = QStringLiteral("%1 %2")
                    .arg(c.conProve ? s.colpiti : c.corretti.toInt())
                    .arg(lettere ? QStringLiteral("trovate") : QStringLiteral("trovati"));
    }
    testo += errori == 1 ? QStringLiteral(", 1 errore") : QStringLiteral(", %1 errori").arg(errori);
    if (stimoli > 0) testo += QStringLiteral(" (%1 %)").arg(Numero(100.0 * errori / stimoli, 0));
    if (c.completato != Si) testo += QStringLiteral(", non finito");
    return testo;
}

// The runs of the per-answer log that cover at least the last `servono` runs of the report:
// the log is read from its end, a growing piece at a time, so that a long history costs
// nothing when only its end is wanted.
using CodaDelLog = std::function<std::vector<RegistroProve::CorsaRegistrata>(size_t servono)>;

// The file is opened only when the returned function is called. An empty path or a file that does
// not open gives an empty list, and the runs then fall back on the report's cells.
CodaDelLog CodaDaFile(const QString& percorso) {
    return [percorso](size_t servono) -> std::vector<RegistroProve::CorsaRegistrata> {
        QFile file(File::TrovaSenzaCaso(percorso));
        if (percorso.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
        const qint64 dimensione = file.size();
        // The piece grows fourfold, 64 KB, 256 KB, 1 MB, until it holds enough runs or covers the
        // whole file, which ends the loop.
        for (qint64 pezzo = 64 * 1024;; pezzo *= 4) {
            const bool tutto = pezzo >= dimensione;
            if (!file.seek(tutto ? 0 : dimensione - pezzo)) return {};
            QByteArray byte = file.read(tutto ? dimensione : pezzo);
            if (!tutto) {
                // From the first whole line; the first run may have lost its start: left out.
                const qsizetype a = byte.indexOf('\n');
                byte.remove(0, a < 0 ? byte.size() : a + 1);
            }
            std::vector<RegistroProve::CorsaRegistrata> corse = RegistroProve::LeggiProveDa(byte);
            if (!tutto && !corse.empty()) corse.erase(corse.begin());
            if (tutto || corse.size() >= servono) return corse;
        }
    };
}

Alunno Componi(const QString& nome, std::vector<RigaAttivita> report, QStringList note,
               const CodaDelLog& coda, const QDate& oggi, const Lettura::Sillabatore* sillabatore) {
    Alunno a;
    a.nome = nome;
    // Records whose date or completion cannot be read are the marks of a damaged file.
    int illeggibili = 0;
    // Qt numbers Monday 1 and Sunday 7, so a Wednesday gives 1 - 3 = -2 days and lands on its
    // Monday.
    const QDate lunedi = oggi.addDays(1 - oggi.dayOfWeek());
    std::vector<RigaAttivita> buoni;
    buoni.reserve(report.size());
    for (RigaAttivita& r : report) {
        const QDateTime quando = r[7] == Si || r[7] == No ? Andamento::LeggiData(r[0]) : QDateTime();
        if (!quando.isValid()) {
            ++illeggibili;
            continue;
        }
        if (quando.date() >= lunedi && quando.date() <= oggi) ++a.settimana;
        // Compared record by record instead of taking the last one, so a report out of date order
        // still gives the latest run.
        if (!a.ultima.isValid() || quando > a.ultima) a.ultima = quando;
        buoni.push_back(std::move(r));
    }
    if (illeggibili == 1) note << QStringLiteral("1 record illeggibile");
    if (illeggibili > 1) note << QStringLiteral("%1 record illeggibili").arg(illeggibili);
    a.totale = static_cast<int>(buoni.size());

    // Only the last five runs of each kind are looked at closely, with the log from the oldest
    // of them onwards.
    const QStringList tipi = Tipi();
    size_t servono = 0;
    {
        // Walks back from the newest record until each kind has been seen five times or the
        // records end. servono moves only when a record fills a free place, so it ends as the
        // distance from the oldest needed record to the end: with 12 records and the oldest needed
        // one at index 3, it is 9.
        std::array<size_t, 3> visti{};
        for (size_t i = buoni.size(); i-- > 0 && visti != std::array<size_t, 3>{Ultimi, Ultimi, Ultimi};) {
            const qsizetype k = tipi.indexOf(Andamento::TipoDelRecord(buoni[i]));
            if (k >= 0 && visti[k] < Ultimi) {
                ++visti[k];
                servono = buoni.size() - i;
            }
        }
    }
    const std::vector<RegistroProve::CorsaRegistrata> log = servono ? coda(servono) : decltype(log)();
    const std::vector<RigaAttivita> ultimi(buoni.end() - static_cast<std::ptrdiff_t>(servono), buoni.end());
    const std::vector<Andamento::Corsa> corse = Andamento::Corse(ultimi, log, sillabatore);
    std::array<int, 3> prima{}; // the runs of each kind before those
    for (size_t i = 0; i + servono < buoni.size(); ++i)
        if (const qsizetype k = tipi.indexOf(Andamento::TipoDelRecord(buoni[i])); k >= 0) ++prima[k];
    // Stimuli shown by each log run, for the share of errors.
    auto mostrati = [&log](const Andamento::Corsa& c) {
        for (const auto& l : log)
            if (l.data == c.data && l.esercizio == c.esercizio && l.prove.tipo == c.tipo)
                return static_cast<int>(l.prove.prove.size());
        return 0;
    };

    for (int k = 0; k < tipi.size(); ++k) {
        UltimiDelTipo& t = a.tipi[k];
        t.lettura = tipi[k] == TipoLettura;
        const std::vector<Andamento::Corsa> delTipo = Andamento::DelTipo(corse, tipi[k]);
        t.esecuzioni = prima[k] + static_cast<int>(delTipo.size());
        if (delTipo.empty()) continue;
        // The tail may hold more than five runs of a frequent kind, because it reaches back for
        // the rarer ones.
        const size_t da = delTipo.size() > Ultimi ? delTipo.size() - Ultimi : 0;
        for (size_t i = da; i < delTipo.size(); ++i) {
            const Andamento::Corsa& c = delTipo[i];
            std::optional<double> valore;
            QString testo;
            if (c.tipo == TipoLettura) {
                valore = c.statistiche.sillabeAlSecondo;
                testo = Andamento::RigaSemplice(c);
            } else {
                testo = Risultato(c, valore, c.conProve ? mostrati(c) : 0);
            }
            // Runs without a figure are skipped, so the list may be shorter than five, and the
            // slope treats the remaining ones as consecutive.
            if (valore) t.ultimiCinque.push_back(*valore);
            if (i + 1 == delTipo.size()) {
                t.ultimo = testo;
                t.valore = valore;
            }
        }
        t.pendenza = Pendenza(t.ultimiCinque);
    }
    a.nota = note.join(QStringLiteral("; "));
    if (!a.nota.isEmpty()) a.nota[0] = a.nota[0].toUpper();
    if (a.nota.isEmpty() && a.totale == 0 && illeggibili == 0)
        a.nota = QStringLiteral("Nessun esercizio registrato");
    return a;
}

// Goes over the bytes twice: once for the records, once to learn whether the last one was cut off.
// The records found are returned either way.
std::vector<RigaAttivita> Record(const QByteArray& contenuto, QStringList& note) {
    std::vector<RigaAttivita> report;
    Report::LeggiRecord(contenuto, [&](const RigaAttivita& r) { report.push_back(r); });
    Report::ContaRighe conta;
    conta.Aggiungi(contenuto);
    if (!conta.Completamento().isEmpty()) note << QStringLiteral("l'ultimo record è incompleto");
    return report;
}

} // namespace

// The positions are the indexes of Alunno::tipi and of the counters in Componi, so a change of
// order or number must be carried through there as well.
QStringList Tipi() {
    return {TipoLettere, TipoGruppi, TipoLettura};
}

QString UltimiDelTipo::Tendenza() const {
    if (ultimiCinque.empty()) return QString();
    QStringList valori;
    for (double v : ultimiCinque)
        valori << Numero(v, lettura ? 1 : 0);
    QString freccia;
    if (pendenza) {
        // The sign shows a rise or fall only beyond 0.05 syllables per second, or 2 percentage
        // points, per run. The values 60, 70, 90 have slope 15 and give "↑ 60 · 70 · 90 %"; a
        // single value has no slope and gets no sign.
        const double soglia = lettura ? 0.05 : 2.0;
        freccia = *pendenza > soglia    ? QStringLiteral("↑ ")
                  : *pendenza < -soglia ? QStringLiteral("↓ ")
                                        : QStringLiteral("= ");
    }
    return freccia + valori.join(QStringLiteral(" · ")) +
           (lettura ? QStringLiteral(" sill./s") : QStringLiteral(" %"));
}

QStringList NomiAlunni(const QString& cartellaUtenti) {
    QStringList nomi;
    const QStringList voci =
        QDir(cartellaUtenti).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& voce : voci) {
        if (Opzioni::FileDiOpzioni(voce)) continue;
        const QString nome = voce.left(voce.size() - 4);
        if (nome.compare(Predefinito, Qt::CaseInsensitive) == 0 || nome.isEmpty()) continue;
        nomi << nome;
    }
    return nomi;
}

Alunno AlunnoDa(const QString& nome, const std::optional<QByteArray>& report,
                const std::optional<QByteArray>& log, const QDate& oggi,
                const Lettura::Sillabatore* sillabatore) {
    QStringList note;
    const std::vector<RigaAttivita> record = report ? Record(*report, note) : std::vector<RigaAttivita>();
    const auto corse =
        log ? RegistroProve::LeggiProveDa(*log) : std::vector<RegistroProve::CorsaRegistrata>();
    // The log is already whole in memory, so the requested count is ignored. Capturing by
    // reference holds because Componi uses the function only during this call.
    return Componi(
        nome, record, note, [&corse](size_t) { return corse; }, oggi, sillabatore);
}

Alunno LeggiAlunno(const QString& nome, const QDate& oggi, const Lettura::Sillabatore* sillabatore) {
    QStringList note;
    std::vector<RigaAttivita> record;
    const QString percorso = File::TrovaSenzaCaso(Report::PercorsoReport(nome));
    QFile file(percorso);
    // An empty path means the name cannot form a report path. A file that does not exist gets no
    // note here, and Componi then writes "Nessun esercizio registrato".
    if (percorso.isEmpty()) {
        note << QStringLiteral("nome non valido per un resoconto");
    } else if (file.exists()) {
        QByteArray contenuto;
        if (file.size() > ReportMassimo)
            note << QStringLiteral("resoconto troppo grande per la vista della classe (%1 MB)")
                        .arg(file.size() / (1024 * 1024));
        else if (!File::LeggiIntero(percorso, contenuto))
            note << QStringLiteral("il resoconto non si può leggere");
        else
            record = Record(contenuto, note);
    }
    return Componi(nome, std::move(record), note, CodaDaFile(RegistroProve::PercorsoProve(nome)), oggi,
                   sillabatore);
}

std::vector<Alunno> LeggiClasse(const QString& cartellaUtenti, const QDate& oggi,
                                const Lettura::Sillabatore* sillabatore) {
    std::vector<Alunno> classe;
    for (const QString& nome : NomiAlunni(cartellaUtenti))
        classe.push_back(LeggiAlunno(nome, oggi, sillabatore));
    return classe;
}

} // namespace Classe
