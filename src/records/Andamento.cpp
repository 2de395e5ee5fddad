/*
 * Joins the records of the report with the per-answer log and lays the result out as tables. Corse
 * indexes the log, gives each record a matching log run if one is left, takes the statistics from
 * its answers or else from the record's own cells, and finally sorts by date. LeggiData supplies
 * the date to sort by, and TipoDelRecord the kind when no log run matched. TabellaDi then formats
 * the runs of one kind, leaving blank the figures that are not known.
 */
#include "records/Andamento.h"

#include <QLocale>
#include <algorithm>
#include <map>
#include <tuple>

namespace Andamento {

namespace {

const QString Si = QStringLiteral("sì");

QString Numero(const std::optional<double>& v, int decimali) {
    // A missing figure gives an empty cell, so it cannot be mistaken for a measured zero.
    if (!v) return QString();
    return QLocale(QLocale::Italian, QLocale::Italy).toString(*v, 'f', decimali);
}

QString Percento(const std::optional<double>& v) {
    // Rates are fractions: 0.875 is shown as "87,5", the sign being in the column title.
    return v ? Numero(*v * 100.0, 1) : QString();
}

QString Intero(int n) {
    return QString::number(n);
}

} // namespace

QString NomeTipo(const QString& tipo) {
    if (tipo == TipoLettere) return QStringLiteral("Lettere");
    if (tipo == TipoGruppi) return QStringLiteral("Gruppi");
    return QStringLiteral("Lettura");
}

QString TipoDelRecord(const RigaAttivita& r) {
    const QString nome = r[1].trimmed();
    if (nome.endsWith(QStringLiteral(".es1"), Qt::CaseInsensitive)) return TipoLettere;
    if (nome.endsWith(QStringLiteral(".es2"), Qt::CaseInsensitive)) return TipoGruppi;
    if (nome.endsWith(QStringLiteral(".es3"), Qt::CaseInsensitive)) return TipoLettura;
    const QString casuale = QStringLiteral("Casuale - ");
    if (nome.startsWith(casuale)) {
        // "Casuale - b d" splits into two parts of one character each and counts as letters;
        // "Casuale - ba da", or any other number of parts, counts as groups.
        const QStringList parti = nome.mid(casuale.size()).split(u' ');
        const bool lettere = parti.size() == 2 && parti[0].size() == 1 && parti[1].size() == 1;
        return lettere ? TipoLettere : TipoGruppi;
    }
    // A reading leaves the counts empty.
    return r[5].isEmpty() && r[6].isEmpty() ? TipoLettura : TipoLettere;
}

QDateTime LeggiData(const QString& testo) {
    const QString t = testo.trimmed();
    QStringList formati;
    // The form the program writes its dates in (Orologio::DataOraTesto) comes first.
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Italian, QLocale::Italy);
    QString breve = locale.dateFormat(QLocale::ShortFormat);
    // A short format such as "d/M/yy" becomes "d/M/yyyy", since Qt by default takes a two-digit
    // year as one of the 1900s.
    if (!breve.contains(QStringLiteral("yyyy"))) breve.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    formati << breve + QStringLiteral(" HH:mm:ss") << QStringLiteral("dd/MM/yyyy HH:mm:ss")
            << QStringLiteral("d/M/yyyy H:mm:ss") << QStringLiteral("dd.MM.yyyy HH:mm:ss")
            << QStringLiteral("yyyy-MM-dd HH:mm:ss") << QStringLiteral("dd/MM/yyyy");
    // The whole text must fit a format, and the first that gives a valid date wins. With the last
    // one, which has no time, the run is placed at midnight.
    for (const QString& f : formati) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid()) return d;
    }
    return {};
}

std::vector<Corsa> Corse(const std::vector<RigaAttivita>& report,
                         const std::vector<RegistroProve::CorsaRegistrata>& log) {
    // The log's runs by date, exercise and kind, in file order.
    std::map<std::tuple<QString, QString, QString>, std::vector<const RegistroProve::CorsaRegistrata*>>
        perChiave;
    // The index holds pointers into log, which stay good because log is neither changed nor
    // released during the call.
    for (const auto& c : log)
        perChiave[{c.data, c.esercizio, c.prove.tipo}].push_back(&c);
    // How many log runs of each key are already taken. If two log runs share a key, the first two
    // records with it take them in file order, and a third is treated as having no log.
    std::map<std::tuple<QString, QString, QString>, size_t> usate;

    std::vector<Corsa> corse;
    corse.reserve(report.size());
    for (size_t i = 0; i < report.size(); ++i) {
        const RigaAttivita& r = report[i];
        Corsa c;
        c.numero = static_cast<int>(i) + 1;
        c.data = r[0];
        c.esercizio = r[1];
        c.completato = r[7];
        c.corretti = r[5];
        c.scorretti = r[6];
        c.quando = LeggiData(r[0]);
        // The log's kind is the surest; without log rows the record's own.
        const RegistroProve::CorsaRegistrata* registrata = nullptr;
        for (const QString& tipo : {TipoLettere, TipoGruppi, TipoLettura}) {
            const std::tuple<QString, QString, QString> chiave{r[0], r[1], tipo};
            auto it = perChiave.find(chiave);
            // The test for end() must come first, as the second half reads through the iterator. A
            // key not seen before starts at 0 in usate.
            if (it == perChiave.end() || usate[chiave] >= it->second.size()) continue;
            registrata = it->second[usate[chiave]++];
            c.tipo = tipo;
            break;
        }
        if (registrata) {
            c.conProve = true;
            c.statistiche = c.tipo == TipoLettura ? Statistiche::DiLettura(registrata->prove.prove)
                                                  : Statistiche::DiRiconoscimento(registrata->prove.prove);
        } else {
            c.tipo = TipoDelRecord(r);
            bool ok = false;
            const double secondi = r[2].toDouble(&ok);
            // Dividers stand between groups, so 9 of them mean 10 groups. A cell that is not a
            // number counts as 0 dividers, hence one group.
            const int divisori = r[4].toInt();
            // An unfinished reading records no time.
            if (c.tipo == TipoLettura && ok && r[7] == Si)
                c.statistiche = Statistiche::DiLetturaSenzaProve(secondi, divisori + 1);
        }
        corse.push_back(c);
    }
    // Date order; a run whose date cannot be read stays after the run before it.
    std::vector<std::pair<QDateTime, size_t>> chiavi;
    // The last readable date so far, lent to runs without one. For 10 May, unreadable, 3 May the
    // keys are 10, 10 and 3 May, so the order becomes 3 May, 10 May, unreadable.
    QDateTime ultima;
    for (size_t i = 0; i < corse.size(); ++i) {
        if (corse[i].quando.isValid()) ultima = corse[i].quando;
        chiavi.push_back({ultima, i});
    }
    // The sort must be stable, or runs with equal keys could leave their file order and a lent
    // date would no longer keep a run behind its neighbour. Keys are invalid only for runs ahead
    // of the first readable date, and these go to the front.
    std::stable_sort(chiavi.begin(), chiavi.end(), [](const auto& a, const auto& b) {
        if (a.first.isValid() != b.first.isValid()) return !a.first.isValid();
        return a.first < b.first;
    });
    std::vector<Corsa> ordinate;
    ordinate.reserve(corse.size());
    // Each index occurs once in chiavi, so every run can be moved out; corse must not be read
    // after this loop.
    for (const auto& k : chiavi)
        ordinate.push_back(std::move(corse[k.second]));
    return ordinate;
}

std::vector<Corsa> DelTipo(const std::vector<Corsa>& corse, const QString& tipo) {
    std::vector<Corsa> scelte;
    std::copy_if(corse.begin(), corse.end(), std::back_inserter(scelte),
                 [&](const Corsa& c) { return c.tipo == tipo; });
    return scelte;
}

Tabella TabellaDi(const std::vector<Corsa>& corse, const QString& tipo) {
    Tabella t;
    const bool lettura = tipo == TipoLettura;
    t.titoli << QString() << QStringLiteral("Data") << QStringLiteral("Esercizio")
             << QStringLiteral("Completato");
    if (lettura)
        t.titoli << QStringLiteral("Gruppi letti") << QStringLiteral("Secondi")
                 << QStringLiteral("Secondi per gruppo") << QStringLiteral("Gruppi al minuto");
    else
        t.titoli << QStringLiteral("Corretti") << QStringLiteral("Scorretti") << QStringLiteral("Colpiti")
                 << QStringLiteral("Mancati") << QStringLiteral("Falsi allarmi")
                 << QStringLiteral("Rifiuti corretti") << QStringLiteral("% colpiti")
                 << QStringLiteral("% falsi allarmi") << QStringLiteral("d′")
                 << QStringLiteral("TR mediano (ms)") << QStringLiteral("TR medio (ms)");
    // Numbers the rows of this table alone; it is not Corsa::numero, the position in the report.
    int n = 0;
    for (const Corsa& c : corse) {
        if (c.tipo != tipo) continue;
        const StatisticheCorsa& s = c.statistiche;
        QStringList riga{Intero(++n), c.data, c.esercizio, c.completato};
        if (lettura) {
            // Without a time the group count is left blank too, rather than shown as the 0 of
            // empty statistics.
            const bool tempo = s.secondiTotali.has_value();
            riga << (tempo ? Intero(s.gruppi) : QString()) << Numero(s.secondiTotali, c.conProve ? 1 : 0)
                 << Numero(s.secondiPerGruppo, 2) << Numero(s.gruppiAlMinuto, 1);
        } else if (c.conProve) {
            riga << c.corretti << c.scorretti << Intero(s.colpiti) << Intero(s.mancati)
                 << Intero(s.falsiAllarmi) << Intero(s.rifiutiCorretti) << Percento(s.tassoColpiti)
                 << Percento(s.tassoFalsiAllarmi) << Numero(s.dPrimo, 2) << Numero(s.medianaMs, 0)
                 << Numero(s.mediaMs, 0);
        } else {
            // Only the report's counts are known: a miss and a wrong press cannot be told apart.
            riga << c.corretti << c.scorretti;
            // Two counts and nine blanks fill the eleven columns titled above after the first
            // four; a new column there needs another blank here.
            for (int i = 0; i < 9; ++i)
                riga << QString();
        }
        t.righe << riga;
    }
    return t;
}

} // namespace Andamento
