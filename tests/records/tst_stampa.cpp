/*
 * Checks the printing of a user's report and its export to PDF, from the viewer's menu commands
 * down to the marks on the page. Most tests write a report file, open the viewer through Schermi,
 * trigger a command and look at what the fake message box and the fake printer recorded. The
 * resulting PDF is then read back with pdftotext for the words and pdftoppm for the ruled lines,
 * and VerificaResoconto compares each page with the records. Other tests call the layout functions
 * or StampaGriglia directly, without the viewer. Three units meet here: layout units (20 to a
 * point), PDF points, and pixels at 2 to a point.
 */
#include "RecordDiProva.h"
#include "core/Cartelle.h"
#include "core/Titolo.h"
#include "core/Unita.h"
#include "platform/print/Stampante.h"
#include "platform/text/Testo.h"
#include "report/Esportazione.h"
#include "report/FormReport.h"
#include "report/StampaGriglia.h"
#include "support/StampanteFinta.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Writes a report of "quanti" records in the file format of the program. The first ones come from
// "speciali", as far as that list goes, and the rest from Record(i); with an empty list they are
// all standard records.
void ScriviReport(const QString& nome, int quanti, const QList<QStringList>& speciali = {}) {
    QByteArray byte;
    for (int i = 1; i <= quanti; ++i) {
        const QStringList r = i <= speciali.size() ? speciali[i - 1] : Record(i);
        for (const QString& cella : r)
            byte += Testo::AWindows1252(cella) + "\r\n";
    }
    ScriviFile(Cartelle::CartellaReport() + nome + ".rpt", byte);
}

// A running program in miniature: temporary folders, a user, a fake printer and a navigator.
// Declare it first in a test, because the viewer it opens uses the state inside amb until the
// destructor has closed it.
struct Schermi {
    Ambiente amb;
    std::shared_ptr<StampanteFinta> stampante;
    Schermi() {
        amb.CreaAlbero();
        amb.stato->NomeUtente = "Mario";
        stampante = std::make_shared<StampanteFinta>(amb.dati.path());
        // The fake goes into the services before any screen opens. The test keeps its own pointer
        // to read what was printed, offered or proposed.
        amb.stato->servizi.stampante = stampante;
        // A bare widget stands in for the menu, so the navigator has something to show under
        // Schermata::Menu without building the real screen.
        amb.stato->navigatore().Registra(Schermata::Menu, [](StatoApplicazione&) { return new QWidget; });
    }
    ~Schermi() {
        // The body of a destructor runs before the members are destroyed, so the window closes
        // while the state it refers to still exists.
        if (QWidget* w = amb.stato->navigatore().Corrente()) w->close();
        // Objects passed to deleteLater are normally freed by the event loop, which is not running
        // here. Sending those events now deletes the windows before amb goes away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The QPointer turns null if the viewer is deleted, and is null from the start if the screen
    // shown is not a FormReport. Callers therefore check it before use.
    QPointer<FormReport> Apri() {
        QPointer<FormReport> f = qobject_cast<FormReport*>(amb.stato->navigatore().Mostra(Schermata::Report));
        // Two rounds, because handling the first events can post others that the opening still
        // needs.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return f;
    }
};

struct Parola {
    double xMin, yMin, xMax, yMax;
    QString testo;
};

// The words of one page with their boxes, in points from the page's top-left corner.
QList<Parola> ParolePagina(const QString& pdf, int pagina) {
    // "-bbox" makes pdftotext write each word with its box, and the final "-" sends the result to
    // standard output. With "-f" and "-l" equal, one page is read.
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", QString::number(pagina), "-l", QString::number(pagina), pdf, "-"});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Static, so the pattern is compiled once for all pages. The captures come in the order of the
    // fields of Parola, with the text last.
    static const QRegularExpression parola(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Parola> out;
    for (auto it = parola.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble(), m.captured(5)});
    }
    return out;
}

// The words of one printed line, left to right.
struct RigaPdf {
    double yMin = 0, yMax = 0;
    QList<Parola> parole;
    QString Testo() const {
        QStringList t;
        for (const Parola& p : parole)
            t << p.testo;
        return t.join(u' ');
    }
};

// The lines of a page: words of the same height grouped, top to bottom.
QList<RigaPdf> RighePagina(const QString& pdf, int pagina) {
    QList<Parola> parole = ParolePagina(pdf, pagina);
    // Words whose tops differ by at most one point count as one line and are ordered by their left
    // edge. Mixed glyphs or rounding can shift the tops a little.
    std::sort(parole.begin(), parole.end(), [](const Parola& a, const Parola& b) {
        return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    QList<RigaPdf> righe;
    for (const Parola& w : parole) {
        // The line keeps the top of its first word as its reference and the bottom of its lowest
        // word, so yMax is where a search for the rule below can start.
        if (righe.isEmpty() || std::abs(righe.last().yMin - w.yMin) > 1) righe.append({w.yMin, w.yMax, {}});
        righe.last().parole << w;
        righe.last().yMax = std::max(righe.last().yMax, w.yMax);
    }
    return righe;
}

// The cells of a table line, split where the header row's columns begin.
QStringList Celle(const RigaPdf& riga, const QList<double>& inizi) {
    QStringList celle(inizi.size());
    for (const Parola& w : riga.parole) {
        int c = 0;
        // Moves on while the word starts at or after the next column, with half a point of slack
        // for rounding. With starts {0, 40, 140} a word at 139.6 falls in the third cell, because
        // 139.6 >= 139.5.
        while (c + 1 < inizi.size() && w.xMin >= inizi[c + 1] - 0.5)
            ++c;
        celle[c] += (celle[c].isEmpty() ? "" : " ") + w.testo;
    }
    return celle;
}

// Where the columns of the header row begin, from the words of its titles.
QList<double> IniziColonne(const RigaPdf& intestazione) {
    // The number column has no title, so its start is put in as 0. With the eight titles this
    // gives nine starts. "presentati" is not searched for, so "Stimoli presentati" counts once.
    QList<double> inizi{0};
    for (const char* titolo :
         {"Data", "Esercizio", "Velocità", "Font", "Stimoli", "Corretti", "Scorretti", "Completato"})
        for (const Parola& w : intestazione.parole)
            if (w.testo == QString::fromUtf8(titolo)) inizi << w.xMin;
    return inizi;
}

// The page as an image at 144 dpi, grey levels.
QImage ImmaginePagina(const QString& pdf, int pagina, const QString& cartella) {
    // pdftoppm adds ".png" to this name by itself, which is why the suffix appears again when the
    // image is loaded.
    const QString radice = cartella + QStringLiteral("/pagina%1").arg(pagina);
    QProcess::execute("pdftoppm", {"-r", "144", "-gray", "-png", "-singlefile", "-f", QString::number(pagina),
                                   "-l", QString::number(pagina), pdf, radice});
    return QImage(radice + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// Where the table's left rule lies on a PDF page, in points: the margin, then x0 = 2 layout units.
QPointF OrigineStampabileConMargini() {
    // Millimetres to points: 25.4 mm are an inch and an inch is 72 points. The 2 layout units are
    // divided by 20 and add 0.1 points.
    const double margine = MargineMm / 25.4 * 72;
    return {margine + 2 / 20.0, margine + 2 / 20.0};
}

// A grid of fixed cells for printing without a screen.
class GrigliaProva : public GrigliaStampabile {
public:
    // Row 0 is the header row and column 0 the record number, as in the viewer's grid.
    QList<QStringList> celle;
    QList<double> larghezze;
    int Rows() const override { return celle.size(); }
    int Cols() const override { return larghezze.size(); }
    // value() gives an empty string for a row or cell that does not exist, so rows may be shorter
    // than the number of columns.
    QString TextMatrix(int r, int c) const override { return celle.value(r).value(c); }
    double ColWidth(int c) const override { return larghezze.value(c); }
    QFont Font() const override { return QFont("Arial", 12); }
};

// Points outside the image count as light, so scans may run past an edge without a check of their
// own. The threshold of 160 out of 255 still accepts thin lines that smoothing has turned grey.
bool Scuro(const QImage& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return false;
    return qGray(img.pixel(x, y)) < 160;
}
// A dark pixel within two pixels of (x, y) across the line's direction.
bool LineaVicina(const QImage& img, int x, int y, bool orizzontale) {
    // For a horizontal line the search moves up and down, for a vertical one left and right. A
    // vertical rule expected at x = 100 is accepted anywhere from 98 to 102.
    for (int d = -2; d <= 2; ++d)
        if (orizzontale ? Scuro(img, x, y + d) : Scuro(img, x + d, y)) return true;
    return false;
}

} // namespace

// The tests with a viewer go through its menu actions and the fakes, so no real dialog waits for a
// user. The last two slots skip themselves unless an environment variable asks for them.
class TestStampa : public QObject {
    Q_OBJECT
private slots:
    void testoInColonna_data();
    void testoInColonna();
    void no_nonStampaNulla();
    void testoAccorciato_data();
    void testoAccorciato();
    void larghezzeSuFoglio_data();
    void larghezzeSuFoglio();
    void sessantaRecord_intestazionePiedeETestiInteri();
    void fileVuoto_stampaSoloIntestazione();
    void duecentoRecord_pagineConIntestazioneECornice();
    void intervalloDiPagine_soloQuellePagine();
    void tabellaPiuLargaDelFoglio_nessunaColonnaPersa();
    void senzaStampante_salvaInPdf();
    void senzaStampante_annullaNonScriveNulla();
    void esportaPdf_loStessoDocumentoDellaStampa();
    void esportaPdfLungo_annullaDallaFinestraDiAvanzamento();
    void misuraDiMoltiRecord_rispondeEPuoEssereAnnullata();
    void primaDellaFinestra_eventiServiti();
    void erroreDiStampa_messaggioChiaro();
    // The first page of a printed report as a picture for the guide, when asked for.
    void paginaPerLaGuida();
    // Run by it_stampa.sh with a real CUPS printer as the default.
    void stampaSuCups();
};

void TestStampa::testoInColonna_data() {
    QTest::addColumn<QString>("testo");
    // Widths are in layout units, so 1000 means 50 points.
    QTest::addColumn<double>("larghezza");
    QTest::newRow("vuoto") << QString() << 1000.0;
    QTest::newRow("vuoto in colonna nulla") << QString() << 0.0;
    QTest::newRow("entra") << "Corretti" << 5000.0;
    QTest::newRow("colonna nulla") << "abc" << 0.0;
    QTest::newRow("più largo") << "Stimoli presentati" << 1000.0;
    QTest::newRow("data") << "22/12/2026 10:30:00" << 1379.0;
    QTest::newRow("lunghissimo") << QString("esercizio ").repeated(200) << 2000.0;
    // Each emoji takes two UTF-16 units, so a cut that counts units could fall in the middle of
    // one.
    QTest::newRow("fuori dal piano di base") << QString::fromUtf8("😀😀😀😀😀😀😀😀") << 700.0;
}

void TestStampa::testoInColonna() {
    QFETCH(QString, testo);
    QFETCH(double, larghezza);
    QImage foglio(100, 100, QImage::Format_RGB32);
    // Text widths depend on the resolution of the device. The image is given that of a printer
    // because the screen's would round the glyph widths differently.
    foglio.setDotsPerMeterX(23622); // 600 dpi, as a printer
    foglio.setDotsPerMeterY(23622);
    QPainter p(&foglio);
    p.setFont(QFont("Arial", 12));
    // Measures in pixels on the same device and converts to layout units, so the result can be
    // compared directly with "larghezza".
    auto largo = [&](const QString& t) {
        return Unita::UnitaDaPx(QFontMetricsF(p.font(), &foglio).horizontalAdvance(t), foglio,
                                Qt::Horizontal);
    };
    const QString cut = TestoInColonna(p, testo, larghezza);
    QVERIFY(testo.startsWith(cut));
    QVERIFY(largo(cut) <= larghezza);
    // A text that was cut is strictly shorter than the original, so reading the character after
    // the cut is within bounds. An emoji there counts as one step of two units.
    if (cut != testo) {
        // As long as fits: one more character would not.
        const int passo = testo.at(cut.size()).isHighSurrogate() ? 2 : 1;
        QVERIFY(largo(testo.left(cut.size() + passo)) > larghezza);
    }
    // A high surrogate at the end would be half a character, with its other half cut away.
    if (!cut.isEmpty()) QVERIFY(!cut.back().isHighSurrogate());
    if (testo.isEmpty() || larghezza == 0) QCOMPARE(cut, QString());
}

void TestStampa::no_nonStampaNulla() {
    Schermi s;
    ScriviReport("Mario", 3);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    // The answer is queued before the command, because trigger() returns after the whole dialogue
    // is over.
    s.amb.messaggi->risposte = {RispostaMessaggio::No};
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->mostrati.size(), 1);
    const MessaggioMostrato& m = s.amb.messaggi->mostrati[0];
    QCOMPARE(m.testo, QString("Avvio la stampa?"));
    QCOMPARE(m.titolo, TitoloEsercizi());
    QCOMPARE(m.icona, IconaMessaggio::Domanda);
    QCOMPARE(m.pulsanti, PulsantiMessaggio::SiNo);
    QVERIFY(s.stampante->stampe.isEmpty());
    // Both ways out are checked: no print job, and no save dialog that would have proposed a file
    // name.
    QVERIFY(s.stampante->nomiProposti.isEmpty());
    QVERIFY(f->isVisible());
}

// Sixty runs with the texts that used to be cut: times of day, long fonts and sizes, long
// exercise names with and without blanks.
QList<QStringList> SessantaRecord() {
    const QStringList font = {"Comic Sans MS 36", "OpenDyslexic 28", "Arial 24", "Times New Roman 72"};
    const QStringList nomi = {"Casuale - b d",
                              "lettere simili per la classe terza della scuola primaria, seconda parte.es1",
                              "un_nome_senza_spazi_lunghissimo_per_il_resoconto_della_classe_quarta.es2",
                              QString::fromUtf8("città e paesi.es3"), "es%1.es1"};
    QList<QStringList> r;
    for (int i = 1; i <= 60; ++i) {
        QStringList record = Record(i, i % 7 == 0 ? "no" : QString::fromUtf8("sì"));
        // Minutes and seconds move in opposite directions so that the times differ: record 1 gets
        // 09:01:58 and record 60 gets 09:00:59.
        record[0] = QStringLiteral("01/12/2026 09:%1:%2")
                        .arg(i % 60, 2, 10, QChar('0'))
                        .arg(59 - i % 60, 2, 10, QChar('0'));
        // The index is the record number modulo 5, so the five kinds of name recur in turn. Just
        // the last has a place for the number: record 4 becomes "es4.es1".
        record[1] = nomi[i % nomi.size()];
        if (record[1].contains("%1")) record[1] = record[1].arg(i);
        record[3] = font[i % font.size()];
        record[4] = QString::number(100 + i);
        r << record;
    }
    return r;
}

// A cell as printed is the whole text, or a beginning of it that ends at the end of a word,
// followed by "…".
bool InteroOAccorciato(const QString& stampato, const QString& intero) {
    // For "lettere simili per la classe", "lettere simili…" is accepted because a blank follows
    // the kept part, while "lettere sim…" is refused. Underscores and full stops end a word too,
    // so "un_nome…" is fine.
    if (stampato == intero) return true;
    if (!stampato.endsWith(QString::fromUtf8("…"))) return false;
    const QString inizio = stampato.chopped(1);
    // The test for an empty beginning has to come first, because back() needs at least one
    // character.
    return !inizio.isEmpty() && intero.startsWith(inizio) && inizio.back().isLetterOrNumber() &&
           !intero.at(inizio.size()).isLetterOrNumber();
}

// Checks every page of a printed report of the given records: heading, header row, foot,
// every record once with its cells whole or shortened as allowed, nothing within the margins.
void VerificaResoconto(const QString& pdf, const QList<QStringList>& record, const QString& cartella) {
    // A failed QVERIFY or QCOMPARE in here leaves this helper alone. The calling test is marked as
    // failed but goes on with its next line.
    const int pagine = PaginePdf(pdf);
    QVERIFY(pagine >= 1);
    const QSizeF formato = FormatoPdf(pdf);
    QVERIFY2(formato.width() > formato.height(), "landscape");
    const double margine = MargineMm / 25.4 * 72;
    QList<int> visti;
    for (int p = 1; p <= pagine; ++p) {
        const QList<RigaPdf> righe = RighePagina(pdf, p);
        // Heading, header row and foot are there even without records. The fixed indexes below
        // rely on these three lines.
        QVERIFY(righe.size() >= 3);
        const QString testa = righe.first().Testo();
        QVERIFY2(testa.startsWith(QString::fromUtf8("Mario – Resoconto degli esercizi")), qPrintable(testa));
        // The expected day is a constant, so the check holds as long as the test environment, not
        // the computer's clock, sets the program's date.
        QVERIFY2(testa.endsWith("Stampato il 22/12/2026"), qPrintable(testa));
        QCOMPARE(righe.last().Testo(), QStringLiteral("Pagina %1 di %2").arg(p).arg(pagine));
        QCOMPARE(righe[1].Testo(),
                 QString::fromUtf8(
                     "Data Esercizio Velocità Font Stimoli presentati Corretti Scorretti Completato"));
        const QList<double> inizi = IniziColonne(righe[1]);
        // The number column and the eight titles. A missing title would shift the cells that
        // follow it, so this is settled before any cell is compared.
        QCOMPARE(inizi.size(), 9);
        for (int i = 2; i + 1 < righe.size(); ++i) {
            const QStringList celle = Celle(righe[i], inizi);
            // toInt gives 0 for a text that is not a number, and the range check below then
            // refuses it. That also catches a record that wrapped onto a second line.
            const int k = celle[0].toInt();
            QVERIFY2(k >= 1 && k <= record.size(), qPrintable(righe[i].Testo()));
            visti << k;
            const QStringList& atteso = record[k - 1];
            // The printed cells start with the record number, which the record itself does not
            // hold, hence c + 1.
            for (int c : {0, 2, 4, 5, 6, 7}) // date-time, speed, counts, "sì"/"no": never cut
                QCOMPARE(celle[c + 1], atteso[c]);
            QVERIFY2(InteroOAccorciato(celle[2], atteso[1]), qPrintable(celle[2]));
            QVERIFY2(InteroOAccorciato(celle[4], atteso[3]), qPrintable(celle[4]));
        }
        for (const RigaPdf& r : righe)
            for (const Parola& w : r.parole) {
                QVERIFY2(w.xMin >= margine - 0.5 && w.xMax <= formato.width() - margine + 0.5,
                         qPrintable(w.testo));
                QVERIFY2(w.yMin >= margine - 0.5 && w.yMax <= formato.height() - margine + 0.5,
                         qPrintable(w.testo));
            }
        // Not a rule or a dot of ink within the margins (page at 144 dpi: 2 px a point).
        const QImage img = ImmaginePagina(pdf, p, cartella);
        // Margin in pixels, less two so that a smoothed edge of the frame is not taken for ink. A
        // margin of 10 mm would be 28.3 points, 56 pixels, and the strip would be 54 wide.
        const int bordo = int(std::floor(margine * 2)) - 2;
        const int w = img.width(), h = img.height();
        // The end coordinates are not included, so the image size can be passed as it is. Four
        // calls cover the top, bottom, left and right strips.
        auto inchiostro = [&](int xa, int ya, int xb, int yb) {
            for (int y = ya; y < yb; ++y)
                for (int x = xa; x < xb; ++x)
                    if (Scuro(img, x, y)) return true;
            return false;
        };
        QVERIFY2(!inchiostro(0, 0, w, bordo) && !inchiostro(0, h - bordo, w, h) &&
                     !inchiostro(0, 0, bordo, h) && !inchiostro(w - bordo, 0, w, h),
                 qPrintable(QStringLiteral("ink within the margins of page %1").arg(p)));
    }
    QList<int> attesi;
    for (int k = 1; k <= record.size(); ++k)
        attesi << k;
    // The numbers were collected in reading order over all pages. Equality with 1 to n therefore
    // rules out a record lost or repeated at a page break as well as a wrong order.
    QCOMPARE(visti, attesi);
}

void TestStampa::sessantaRecord_intestazionePiedeETestiInteri() {
    Schermi s;
    const QList<QStringList> record = SessantaRecord();
    ScriviReport("Mario", record.size(), record);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    // No answers were queued, and the print went ahead: without one, the fake message box lets the
    // question pass.
    QCOMPARE(s.amb.messaggi->Testi(), QStringList({"Avvio la stampa?", "Stampa avviata"}));
    const MessaggioMostrato& avviata = s.amb.messaggi->mostrati[1];
    QCOMPARE(avviata.titolo, TitoloEsercizi());
    QCOMPARE(avviata.icona, IconaMessaggio::Informazione);
    QCOMPARE(s.stampante->stampe.size(), 1);
    const QString pdf = s.stampante->stampe[0];
    // The checks above need no outside programs, so they come before this line; those below read
    // the PDF with pdftotext and pdftoppm.
    SERVONO_STRUMENTI_PDF();
    const int pagine = PaginePdf(pdf);
    QVERIFY2(pagine >= 2, qPrintable(QString::number(pagine)));
    // The print dialog was offered the pages of the document as printed.
    QCOMPARE(s.stampante->pagineOfferte, QList<int>({pagine}));
    VerificaResoconto(pdf, record, s.amb.dati.path());
    // Something was shortened, and the long texts kept as much as fits.
    const QString testo = TestoPdf(pdf);
    // Without an ellipsis somewhere the records would not have tested the shortening at all.
    QVERIFY(testo.contains(QString::fromUtf8("…")));
    QVERIFY(testo.contains("lettere simili per la classe"));
}

void TestStampa::fileVuoto_stampaSoloIntestazione() {
    Schermi s;
    // A file of zero bytes, not a missing one: the viewer opens with a grid that has just its
    // header row.
    ScriviFile(Cartelle::CartellaReport() + "Mario.rpt", {});
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->stampe.size(), 1);
    const QString pdf = s.stampante->stampe[0];
    SERVONO_STRUMENTI_PDF();
    QCOMPARE(PaginePdf(pdf), 1);
    // With no records the helper still checks heading, header row, foot and margins, and expects
    // an empty list of numbers.
    VerificaResoconto(pdf, {}, s.amb.dati.path());
    const QList<RigaPdf> righe = RighePagina(pdf, 1);
    QCOMPARE(righe.size(), 3);
    QCOMPARE(righe[2].Testo(), QString("Pagina 1 di 1"));
    // The frame is drawn around the header row alone: a rule above it, one below it, and the
    // left side between them.
    const QImage img = ImmaginePagina(pdf, 1, s.amb.dati.path());
    const RigaPdf& intestazione = righe[1];
    // Three points left of the title, at two pixels a point. The rules are looked for 40 pixels
    // further right, well away from the left side of the frame, which would look dark at any
    // height.
    const int x = int(std::lround(intestazione.parole[0].xMin * 2)) - 3 * 2; // left of "Data"
    auto regola = [&](double da, double a) {
        for (int y = int(da * 2); y <= int(a * 2); ++y)
            if (Scuro(img, x + 40, y)) return true;
        return false;
    };
    // Looks within six points of the text and stops half a point short of it, so the letters are
    // not taken for the rule.
    QVERIFY(regola(intestazione.yMin - 6, intestazione.yMin - 0.5));
    QVERIFY(regola(intestazione.yMax + 0.5, intestazione.yMax + 6));
    const int sinistra = int(std::lround(OrigineStampabileConMargini().x() * 2));
    // The middle of the row in points is (yMin + yMax) / 2; doubled for pixels, it is simply the
    // sum.
    QVERIFY(LineaVicina(img, sinistra, int((intestazione.yMin + intestazione.yMax)), false));
}

void TestStampa::duecentoRecord_pagineConIntestazioneECornice() {
    Schermi s;
    ScriviReport("Mario", 200);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->stampe.size(), 1);
    const QString pdf = s.stampante->stampe[0];
    SERVONO_STRUMENTI_PDF();
    const int pagine = PaginePdf(pdf);
    QVERIFY2(pagine >= 3, qPrintable(QString::number(pagine)));

    const int sinistra = int(std::lround(OrigineStampabileConMargini().x() * 2));
    QList<int> perPagina;
    for (int p = 1; p <= pagine; ++p) {
        const QList<RigaPdf> righe = RighePagina(pdf, p);
        // Kept per page for two later checks: the number of rules on this page, and that the pages
        // are filled evenly.
        perPagina << righe.size() - 3; // less the heading, the header row and the foot
        const RigaPdf& intestazione = righe[1];
        const RigaPdf& ultima = righe[righe.size() - 2];
        // The frame closes on every page: its bottom rule lies just below the last record, its
        // sides run from the top rule to it.
        const QImage img = ImmaginePagina(pdf, p, s.amb.dati.path());
        double destraPt = 0;
        // Leaves out the heading and the foot, which are not part of the table and may reach
        // further right than its words.
        for (const RigaPdf& r : righe.mid(1, righe.size() - 2))
            destraPt = std::max(destraPt, r.parole.last().xMax);
        // An estimate from the rightmost word. The true position is searched for around it further
        // down, since the padding after the text is not known exactly.
        const int destra = int(std::lround(destraPt * 2)) + 3 * 2; // the rule right of the last column
        int fondo = -1;
        // Goes down from the last record for at most 20 pixels, ten points, and keeps the first
        // dark one. The centre of the table is used because the sides would be dark anyway.
        for (int y = int(ultima.yMax * 2); y < int(ultima.yMax * 2) + 20 && fondo < 0; ++y)
            if (Scuro(img, (sinistra + destra) / 2, y)) fondo = y;
        QVERIFY2(fondo > 0, "bottom rule");
        int cima = -1;
        // The same search upwards from the header text, three pixels inside the left side.
        for (int y = int(intestazione.yMin * 2); y > int(intestazione.yMin * 2) - 20 && cima < 0; --y)
            if (Scuro(img, sinistra + 3, y)) cima = y;
        QVERIFY2(cima > 0, "top rule");
        int destraVera = -1;
        // Comes in from ten pixels outside the estimate, at half the height of the frame, so that
        // the outer side is met before any rule between columns.
        for (int x = destra + 10; x > destra - 20 && destraVera < 0; --x)
            if (LineaVicina(img, x, (cima + fondo) / 2, false)) destraVera = x;
        QVERIFY2(destraVera > 0, "right side");
        // Both sides are sampled every four pixels from top to bottom, so a gap at a page break or
        // between rows would show.
        for (int y = cima + 2; y < fondo; y += 4) {
            QVERIFY(LineaVicina(img, sinistra, y, false));
            QVERIFY(LineaVicina(img, destraVera, y, false));
        }
        // Twelve pixels below the bottom rule the left side must have ended; a frame drawn to the
        // foot of the page would fail here.
        QVERIFY(!LineaVicina(img, sinistra, fondo + 12, false));
        // A rule above every record.
        int regole = 0;
        // Counts the changes from light to dark, so a rule several pixels thick counts once.
        bool inRegola = false;
        for (int y = cima - 3; y <= fondo + 3; ++y) {
            const bool scuro = Scuro(img, sinistra + 3, y);
            if (scuro && !inRegola) ++regole;
            inRegola = scuro;
        }
        // The rule above the first record also closes the header row. A page with 30 records thus
        // has 32 rules.
        QCOMPARE(regole, 1 + perPagina.last() + 1); // top, one per record, bottom
    }
    QList<QStringList> record;
    for (int k = 1; k <= 200; ++k)
        record << Record(k);
    VerificaResoconto(pdf, record, s.amb.dati.path());
    // Every page is filled before the next begins.
    for (int p = 1; p < pagine - 1; ++p)
        QCOMPARE(perPagina[p], perPagina[0]);
    // The last page takes what is left, so it may hold fewer records but never more than a full
    // one.
    QVERIFY(perPagina.last() <= perPagina[0]);
}

void TestStampa::intervalloDiPagine_soloQuellePagine() {
    Schermi s;
    ScriviReport("Mario", 200);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    // Cancelling the print dialog prints nothing and says nothing more.
    s.stampante->pagineScelte = {{0, 0}, {2, 3}};
    // The first pair of zeros makes the fake dialog answer as if cancelled. The second command
    // below uses the next pair, pages 2 to 3.
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->Testi(), QStringList({"Avvio la stampa?"}));
    // The fake records a path even for the cancelled job, so the file itself has to be looked for.
    // This is also why the real job is entry 1 below.
    QVERIFY(!QFile::exists(s.stampante->stampe.value(0)));
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->stampe.size(), 2);
    const QString pdf = s.stampante->stampe[1];
    SERVONO_STRUMENTI_PDF();
    QCOMPARE(PaginePdf(pdf), 2);
    // The number offered to the dialog is that of the whole document, not of the range chosen in
    // it.
    const int tutte = s.stampante->pagineOfferte.value(1);
    QVERIFY(tutte >= 3);
    // The foot keeps the numbering of the whole document: the first sheet of this PDF says page 2,
    // not page 1.
    QCOMPARE(RighePagina(pdf, 1).last().Testo(), QStringLiteral("Pagina 2 di %1").arg(tutte));
    QCOMPARE(RighePagina(pdf, 2).last().Testo(), QStringLiteral("Pagina 3 di %1").arg(tutte));
    // The second page of the document begins where the first ended.
    const QList<RigaPdf> righe = RighePagina(pdf, 1);
    const int perPagina = righe.size() - 3;
    // Pages 1 and 2 are both full and hold the same number of records. With 30 to a page, the
    // first number here must be 31.
    QCOMPARE(Celle(righe[2], IniziColonne(righe[1]))[0].toInt(), perPagina + 1);
}

void TestStampa::testoAccorciato_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("larghezza");
    QTest::addColumn<QString>("atteso");
    // Every character is 100 wide, "…" too.
    QTest::newRow("entra") << "Arial 24" << 800.0 << "Arial 24";
    // At 1200 there is room for eleven characters and the ellipsis. "Comic Sans " uses all eleven,
    // and the blank is dropped before the "…".
    QTest::newRow("dopo l'ultima parola intera")
        << "Comic Sans MS 36" << 1200.0 << QString::fromUtf8("Comic Sans…");
    QTest::newRow("non a metà numero") << "OpenDyslexic 28" << 1400.0 << QString::fromUtf8("OpenDyslexic…");
    // An underscore ends a word: the eleven characters that fit are "nome_molto_", and the cut
    // goes back to "nome_molto".
    QTest::newRow("trattino basso") << "nome_molto_lungo.es1" << 1200.0 << QString::fromUtf8("nome_molto…");
    // No word ends within the space, so the text is cut inside the first one: five characters and
    // the ellipsis fill 600.
    QTest::newRow("prima parola troppo lunga")
        << "lunghissimoesercizio.es1" << 600.0 << QString::fromUtf8("lungh…");
    QTest::newRow("solo i puntini") << "abc def" << 100.0 << QString::fromUtf8("…");
    // Not even the ellipsis fits, so the cell stays empty rather than running into the next
    // column.
    QTest::newRow("niente") << "abc" << 50.0 << QString();
    QTest::newRow("vuoto") << QString() << 0.0 << QString();
    // Three units fit beside the ellipsis, but an emoji takes two. The third would be half of the
    // second emoji, so one whole emoji remains.
    QTest::newRow("fuori dal piano di base") << QString::fromUtf8("😀😀😀😀") << 400.0 << QString::fromUtf8("😀…");
}

void TestStampa::testoAccorciato() {
    QFETCH(QString, testo);
    QFETCH(double, larghezza);
    QFETCH(QString, atteso);
    // A measure that counts UTF-16 units makes the expected cuts exact and independent of the
    // installed fonts.
    const auto misura = [](const QString& t) { return 100.0 * t.size(); };
    QCOMPARE(TestoAccorciato(testo, larghezza, misura), atteso);
}

void TestStampa::larghezzeSuFoglio_data() {
    QTest::addColumn<QVector<double>>("naturali");
    QTest::addColumn<QVector<double>>("minime");
    QTest::addColumn<QVector<bool>>("cedevoli");
    QTest::addColumn<double>("disponibile");
    QTest::addColumn<QVector<double>>("attese");
    // Marks the columns that may be narrowed, here the second and the fourth. The others keep
    // their natural width as long as that is possible.
    const QVector<bool> testo{false, true, false, true};
    // The natural widths add up to 6500. The 500 left over is not shared out: columns are never
    // stretched to fill the sheet.
    QTest::newRow("tutto entra") << QVector<double>{1000, 3000, 500, 2000}
                                 << QVector<double>{500, 800, 500, 400} << testo << 7000.0
                                 << QVector<double>{1000, 3000, 500, 2000};
    // The fixed columns take 1500 of 5500. The remaining 4000 is less than the 11000 the two text
    // columns want, so each gets 2000.
    QTest::newRow("cedono le colonne di testo, alla pari")
        << QVector<double>{1000, 6000, 500, 5000} << QVector<double>{500, 800, 500, 400} << testo << 5500.0
        << QVector<double>{1000, 2000, 500, 2000};
    // An equal share would be 2000, but the last column needs just 1200. What it does not use goes
    // to the other: 4000 - 1200 = 2800.
    QTest::newRow("il testo corto resta intero")
        << QVector<double>{1000, 6000, 500, 1200} << QVector<double>{500, 800, 500, 400} << testo << 5500.0
        << QVector<double>{1000, 2800, 500, 1200};
    // An equal share of the remaining 2000 would be 1000, below the minimum of 1500 for the second
    // column. It gets its 1500 and the last column the other 500, still above its own 400.
    QTest::newRow("non sotto il titolo")
        << QVector<double>{1000, 6000, 500, 5000} << QVector<double>{500, 1500, 500, 400} << testo << 3500.0
        << QVector<double>{1000, 1500, 500, 500};
    // The fixed columns alone fill the 8000, leaving nothing for the minimum widths of the text
    // columns. All four are then scaled by 8000 / 16000, the fixed ones included.
    QTest::newRow("nemmeno le fisse entrano: tutte in proporzione")
        << QVector<double>{4000, 4000, 4000, 4000} << QVector<double>{500, 800, 500, 400} << testo << 8000.0
        << QVector<double>{2000, 2000, 2000, 2000};
}

void TestStampa::larghezzeSuFoglio() {
    QFETCH(QVector<double>, naturali);
    QFETCH(QVector<double>, minime);
    QFETCH(QVector<bool>, cedevoli);
    QFETCH(double, disponibile);
    QFETCH(QVector<double>, attese);
    const QVector<double> l = LarghezzeSuFoglio(naturali, minime, cedevoli, disponibile);
    QCOMPARE(l.size(), attese.size());
    for (int c = 0; c < l.size(); ++c)
        QVERIFY2(std::abs(l[c] - attese[c]) <= 1, qPrintable(QStringLiteral("%1: %2").arg(c).arg(l[c])));
    double somma = 0;
    for (double v : l)
        somma += v;
    // Single widths may be off by one through rounding, but the sum has no tolerance: any excess
    // would push the last column over the margin.
    QVERIFY(somma <= disponibile);
}

void TestStampa::tabellaPiuLargaDelFoglio_nessunaColonnaPersa() {
    // A grid whose every column holds a long text: all are narrowed, none runs off the sheet.
    QTemporaryDir dir;
    GrigliaProva g;
    // Nine columns of one inch each: 1440 layout units are 72 points.
    g.larghezze = {1440, 1440, 1440, 1440, 1440, 1440, 1440, 1440, 1440};
    g.celle = {
        {"", "Data", "Esercizio", "Velocità", "Font", "Stimoli", "Corretti", "Scorretti", "Completato"},
        QStringList(9, QString("una parola dopo l'altra ").repeated(6))};
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setOutputFileName(dir.filePath("larga.pdf"));
    const EsitoStampa esito = StampaGriglia(p, g, 2, 2);
    QVERIFY(esito.riuscita);
    QCOMPARE(esito.pagine, 1);
    SERVONO_STRUMENTI_PDF();
    const QList<RigaPdf> righe = RighePagina(dir.filePath("larga.pdf"), 1);
    QCOMPARE(righe.size(), 4); // heading, header row, record, foot
    QVERIFY(righe[1].Testo().endsWith("Completato"));
    // One ellipsis per column, the number column included, since it holds the same long text here.
    // Fewer would mean a column that was dropped or left out of the narrowing.
    QCOMPARE(righe[2].Testo().count(QString::fromUtf8("…")), 9);
    const QSizeF formato = FormatoPdf(dir.filePath("larga.pdf"));
    for (const RigaPdf& r : righe)
        for (const Parola& w : r.parole)
            QVERIFY(w.xMax < formato.width() - MargineMm / 25.4 * 72);
}

void TestStampa::senzaStampante_salvaInPdf() {
    Schermi s;
    ScriviReport("Mario", 3);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    s.stampante->nessuna = true;
    // The name has no extension, as a user might type it. The program must add ".pdf" and name the
    // completed path in its message.
    const QString file = s.amb.dati.filePath("report mario");
    s.stampante->salvataggi = {file};
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->nomiProposti, QStringList({"Resoconto Mario 2026-12-22.pdf"}));
    // The question whether to print, the offer of a PDF instead, and the confirmation with the
    // file name.
    QCOMPARE(s.amb.messaggi->mostrati.size(), 3);
    QCOMPARE(s.amb.messaggi->mostrati[1].icona, IconaMessaggio::Domanda);
    QVERIFY(s.amb.messaggi->mostrati[1].testo.contains("PDF"));
    QCOMPARE(s.amb.messaggi->mostrati[2].testo,
             QString::fromUtf8("Il resoconto è stato salvato nel file ") + file + ".pdf");
    SERVONO_STRUMENTI_PDF();
    QCOMPARE(PaginePdf(file + ".pdf"), 1);
    QList<QStringList> record;
    for (int k = 1; k <= 3; ++k)
        record << Record(k);
    VerificaResoconto(file + ".pdf", record, s.amb.dati.path());
}

void TestStampa::esportaPdf_loStessoDocumentoDellaStampa() {
    Schermi s;
    const QList<QStringList> record = SessantaRecord();
    ScriviReport("Mario", record.size(), record);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    const QString file = s.amb.dati.filePath("Resoconto Mario 2026-12-22.pdf");
    s.stampante->salvataggi = {file};
    f->mnuEsportaPdf->trigger();
    // Proposed in the documents folder, under the pupil's name and the day.
    QCOMPARE(s.stampante->nomiProposti, QStringList({"Resoconto Mario 2026-12-22.pdf"}));
    QCOMPARE(s.stampante->cartelleProposte, QStringList({Esportazione::CartellaDocumenti()}));
    QCOMPARE(s.amb.messaggi->Testi(),
             QStringList({QString::fromUtf8("Il resoconto è stato salvato nel file ") + file}));
    QVERIFY(s.stampante->stampe.isEmpty()); // no printer needed
    // The same pages as printing gives.
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->stampe.size(), 1);
    SERVONO_STRUMENTI_PDF();
    QCOMPARE(PaginePdf(file), PaginePdf(s.stampante->stampe[0]));
    // Equal text as well as an equal page count: a different page size or font would move the cuts
    // and so change the words.
    QCOMPARE(TestoPdf(file), TestoPdf(s.stampante->stampe[0]));
    VerificaResoconto(file, record, s.amb.dati.path());
    // No temporary file stays behind.
    QCOMPARE(QDir(s.amb.dati.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList());
    // A folder that does not exist: a clear message, the viewer stays.
    const QString manca = s.amb.dati.filePath("manca/resoconto.pdf");
    // The list of save answers is replaced, since the first one has been used.
    s.stampante->salvataggi = {manca};
    f->mnuEsportaPdf->trigger();
    // Messages from the export and the print before are still in the list, so the new one is the
    // last.
    const MessaggioMostrato& m = s.amb.messaggi->mostrati.last();
    QCOMPARE(m.testo,
             QString::fromUtf8("L'esportazione non è riuscita. Non è stato possibile creare il file «%1».")
                 .arg(manca));
    QCOMPARE(m.icona, IconaMessaggio::Esclamazione);
    QVERIFY(f->isVisible());
}

void TestStampa::esportaPdfLungo_annullaDallaFinestraDiAvanzamento() {
    Schermi s;
    // Enough records for the export to outlast several ticks of the timer below. With a short
    // report it could end before the cancel is pressed.
    ScriviReport("Mario", 20000);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    const QString file = s.amb.dati.filePath("resoconto.pdf");
    // The target exists already. The pages therefore must not go straight into it, or a cancelled
    // export would destroy the older PDF.
    ScriviFile(file, "un PDF di prima");
    s.stampante->salvataggi = {file};
    // While the export runs, the events go on: the progress window appears and its "Annulla"
    // is pressed as a user would.
    int pagineViste = 0;
    bool menuBloccato = false;
    QTimer guarda;
    guarda.setInterval(20);
    // This runs inside the trigger() call further down, which does not return until the export is
    // over. It gets its turn because the export serves events between pages.
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        auto* avanzamento = f->findChild<QProgressDialog*>("Avanzamento");
        // Slow builds (sanitizers, two busy cores) may show the window before the first page.
        if (!avanzamento || !avanzamento->isVisible() || avanzamento->value() <= 0) return;
        // Read before the click, because the progress window may be gone once the cancel is
        // handled.
        pagineViste = avanzamento->value();
        menuBloccato = QApplication::activeModalWidget() == avanzamento;
        // The viewer's menus wait meanwhile: a second export cannot start, nor can the
        // viewer be left.
        f->mnuEsportaCsv->trigger();
        f->mnuEsci->trigger();
        QTest::mouseClick(avanzamento->findChild<QPushButton*>(), Qt::LeftButton);
        // Stops after the first click, so the cancel is pressed once and the values noted above
        // stay as they were.
        guarda.stop();
    });
    guarda.start();
    f->mnuEsportaPdf->trigger();
    QVERIFY2(pagineViste > 0, "the progress window showed pages done");
    QVERIFY(menuBloccato);
    // One proposed name belongs to the PDF export. A CSV export started from the blocked menu
    // would have added a second.
    QCOMPARE(s.stampante->nomiProposti.size(), 1);
    // Cancelled: nothing said, the earlier file untouched, no temporary file left.
    QVERIFY(s.amb.messaggi->mostrati.isEmpty());
    QCOMPARE(LeggiFile(file), QByteArray("un PDF di prima"));
    QCOMPARE(QDir(s.amb.dati.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList());
    // The viewer is still open, so the exit command triggered during the export had no effect
    // either.
    QVERIFY(f->isVisible());
}

void TestStampa::misuraDiMoltiRecord_rispondeEPuoEssereAnnullata() {
    // Sizing the columns of a long report calls the progress too, before any page: a cancel
    // then stops it before anything is painted.
    QTemporaryDir dir;
    GrigliaProva g;
    g.larghezze = QList<double>(9, 1440);
    g.celle = {
        {"", "Data", "Esercizio", "Velocità", "Font", "Stimoli", "Corretti", "Scorretti", "Completato"}};
    // So many rows that measuring the texts alone takes long enough to call the progress function
    // several times.
    for (int k = 1; k <= 30000; ++k)
        g.celle << QStringList{QString::number(k)} + Record(k);
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setOutputFileName(dir.filePath("lungo.pdf"));
    QList<int> fatte;
    // The function receives the pages done so far, and its answer decides whether to go on. It
    // agrees twice and returns false at the third call.
    const EsitoStampa esito = StampaGriglia(p, g, 2, 2, {}, [&](int n, int) {
        fatte << n;
        return fatte.size() < 3;
    });
    // Three calls, all with zero pages done: the cancel arrived during the measuring, and the
    // function was not called again after it.
    QCOMPARE(fatte, QList<int>({0, 0, 0}));
    QVERIFY(esito.annullata);
    QVERIFY(!esito.riuscita);
    QCOMPARE(esito.stampate, 0);
    // The printer creates its file when painting starts, so a missing file shows that no page was
    // begun.
    QVERIFY(!QFile::exists(dir.filePath("lungo.pdf")));
}

void TestStampa::primaDellaFinestra_eventiServiti() {
    Schermi s;
    ScriviReport("Mario", 1000);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    s.stampante->salvataggi = {s.amb.dati.filePath("resoconto.pdf")};
    // The progress window waits a moment before it shows, so that a short job does not flash
    // it; the timers and paints of the program are served in that moment too.
    int serviti = 0;
    QTimer battito;
    // An interval of zero fires whenever the event loop has nothing else waiting, so even a brief
    // moment of served events is counted.
    battito.setInterval(0);
    QObject::connect(&battito, &QTimer::timeout, [&] {
        auto* avanzamento = f->findChild<QProgressDialog*>("Avanzamento");
        // Counts just the ticks at which the window exists but is not yet visible; those before
        // and after it prove nothing.
        if (avanzamento && !avanzamento->isVisible()) ++serviti;
    });
    battito.start();
    f->mnuEsportaPdf->trigger();
    battito.stop();
    QVERIFY2(serviti > 0, "events served while the progress window was still hidden");
    QCOMPARE(s.amb.messaggi->Testi(),
             QStringList({QString::fromUtf8("Il resoconto è stato salvato nel file ") +
                          s.amb.dati.filePath("resoconto.pdf")}));
}

void TestStampa::senzaStampante_annullaNonScriveNulla() {
    Schermi s;
    ScriviReport("Mario", 3);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    s.stampante->nessuna = true;
    // Declining the PDF, then cancelling the save dialog: nothing is written, nothing more said.
    s.amb.messaggi->risposte = {RispostaMessaggio::Si, RispostaMessaggio::No};
    f->mnuStampa->trigger();
    // Yes to printing, then no to the PDF offered instead: the two queued answers are used up
    // here.
    QCOMPARE(s.amb.messaggi->mostrati.size(), 2);
    QVERIFY(s.stampante->nomiProposti.isEmpty());
    // The second round finds no queued answers, so both questions pass. The save dialog has no
    // file name queued either, which counts as cancelling it.
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->mostrati.size(), 4);
    // The one name comes from the second round, where the save dialog did open.
    QCOMPARE(s.stampante->nomiProposti.size(), 1);
    QCOMPARE(QDir(s.amb.dati.path()).entryList({"*.pdf"}), QStringList());
}

void TestStampa::erroreDiStampa_messaggioChiaro() {
    Schermi s;
    ScriviReport("Mario", 3);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    // A printer that cannot start: its output folder does not exist.
    s.stampante = std::make_shared<StampanteFinta>(s.amb.dati.filePath("manca/qui"));
    // The printer is exchanged while the viewer is already open, so the form has to take it from
    // the services at the time of printing and not keep an earlier one.
    s.amb.stato->servizi.stampante = s.stampante;
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->mostrati.size(), 3);
    // The third message is the failure itself; the question about printing is the first.
    const MessaggioMostrato& m = s.amb.messaggi->mostrati[2];
    QVERIFY2(m.testo.startsWith(QString::fromUtf8("La stampa non è riuscita.")), qPrintable(m.testo));
    QCOMPARE(m.icona, IconaMessaggio::Esclamazione);
    QVERIFY(f->isVisible());
}

void TestStampa::paginaPerLaGuida() {
    const QString cartella = qEnvironmentVariable("LUMETRA_SCREENSHOTS_DIR");
    // In an ordinary run the variable is unset and the test is skipped, so no pictures are
    // written.
    if (cartella.isEmpty()) QSKIP("LUMETRA_SCREENSHOTS_DIR names the folder of the pictures");
    Schermi s;
    const QList<QStringList> record = SessantaRecord();
    ScriviReport("Mario", record.size(), record);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->stampe.size(), 1);
    // The first and the last page, named after the display the viewer was on.
    const QSize schermo = Unita::Schermo().size();
    SERVONO_STRUMENTI_PDF();
    const int pagine = PaginePdf(s.stampante->stampe[0]);
    // The first and last pages cover both a full page and the one where the table ends. On a
    // display of 1920 by 1080 the first is named "stampa-1920x1080-pagina1.png".
    for (int pagina : {1, pagine}) {
        const QString nome = QStringLiteral("%1/stampa-%2x%3-pagina%4")
                                 .arg(cartella)
                                 .arg(schermo.width())
                                 .arg(schermo.height())
                                 .arg(pagina);
        // pdftoppm returns 0 on success. The existence of the file is checked as well, because the
        // suffix is added by the tool.
        QCOMPARE(QProcess::execute("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", "-f",
                                                QString::number(pagina), "-l", QString::number(pagina),
                                                s.stampante->stampe[0], nome}),
                 0);
        QVERIFY(QFile::exists(nome + ".png"));
    }
}

void TestStampa::stampaSuCups() {
    // Holds the name of the printer that should be the default. It serves as the switch for this
    // test too: if it is empty, the test is skipped.
    const QString attesa = qEnvironmentVariable("LUMETRA_PROVA_CUPS");
    if (attesa.isEmpty()) QSKIP("needs the CUPS printer that it_stampa.sh starts");
    const QString esito = qEnvironmentVariable("LUMETRA_PROVA_CUPS_ESITO");
    Schermi s;
    s.amb.stato->NomeUtente = qEnvironmentVariable("LUMETRA_PROVA_CUPS_UTENTE", "ProvaCups");
    ScriviReport(s.amb.stato->NomeUtente, 200);
    // The program's own printer service, on the system's default printer; its print dialog
    // is accepted as it comes.
    struct StampanteSistemaAccettata : StampanteSistema {
        // Says yes without showing the dialog, which would wait for a user, and leaves the
        // printer's settings as they are. The rest of StampanteSistema stays in use.
        bool Imposta(QWidget*, QPrinter&, int) override { return true; }
    };
    auto sistema = std::make_shared<StampanteSistemaAccettata>();
    s.amb.stato->servizi.stampante = sistema;
    // Checked before printing, so that a wrong setup does not send 200 records to some other
    // printer.
    QCOMPARE(QPrinterInfo::defaultPrinterName(), attesa);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->Testi(), QStringList({"Avvio la stampa?", "Stampa avviata"}));

    // The same table on the same paper, painted to a PDF file: the pages cups-pdf must give.
    std::unique_ptr<QPrinter> nativa = sistema->Predefinita();
    QVERIFY(nativa);
    // The orientation has to be set before the layout is read: the page count depends on the
    // height of the sheet, and the report is printed in landscape.
    nativa->setPageOrientation(QPageLayout::Landscape);
    const QPageLayout foglio = nativa->pageLayout();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(foglio);
    QTemporaryDir dir;
    pdf.setOutputFileName(dir.filePath("uguale.pdf"));
    // Prints the viewer's own grid, so fonts, column widths and texts are those of the job just
    // sent.
    const EsitoStampa e = StampaGriglia(pdf, *f->MSFlexGrid1, 2, 2);
    QVERIFY(e.riuscita);
    SERVONO_STRUMENTI_PDF();
    QCOMPARE(PaginePdf(dir.filePath("uguale.pdf")), e.pagine);
    QVERIFY(e.pagine >= 2);
    QFile out(esito);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // One line for the script, the page count and the paper, such as "7 A4". It is written last,
    // so it appears after the checks above have passed.
    out.write(QByteArray::number(e.pagine) + ' ' + foglio.pageSize().key().toUtf8() + '\n');
}

// The viewer and its dialogs are widgets, so this main creates a full QApplication. The moc file
// is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestStampa)
#include "tst_stampa.moc"
