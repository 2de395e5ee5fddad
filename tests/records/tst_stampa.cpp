#include "RecordDiProva.h"
#include "app/Cartelle.h"
#include "app/Navigatore.h"
#include "app/Titolo.h"
#include "platform/text/Testo.h"
#include "records/FormReport.h"
#include "records/StampaGriglia.h"
#include "records/Stampante.h"
#include "support/StampanteFinta.h"
#include "support/TestSupport.h"
#include "ui/Unita.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

void ScriviReport(const QString& nome, int quanti, const QList<QStringList>& speciali = {}) {
    QByteArray byte;
    for (int i = 1; i <= quanti; ++i) {
        const QStringList r = i <= speciali.size() ? speciali[i - 1] : Record(i);
        for (const QString& cella : r)
            byte += Testo::AWindows1252(cella) + "\r\n";
    }
    ScriviFile(Cartelle::CartellaReport() + nome + ".rpt", byte);
}

struct Schermi {
    Ambiente amb;
    std::shared_ptr<StampanteFinta> stampante;
    Schermi() {
        amb.CreaAlbero();
        amb.stato->NomeUtente = "Mario";
        stampante = std::make_shared<StampanteFinta>(amb.dati.path());
        amb.stato->servizi.stampante = stampante;
        amb.stato->navigatore().Registra(Schermata::Menu, [](StatoApplicazione&) { return new QWidget; });
    }
    ~Schermi() {
        if (QWidget* w = amb.stato->navigatore().Corrente()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPointer<FormReport> Apri() {
        QPointer<FormReport> f = qobject_cast<FormReport*>(amb.stato->navigatore().Mostra(Schermata::Report));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return f;
    }
};

// The non-empty lines of a text.
QStringList Righe(const QString& testo) {
    QStringList out;
    for (const QString& r : testo.split(u'\n'))
        if (!r.trimmed().isEmpty() && r.trimmed() != QStringLiteral("\f")) out << r.trimmed();
    return out;
}

struct Parola {
    double xMin, yMin, xMax, yMax;
    QString testo;
};

// The words of one page with their boxes, in points from the page's top-left corner.
QList<Parola> ParolePagina(const QString& pdf, int pagina) {
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", QString::number(pagina), "-l", QString::number(pagina), pdf, "-"});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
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

// The page as an image at 144 dpi, grey levels.
QImage ImmaginePagina(const QString& pdf, int pagina, const QString& cartella) {
    const QString radice = cartella + QStringLiteral("/pagina%1").arg(pagina);
    QProcess::execute("pdftoppm", {"-r", "144", "-gray", "-png", "-singlefile", "-f", QString::number(pagina),
                                   "-l", QString::number(pagina), pdf, radice});
    return QImage(radice + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// Where the printable area of a landscape A4 PDF printer begins, in points.
QPointF OrigineStampabile() {
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Landscape);
    return p.pageLayout().paintRect(QPageLayout::Point).topLeft();
}

// The printable width of that printer, in layout units.
double LarghezzaFoglio() {
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Landscape);
    return Unita::UnitaDaPx(p.width(), p, Qt::Horizontal);
}

// A grid of fixed cells for printing without a screen.
class GrigliaProva : public GrigliaStampabile {
public:
    QList<QStringList> celle;
    QList<double> larghezze;
    int Rows() const override { return celle.size(); }
    int Cols() const override { return larghezze.size(); }
    QString TextMatrix(int r, int c) const override { return celle.value(r).value(c); }
    double ColWidth(int c) const override { return larghezze.value(c); }
    QFont Font() const override { return QFont("Arial", 12); }
};

bool Scuro(const QImage& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return false;
    return qGray(img.pixel(x, y)) < 160;
}
// A dark pixel within two pixels of (x, y) across the line's direction.
bool LineaVicina(const QImage& img, int x, int y, bool orizzontale) {
    for (int d = -2; d <= 2; ++d)
        if (orizzontale ? Scuro(img, x, y + d) : Scuro(img, x + d, y)) return true;
    return false;
}

} // namespace

class TestStampa : public QObject {
    Q_OBJECT
private slots:
    void testoInColonna_data();
    void testoInColonna();
    void no_nonStampaNulla();
    void treRecord_tabellaOrizzontaleConTestiTagliati();
    void fileVuoto_stampaSoloIntestazione();
    void duecentoRecord_pagineConIntestazioneECornice();
    void tabellaPiuLargaDelFoglio_nessunaColonnaPersa();
    void senzaStampante_salvaInPdf();
    void senzaStampante_annullaNonScriveNulla();
    void erroreDiStampa_messaggioChiaro();
    // Run by it_stampa.sh with a real CUPS printer as the default.
    void stampaSuCups();
};

void TestStampa::testoInColonna_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("larghezza");
    QTest::newRow("vuoto") << QString() << 1000.0;
    QTest::newRow("vuoto in colonna nulla") << QString() << 0.0;
    QTest::newRow("entra") << "Corretti" << 5000.0;
    QTest::newRow("colonna nulla") << "abc" << 0.0;
    QTest::newRow("più largo") << "Stimoli presentati" << 1000.0;
    QTest::newRow("data") << "22/12/2026 10:30:00" << 1379.0;
    QTest::newRow("lunghissimo") << QString("esercizio ").repeated(200) << 2000.0;
    QTest::newRow("fuori dal piano di base") << QString::fromUtf8("😀😀😀😀😀😀😀😀") << 700.0;
}

void TestStampa::testoInColonna() {
    QFETCH(QString, testo);
    QFETCH(double, larghezza);
    QImage foglio(100, 100, QImage::Format_RGB32);
    foglio.setDotsPerMeterX(23622); // 600 dpi, as a printer
    foglio.setDotsPerMeterY(23622);
    QPainter p(&foglio);
    p.setFont(QFont("Arial", 12));
    auto largo = [&](const QString& t) {
        return Unita::UnitaDaPx(QFontMetricsF(p.font(), &foglio).horizontalAdvance(t), foglio,
                                Qt::Horizontal);
    };
    const QString cut = TestoInColonna(p, testo, larghezza);
    QVERIFY(testo.startsWith(cut));
    QVERIFY(largo(cut) <= larghezza);
    if (cut != testo) {
        // As long as fits: one more character would not.
        const int passo = testo.at(cut.size()).isHighSurrogate() ? 2 : 1;
        QVERIFY(largo(testo.left(cut.size() + passo)) > larghezza);
    }
    if (!cut.isEmpty()) QVERIFY(!cut.back().isHighSurrogate());
    if (testo.isEmpty() || larghezza == 0) QCOMPARE(cut, QString());
}

void TestStampa::no_nonStampaNulla() {
    Schermi s;
    ScriviReport("Mario", 3);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    s.amb.messaggi->risposte = {RispostaMessaggio::No};
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->mostrati.size(), 1);
    const MessaggioMostrato& m = s.amb.messaggi->mostrati[0];
    QCOMPARE(m.testo, QString("Avvio la stampa?"));
    QCOMPARE(m.titolo, TitoloEsercizi());
    QCOMPARE(m.icona, IconaMessaggio::Domanda);
    QCOMPARE(m.pulsanti, PulsantiMessaggio::SiNo);
    QVERIFY(s.stampante->stampe.isEmpty());
    QVERIFY(s.stampante->nomiProposti.isEmpty());
    QVERIFY(f->isVisible());
}

void TestStampa::treRecord_tabellaOrizzontaleConTestiTagliati() {
    Schermi s;
    QList<QStringList> r = {Record(1), Record(2, "no"), Record(3)};
    r[1][1] = "un nome di esercizio lunghissimo che non entra.es1";
    ScriviReport("Mario", 3, r);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->Testi(), QStringList({"Avvio la stampa?", "Stampa avviata"}));
    const MessaggioMostrato& avviata = s.amb.messaggi->mostrati[1];
    QCOMPARE(avviata.titolo, TitoloEsercizi());
    QCOMPARE(avviata.icona, IconaMessaggio::Informazione);
    QCOMPARE(avviata.pulsanti, PulsantiMessaggio::Ok);
    QCOMPARE(s.stampante->stampe.size(), 1);
    const QString pdf = s.stampante->stampe[0];
    QCOMPARE(PaginePdf(pdf), 1);
    const QSizeF formato = FormatoPdf(pdf);
    QVERIFY2(formato.width() > formato.height(), "landscape");

    const QStringList righe = Righe(TestoPdf(pdf));
    QCOMPARE(righe.size(), 4);
    QVERIFY(righe[0].startsWith("Data"));
    for (const char* t : {"Esercizio", "Font", "Corretti", "Scorretti", "Completato"})
        QVERIFY2(righe[0].contains(t), t);
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(righe[k].startsWith(QString::number(k) + " "));
        QVERIFY(righe[k].contains("Arial 24"));
    }
    QVERIFY(righe[1].endsWith(QString::fromUtf8("sì")));
    QVERIFY(righe[2].endsWith("no"));
    QVERIFY(righe[2].contains("un nome"));
    QVERIFY(!righe[2].contains("lunghissimo che non entra.es1"));

    // Every word lies inside the text span of one column: nothing runs past its column.
    const QPointF origine = OrigineStampabile();
    const GrigliaFlex& g = *f->MSFlexGrid1;
    const QVector<double> larghezze = LarghezzeSuFoglio(g, 2, LarghezzaFoglio());
    QList<QPair<double, double>> campi;
    double x = 2 + SpazioTesto;
    for (int c = 0; c < g.Cols(); ++c) {
        campi.append({origine.x() + x / 20, origine.x() + (x + larghezze[c]) / 20});
        x += larghezze[c] + 2 * SpazioTesto;
    }
    const QList<Parola> parole = ParolePagina(pdf, 1);
    QVERIFY(parole.size() > 30);
    for (const Parola& w : parole) {
        bool dentro = false;
        for (const auto& campo : campi)
            if (w.xMin >= campo.first - 0.5 && w.xMax <= campo.second + 0.5) dentro = true;
        QVERIFY2(dentro, qPrintable(w.testo));
    }
}

void TestStampa::fileVuoto_stampaSoloIntestazione() {
    Schermi s;
    ScriviFile(Cartelle::CartellaReport() + "Mario.rpt", {});
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->stampe.size(), 1);
    const QString pdf = s.stampante->stampe[0];
    QCOMPARE(PaginePdf(pdf), 1);
    const QStringList righe = Righe(TestoPdf(pdf));
    QCOMPARE(righe.size(), 1);
    QVERIFY(righe[0].startsWith("Data"));
    QVERIFY(righe[0].endsWith("Completato"));
    // The frame is drawn around the header row alone.
    const QImage img = ImmaginePagina(pdf, 1, s.amb.dati.path());
    const QPointF o = OrigineStampabile();
    const QList<Parola> parole = ParolePagina(pdf, 1);
    const double alto = o.y() + 2 / 20.0, basso = parole[0].yMax; // below the text
    const int xSinistra = int(std::lround((o.x() + 2 / 20.0) * 2));
    QVERIFY(LineaVicina(img, xSinistra, int((alto + basso) * 1.0), false));
    QVERIFY(LineaVicina(img, xSinistra + 40, int(std::lround(alto * 2)), true));
}

void TestStampa::duecentoRecord_pagineConIntestazioneECornice() {
    Schermi s;
    ScriviReport("Mario", 200);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->stampe.size(), 1);
    const QString pdf = s.stampante->stampe[0];
    const int pagine = PaginePdf(pdf);
    QVERIFY2(pagine >= 3, qPrintable(QString::number(pagine)));

    const QPointF o = OrigineStampabile();
    const GrigliaFlex& g = *f->MSFlexGrid1;
    double x1 = 2 + SpazioTesto;
    for (double l : LarghezzeSuFoglio(g, 2, LarghezzaFoglio()))
        x1 += l + 2 * SpazioTesto;
    QList<int> numeri;
    QList<int> perPagina;
    for (int p = 1; p <= pagine; ++p) {
        const QStringList righe = Righe(TestoPdf(pdf, p, p));
        QVERIFY(righe.size() >= 2);
        QVERIFY2(righe[0].startsWith("Data") && righe[0].endsWith("Completato"), qPrintable(righe[0]));
        for (int i = 1; i < righe.size(); ++i) {
            const int k = righe[i].section(' ', 0, 0).toInt();
            numeri << k;
            QVERIFY(righe[i].contains(QString("es%1.es1").arg(k)));
        }
        perPagina << righe.size() - 1;
        const QSizeF formato = FormatoPdf(pdf);
        QVERIFY(formato.width() > formato.height());

        // The frame closes on every page: its bottom rule lies one row below the last text,
        // its two sides run from the top to that rule.
        const QList<Parola> parole = ParolePagina(pdf, p);
        double ultimo = 0, primo = 1e9;
        for (const Parola& w : parole) {
            ultimo = std::max(ultimo, w.yMax);
            primo = std::min(primo, w.yMin);
        }
        const QImage img = ImmaginePagina(pdf, p, s.amb.dati.path());
        const int sinistra = int(std::lround((o.x() + 2 / 20.0) * 2));
        const int destra = int(std::lround((o.x() + x1 / 20) * 2));
        int fondo = -1;
        for (int y = int(ultimo * 2); y < int(ultimo * 2) + 40 && fondo < 0; ++y)
            if (Scuro(img, (sinistra + destra) / 2, y)) fondo = y;
        QVERIFY2(fondo > 0, "bottom rule");
        for (int y = int(primo * 2); y < fondo; y += 4) {
            QVERIFY(LineaVicina(img, sinistra, y, false));
            QVERIFY(LineaVicina(img, destra, y, false));
        }
        QVERIFY(!LineaVicina(img, sinistra, fondo + 12, false));
        // A rule above every record, in the gap between the frame and the first text.
        int regole = 0;
        bool inRegola = false;
        for (int y = int(std::lround((o.y() + 2 / 20.0) * 2)) - 3; y <= fondo + 3; ++y) {
            const bool scuro = Scuro(img, sinistra + 3, y);
            if (scuro && !inRegola) ++regole;
            inRegola = scuro;
        }
        QCOMPARE(regole, 1 + (righe.size() - 1) + 1); // top, one per record, bottom
    }
    QList<int> attesi;
    for (int k = 1; k <= 200; ++k)
        attesi << k;
    QCOMPARE(numeri, attesi);
    // Every page is filled before the next begins.
    for (int p = 1; p < pagine - 1; ++p)
        QCOMPARE(perPagina[p], perPagina[0]);
    QVERIFY(perPagina.last() <= perPagina[0]);
}

void TestStampa::tabellaPiuLargaDelFoglio_nessunaColonnaPersa() {
    QTemporaryDir dir;
    GrigliaProva g;
    g.larghezze = {1440, 4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000};
    g.celle = {
        {"", "Data", "Esercizio", "Velocità", "Font", "Stimoli", "Corretti", "Scorretti", "Completato"},
        {"1", "22/12/2026", "es.es1", "3", "Arial 24", "20", "5", "15", "no"}};
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setOutputFileName(dir.filePath("larga.pdf"));
    const EsitoStampa esito = StampaGriglia(p, g, 2, 2);
    QVERIFY(esito.riuscita);
    QCOMPARE(esito.pagine, 1);
    const QStringList righe = Righe(TestoPdf(dir.filePath("larga.pdf")));
    QCOMPARE(righe.size(), 2);
    QVERIFY(righe[0].endsWith("Completato"));
    QVERIFY(righe[1].endsWith("no"));
    const QSizeF formato = FormatoPdf(dir.filePath("larga.pdf"));
    for (const Parola& w : ParolePagina(dir.filePath("larga.pdf"), 1))
        QVERIFY(w.xMax < formato.width());
    // Narrowed in proportion, the frame within the sheet.
    const QVector<double> l = LarghezzeSuFoglio(g, 2, LarghezzaFoglio());
    QCOMPARE(l.size(), 9);
    QVERIFY(l[1] < 4000);
    QVERIFY(std::abs(l[0] / l[1] - 1440.0 / 4000) < 0.01);
    double x1 = 2 + SpazioTesto;
    for (double v : l)
        x1 += v + 2 * SpazioTesto;
    QVERIFY(x1 <= LarghezzaFoglio());
    // A table that fits keeps the grid's widths.
    g.larghezze = {400, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    QCOMPARE(LarghezzeSuFoglio(g, 2, LarghezzaFoglio()),
             QVector<double>(g.larghezze.begin(), g.larghezze.end()));
}

void TestStampa::senzaStampante_salvaInPdf() {
    Schermi s;
    ScriviReport("Mario", 3);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    s.stampante->nessuna = true;
    const QString file = s.amb.dati.filePath("report mario");
    s.stampante->salvataggi = {file};
    f->mnuStampa->trigger();
    QCOMPARE(s.stampante->nomiProposti, QStringList({"Report Mario 2026-12-22.pdf"}));
    QCOMPARE(s.amb.messaggi->mostrati.size(), 3);
    QCOMPARE(s.amb.messaggi->mostrati[1].icona, IconaMessaggio::Domanda);
    QVERIFY(s.amb.messaggi->mostrati[1].testo.contains("PDF"));
    QCOMPARE(s.amb.messaggi->mostrati[2].testo,
             QString::fromUtf8("Il report è stato salvato nel file ") + file + ".pdf");
    QCOMPARE(PaginePdf(file + ".pdf"), 1);
    const QStringList righe = Righe(TestoPdf(file + ".pdf"));
    QCOMPARE(righe.size(), 4);
    QVERIFY(righe[3].startsWith("3 "));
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
    QCOMPARE(s.amb.messaggi->mostrati.size(), 2);
    QVERIFY(s.stampante->nomiProposti.isEmpty());
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->mostrati.size(), 4);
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
    s.amb.stato->servizi.stampante = s.stampante;
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->mostrati.size(), 3);
    const MessaggioMostrato& m = s.amb.messaggi->mostrati[2];
    QVERIFY2(m.testo.startsWith(QString::fromUtf8("La stampa non è riuscita.")), qPrintable(m.testo));
    QCOMPARE(m.icona, IconaMessaggio::Esclamazione);
    QVERIFY(f->isVisible());
}

void TestStampa::stampaSuCups() {
    const QString attesa = qEnvironmentVariable("LUMETRA_PROVA_CUPS");
    if (attesa.isEmpty()) QSKIP("needs the CUPS printer that it_stampa.sh starts");
    const QString esito = qEnvironmentVariable("LUMETRA_PROVA_CUPS_ESITO");
    Schermi s;
    s.amb.stato->NomeUtente = qEnvironmentVariable("LUMETRA_PROVA_CUPS_UTENTE", "ProvaCups");
    ScriviReport(s.amb.stato->NomeUtente, 200);
    // The program's own printer service, on the system's default printer.
    auto sistema = std::make_shared<StampanteSistema>();
    s.amb.stato->servizi.stampante = sistema;
    QCOMPARE(QPrinterInfo::defaultPrinterName(), attesa);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    f->mnuStampa->trigger();
    QCOMPARE(s.amb.messaggi->Testi(), QStringList({"Avvio la stampa?", "Stampa avviata"}));

    // The same table on the same paper, painted to a PDF file: the pages cups-pdf must give.
    std::unique_ptr<QPrinter> nativa = sistema->Predefinita();
    QVERIFY(nativa);
    nativa->setPageOrientation(QPageLayout::Landscape);
    const QPageLayout foglio = nativa->pageLayout();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(foglio);
    QTemporaryDir dir;
    pdf.setOutputFileName(dir.filePath("uguale.pdf"));
    const EsitoStampa e = StampaGriglia(pdf, *f->MSFlexGrid1, 2, 2);
    QVERIFY(e.riuscita);
    QCOMPARE(PaginePdf(dir.filePath("uguale.pdf")), e.pagine);
    QVERIFY(e.pagine >= 2);
    QFile out(esito);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::number(e.pagine) + ' ' + foglio.pageSize().key().toUtf8() + '\n');
}

QTEST_MAIN(TestStampa)
#include "tst_stampa.moc"
