/*
 * Joins the rows of an activity report with the runs of a trial log and presents the result in
 * Italian as tables, one-line summaries and column explanations. Corse does the join: it finds the
 * log run for a report row, computes statistics from its trials or falls back to the report's own
 * figures, and returns the runs in date order. TabellaDi and RigaSemplice work on those runs and
 * use conProve to tell whether trial detail is available. The column titles of TabellaDi are also
 * the lookup keys of Spiegazione, so the two must be spelled alike.
 */
#include "records/Andamento.h"

#include "records/Fluidita.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Andamento {

namespace {

// Compared exactly with the report's completed field: any other text, even with different case or
// spaces, counts as not finished.
const QString Si = QStringLiteral("sì");

QString Numero(const std::optional<double>& v, int decimali) {
    // A missing value becomes an empty cell, so it cannot be mistaken for a measured zero. The
    // Italian locale is fixed whatever the system uses: 3.25 with two decimals reads "3,25".
    if (!v) return QString();
    return QLocale(QLocale::Italian, QLocale::Italy).toString(*v, 'f', decimali);
}

QString Percento(const std::optional<double>& v) {
    // Rates are fractions: 0.875 becomes "87,5".
    return v ? Numero(*v * 100.0, 1) : QString();
}

QString Intero(int n) {
    return QString::number(n);
}

// "dd/MM/yyyy HH:mm:ss", the form of every Italian system, read without the cost of a format
// string: a class of a hundred pupils has a hundred thousand dates to read.
QDateTime DataItaliana(const QString& t) {
    // The length is tested first, so the fixed positions read here and below are within the text.
    if (t.size() != 19 || t[2] != u'/' || t[5] != u'/' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return {};
    auto cifre = [&t](int da, int n, bool& ok) {
        int v = 0;
        for (int i = da; i < da + n; ++i) {
            // A character that is not a digit only clears ok and the loop goes on; the meaningless
            // sum is thrown away by the check on ok below.
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') ok = false;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    // One flag serves all six calls. They may run in any order, because cifre can clear it but
    // never sets it again. "05/03/2024 09:15:00" gives year 2024, month 3, day 5.
    bool ok = true;
    const QDate data(cifre(6, 4, ok), cifre(3, 2, ok), cifre(0, 2, ok));
    const QTime ora(cifre(11, 2, ok), cifre(14, 2, ok), cifre(17, 2, ok));
    // Digits in the right places are not enough: 31/02/2024 has the right shape but is no valid
    // date.
    if (!ok || !data.isValid() || !ora.isValid()) return {};
    return QDateTime(data, ora);
}

QString Plurale(int n, const char* uno, const char* molti) {
    // Zero takes the plural, as in "0 sillabe". The words come as UTF-8 char literals, hence
    // fromUtf8.
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? uno : molti));
}

} // namespace

QString NomeTipo(const QString& tipo) {
    if (tipo == TipoLettere) return QStringLiteral("Lettere");
    if (tipo == TipoGruppi) return QStringLiteral("Gruppi");
    return QStringLiteral("Lettura");
}

QString TipoDelRecord(const RigaAttivita& r) {
    // The file extension decides first. A random exercise is then judged by its two stimuli:
    // "Casuale - b d" has two single characters and is letters, while "Casuale - ba da" is groups.
    // Only a name that fits neither pattern is judged by the counts.
    const QString nome = r[1].trimmed();
    if (nome.endsWith(QStringLiteral(".es1"), Qt::CaseInsensitive)) return TipoLettere;
    if (nome.endsWith(QStringLiteral(".es2"), Qt::CaseInsensitive)) return TipoGruppi;
    if (nome.endsWith(QStringLiteral(".es3"), Qt::CaseInsensitive)) return TipoLettura;
    const QString casuale = QStringLiteral("Casuale - ");
    if (nome.startsWith(casuale)) {
        const QStringList parti = nome.mid(casuale.size()).split(u' ');
        const bool lettere = parti.size() == 2 && parti[0].size() == 1 && parti[1].size() == 1;
        return lettere ? TipoLettere : TipoGruppi;
    }
    // A reading leaves the counts empty.
    return r[5].isEmpty() && r[6].isEmpty() ? TipoLettura : TipoLettere;
}

QDateTime LeggiData(const QString& testo) {
    const QString t = testo.trimmed();
    // The fast reader handles the usual form; the slower format strings are tried only when it
    // fails.
    if (const QDateTime d = DataItaliana(t); d.isValid()) return d;
    QStringList formati;
    // The form the program writes its dates in (Orologio::DataOraTesto) comes first.
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Italian, QLocale::Italy);
    QString breve = locale.dateFormat(QLocale::ShortFormat);
    // A short format often has a two-digit year, which would not fit text with four digits. The
    // contains test keeps a "yyyy" already there from being doubled to eight letters.
    if (!breve.contains(QStringLiteral("yyyy"))) breve.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    formati << breve + QStringLiteral(" HH:mm:ss") << QStringLiteral("dd/MM/yyyy HH:mm:ss")
            << QStringLiteral("d/M/yyyy H:mm:ss") << QStringLiteral("dd.MM.yyyy HH:mm:ss")
            << QStringLiteral("yyyy-MM-dd HH:mm:ss") << QStringLiteral("dd/MM/yyyy");
    // The first form that parses wins, so their order matters: "3/4/2024 10:00:00" can fit a
    // day-first or a month-first form. The last form has no time and gives midnight.
    for (const QString& f : formati) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid()) return d;
    }
    return {};
}

std::vector<Corsa> Corse(const std::vector<RigaAttivita>& report,
                         const std::vector<RegistroProve::CorsaRegistrata>& log,
                         const Lettura::Sillabatore* sillabatore) {
    // The log's runs by date, exercise and kind, in file order.
    std::map<std::tuple<QString, QString, QString>, std::vector<const RegistroProve::CorsaRegistrata*>>
        perChiave;
    // The map holds pointers into log, which stays unchanged for the whole call.
    for (const auto& c : log)
        perChiave[{c.data, c.esercizio, c.prove.tipo}].push_back(&c);
    // Counts how many log runs of a key are already taken. Two report rows with the same date,
    // exercise and kind thus get the first and the second matching run, instead of both getting
    // the first.
    std::map<std::tuple<QString, QString, QString>, size_t> usate;

    std::vector<Corsa> corse;
    corse.reserve(report.size());
    for (size_t i = 0; i < report.size(); ++i) {
        const RigaAttivita& r = report[i];
        Corsa c;
        // The position in the report, counted from 1 and set before sorting, so it still
        // identifies the row after the runs are reordered.
        c.numero = static_cast<int>(i) + 1;
        c.data = r[0];
        c.esercizio = r[1];
        c.completato = r[7];
        c.stimoli = r[4];
        c.corretti = r[5];
        c.scorretti = r[6];
        c.quando = LeggiData(r[0]);
        // The log's kind is the surest; without log rows the record's own.
        const RegistroProve::CorsaRegistrata* registrata = nullptr;
        // A kind is skipped when the log has no run under that key or all of its runs are taken.
        // The counter goes up only on a match, so a failed search uses up nothing.
        for (const QString& tipo : {TipoLettere, TipoGruppi, TipoLettura}) {
            const std::tuple<QString, QString, QString> chiave{r[0], r[1], tipo};
            auto it = perChiave.find(chiave);
            if (it == perChiave.end() || usate[chiave] >= it->second.size()) continue;
            registrata = it->second[usate[chiave]++];
            c.tipo = tipo;
            break;
        }
        if (registrata) {
            c.conProve = true;
            if (c.tipo == TipoLettura) {
                // A copy, because Completa works on the groups in place and the log is const.
                std::vector<Prova> gruppi = registrata->prove.prove;
                Fluidita::Completa(gruppi, sillabatore);
                c.statistiche = Statistiche::DiLettura(gruppi);
            } else {
                c.statistiche = Statistiche::DiRiconoscimento(registrata->prove.prove);
            }
        } else {
            c.tipo = TipoDelRecord(r);
            bool ok = false;
            const double secondi = r[2].toDouble(&ok);
            const int divisori = r[4].toInt();
            // An unfinished reading records no time.
            if (c.tipo == TipoLettura && ok && r[7] == Si)
                c.statistiche = Statistiche::DiLetturaSenzaProve(secondi, divisori + 1);
        }
        corse.push_back(c);
    }
    // Date order; a run whose date cannot be read stays after the run before it.
    std::vector<std::pair<QDateTime, size_t>> chiavi;
    // Carries the last readable date forward as the sort key. Rows dated 10 May, unreadable, 3 May
    // get the keys 10, 10 and 3 May, so they come out as 3 May, 10 May, unreadable. The sort must
    // be stable, or rows with equal keys could swap.
    QDateTime ultima;
    for (size_t i = 0; i < corse.size(); ++i) {
        if (corse[i].quando.isValid()) ultima = corse[i].quando;
        chiavi.push_back({ultima, i});
    }
    std::stable_sort(chiavi.begin(), chiavi.end(), [](const auto& a, const auto& b) {
        // Only rows before the first readable date have an invalid key; they go to the front,
        // keeping their report order.
        if (a.first.isValid() != b.first.isValid()) return !a.first.isValid();
        return a.first < b.first;
    });
    // The runs are moved out of corse, which works because chiavi names each index exactly once;
    // corse must not be read afterwards.
    std::vector<Corsa> ordinate;
    ordinate.reserve(corse.size());
    for (const auto& k : chiavi)
        ordinate.push_back(std::move(corse[k.second]));
    return ordinate;
}

// Keeps the order of the input, so runs sorted by Corse stay in date order.
std::vector<Corsa> DelTipo(const std::vector<Corsa>& corse, const QString& tipo) {
    std::vector<Corsa> scelte;
    std::copy_if(corse.begin(), corse.end(), std::back_inserter(scelte),
                 [&](const Corsa& c) { return c.tipo == tipo; });
    return scelte;
}

Tabella TabellaDi(const std::vector<Corsa>& corse, const QString& tipo) {
    Tabella t;
    const bool lettura = tipo == TipoLettura;
    // The empty first title belongs to the row number. Rows are filled by position, so a column
    // added or moved here needs the same change in the cells below, including the blank cells for
    // runs without trials.
    t.titoli << QString() << QStringLiteral("Data") << QStringLiteral("Esercizio")
             << QStringLiteral("Completato");
    if (lettura)
        t.titoli << QStringLiteral("Stimoli presentati") << QStringLiteral("Gruppi letti")
                 << QStringLiteral("Secondi") << QStringLiteral("Sillabe")
                 << QStringLiteral("Sillabe al secondo") << QStringLiteral("Parole")
                 << QStringLiteral("Parole al minuto") << QStringLiteral("Secondi per gruppo");
    else
        t.titoli << QStringLiteral("Corretti") << QStringLiteral("Scorretti") << QStringLiteral("Colpiti")
                 << QStringLiteral("Mancati") << QStringLiteral("Falsi allarmi")
                 << QStringLiteral("Rifiuti corretti") << QStringLiteral("% colpiti")
                 << QStringLiteral("% falsi allarmi") << QStringLiteral("d′")
                 << QStringLiteral("TR mediano (ms)") << QStringLiteral("TR medio (ms)");
    int n = 0;
    for (const Corsa& c : corse) {
        if (c.tipo != tipo) continue;
        const StatisticheCorsa& s = c.statistiche;
        // Numbers the rows of this kind alone, so it can differ from Corsa::numero: the fifth run
        // of the report may be the first reading here.
        QStringList riga{Intero(++n), c.data, c.esercizio, c.completato};
        if (lettura) {
            // Without a total time the group count has no measurement behind it, so its cell stays
            // empty instead of showing a number.
            const bool tempo = s.secondiTotali.has_value();
            riga << c.stimoli << (tempo ? Intero(s.gruppi) : QString())
                 << Numero(s.secondiTotali, c.conProve ? 1 : 0)
                 << (s.sillabe ? Intero(*s.sillabe) : QString()) << Numero(s.sillabeAlSecondo, 2)
                 << (s.parole ? Intero(*s.parole) : QString()) << Numero(s.paroleAlMinuto, 1)
                 << Numero(s.secondiPerGruppo, 2);
        } else if (c.conProve) {
            riga << c.corretti << c.scorretti << Intero(s.colpiti) << Intero(s.mancati)
                 << Intero(s.falsiAllarmi) << Intero(s.rifiutiCorretti) << Percento(s.tassoColpiti)
                 << Percento(s.tassoFalsiAllarmi) << Numero(s.dPrimo, 2) << Numero(s.medianaMs, 0)
                 << Numero(s.mediaMs, 0);
        } else {
            // Only the report's counts are known: a miss and a wrong press cannot be told apart.
            riga << c.corretti << c.scorretti;
            // Nine blanks for the nine columns after Corretti and Scorretti, so the row is as long
            // as the titles.
            for (int i = 0; i < 9; ++i)
                riga << QString();
        }
        t.righe << riga;
    }
    return t;
}

QString RigaSemplice(const Corsa& c) {
    const StatisticheCorsa& s = c.statistiche;
    const bool finito = c.completato == Si;
    if (c.tipo == TipoLettura) {
        // Without a time there is nothing to measure, so the line just says whether the reading
        // was finished.
        if (!s.secondiTotali)
            return finito ? QStringLiteral("Lettura finita") : QStringLiteral("Lettura non finita");
        const QString secondi = QStringLiteral("%1 s").arg(std::llround(*s.secondiTotali));
        QString riga;
        // Uses the best detail available: syllables with speed, then syllables alone, then groups.
        // 120 syllables in 60 seconds at 2 per second read "120 sillabe in 60 s: 2,0 sillabe al
        // secondo".
        if (s.sillabe && s.sillabeAlSecondo)
            riga =
                QStringLiteral("%1 in %2: %3 sillabe al secondo")
                    .arg(Plurale(*s.sillabe, "sillaba", "sillabe"), secondi, Numero(s.sillabeAlSecondo, 1));
        else if (s.sillabe)
            riga = QStringLiteral("%1 in %2").arg(Plurale(*s.sillabe, "sillaba", "sillabe"), secondi);
        else
            riga = QStringLiteral("%1 in %2").arg(Plurale(s.gruppi, "gruppo", "gruppi"), secondi);
        if (s.paroleAlMinuto)
            riga += QStringLiteral(", %1 parole al minuto").arg(Numero(s.paroleAlMinuto, 0));
        if (!finito) riga = QStringLiteral("Lettura non finita: ") + riga;
        return riga;
    }
    const bool lettere = c.tipo == TipoLettere;
    // The participle agrees with the Italian noun: feminine for letters, masculine for groups.
    const char* trovate = lettere ? "trovata" : "trovato";
    const char* trovateMolti = lettere ? "trovate" : "trovati";
    QString riga;
    // The report's own count, replaced below when trials are known. An empty field converts to 0
    // and reads as "nessun errore".
    int errori = c.scorretti.toInt();
    if (c.conProve) {
        // The targets shown are the hits plus the misses, and false alarms add to the errors: 8
        // hits, 2 misses and 1 false alarm on letters give "8 su 10 trovate, 3 errori". The
        // singular is used only for 1 out of 1.
        const int bersagli = s.colpiti + s.mancati;
        errori = s.mancati + s.falsiAllarmi;
        riga = QStringLiteral("%1 su %2 %3")
                   .arg(s.colpiti)
                   .arg(bersagli)
                   .arg(QString::fromUtf8(s.colpiti == 1 && bersagli == 1 ? trovate : trovateMolti));
    } else {
        // The report alone does not say how many targets there were, so only the number found is
        // given, without "su".
        const int colpiti = c.corretti.toInt();
        riga = Plurale(colpiti, trovate, trovateMolti);
    }
    riga += QStringLiteral(", ") +
            (errori ? Plurale(errori, "errore", "errori") : QStringLiteral("nessun errore"));
    if (!finito) riga += QStringLiteral(" (non finito)");
    return riga;
}

QString Spiegazione(const QString& titolo) {
    // Built once, on the first call, and reused afterwards.
    static const QHash<QString, QString> testi = {
        {QStringLiteral("Data"), QStringLiteral("Giorno e ora dell'esecuzione")},
        {QStringLiteral("Esercizio"),
         QStringLiteral("Il file dell'esercizio, o «Casuale» con il bersaglio e l'altro stimolo")},
        {QStringLiteral("Corretti"),
         QStringLiteral("Risposte giuste, come nel resoconto: bersagli su cui è stato premuto lo spazio")},
        {QStringLiteral("Scorretti"),
         QStringLiteral(
             "Errori, come nel resoconto: bersagli lasciati passare più spazi premuti su un altro stimolo")},
        {QStringLiteral("Colpiti"), QStringLiteral("Bersagli su cui è stato premuto lo spazio")},
        {QStringLiteral("Mancati"), QStringLiteral("Bersagli lasciati passare senza premere")},
        {QStringLiteral("Falsi allarmi"),
         QStringLiteral("Spazi premuti su uno stimolo che non era il bersaglio")},
        {QStringLiteral("Rifiuti corretti"),
         QStringLiteral("Stimoli che non erano il bersaglio, giustamente lasciati passare")},
        {QStringLiteral("% colpiti"), QStringLiteral("Bersagli colpiti su 100 bersagli mostrati")},
        {QStringLiteral("% falsi allarmi"),
         QStringLiteral("Falsi allarmi su 100 stimoli diversi dal bersaglio")},
        {QStringLiteral("d′"),
         QStringLiteral("Quanto l'alunno distingue il bersaglio dagli altri stimoli: 0 a caso, 1 discreto, 2 "
                        "e oltre bene (indipendente dalla prontezza a premere)")},
        {QStringLiteral("TR mediano (ms)"),
         QStringLiteral("Tempo di reazione: millisecondi dalla comparsa del bersaglio allo spazio, il valore "
                        "di mezzo delle risposte giuste; più basso è più rapido")},
        {QStringLiteral("TR medio (ms)"),
         QStringLiteral("Tempo di reazione medio delle risposte giuste, in millisecondi; risente di una sola "
                        "risposta lenta più del mediano")},
        {QStringLiteral("Stimoli presentati"),
         QStringLiteral("Il numero del resoconto: i divisori # del testo, uno meno dei gruppi")},
        {QStringLiteral("Gruppi letti"), QStringLiteral("Gruppi evidenziati e letti in questa esecuzione "
                                                        "(tutti i gruppi del testo se la lettura è finita)")},
        {QStringLiteral("Secondi"), QStringLiteral("Tempo di lettura, dal primo all'ultimo spazio")},
        {QStringLiteral("Sillabe"),
         QStringLiteral("Sillabe dei gruppi letti, contate con il dizionario di sillabazione italiano (in un "
                        "testo diviso in sillabe, i gruppi)")},
        {QStringLiteral("Sillabe al secondo"),
         QStringLiteral("Rapidità di lettura: sillabe lette diviso i secondi di lettura")},
        {QStringLiteral("Parole"),
         QStringLiteral("Parole dei gruppi letti; in un testo diviso in sillabe non si possono contare")},
        {QStringLiteral("Parole al minuto"), QStringLiteral("Parole lette in un minuto di lettura")},
        {QStringLiteral("Secondi per gruppo"),
         QStringLiteral("Tempo medio in cui un gruppo è rimasto evidenziato")},
        {QStringLiteral("Completato"), QStringLiteral("«sì» se l'esercizio è arrivato alla fine")},
    };
    // A title without an entry, such as the empty one of the number column, gives an empty string.
    // A new column in TabellaDi therefore has no explanation until its exact title is added above.
    return testi.value(titolo);
}

} // namespace Andamento
