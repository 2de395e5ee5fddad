// Every screen on scaled displays: at scale 1, 1.25, 1.5 and 2 and on desktops from 1024x768
// to 1920x1080, no caption of a label, button, check box or radio button is cut by its control
// or runs past it. Each display is a run of this program of its own (the headless platform
// reads its display from a file when it starts), started by the test for each row.

#include "app/FormAvvio.h"
#include "app/FormInfo.h"
#include "app/FormMenu.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "records/Report.h"
#include "report/FormReport.h"
#include "settings/FormConfigura.h"
#include "support/TestSupport.h"
#include "ui/AdattaTesto.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QtTest>
#include <cstdio>
#include <functional>

namespace {

bool Visibile(const QWidget* w) {
    return w->isVisibleTo(w->window()) && w->width() > 0 && w->height() > 0;
}

QString Descrivi(const QWidget* w, const QString& testo) {
    return QStringLiteral("%1 %2 \"%3\" %4x%5 (font %6 %7pt)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), testo)
        .arg(w->width())
        .arg(w->height())
        .arg(w->font().family())
        .arg(w->font().pointSizeF());
}

QString SenzaMnemonico(QString testo) {
    return testo.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
}

int controllati = 0;

// The captions of the screen's visible controls that do not fit their controls.
QStringList Tagliati(QWidget* schermo) {
    QStringList tagliati;
    for (QLabel* l : schermo->findChildren<QLabel*>()) {
        if (!Visibile(l) || l->text().trimmed().isEmpty() || Qt::mightBeRichText(l->text())) continue;
        const QSize spazio = l->contentsRect().size() - QSize(2 * l->margin(), 2 * l->margin());
        // A label that does not wrap has one line; one that wraps as many as its height holds.
        const int righe = l->wordWrap() ? 1000 : 1;
        ++controllati;
        if (!AdattaTesto::Entra(l->font(), l->text(), spazio, righe)) tagliati << Descrivi(l, l->text());
    }
    for (QAbstractButton* b : schermo->findChildren<QAbstractButton*>()) {
        const QString testo = SenzaMnemonico(b->text());
        if (!Visibile(b) || testo.trimmed().isEmpty()) continue;
        QSize spazio;
        int righe = 1;
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            // The indicator and its gap come before the text.
            QStyleOptionButton o;
            o.initFrom(b);
            const QStyle::SubElement e =
                qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
            spazio = b->style()->subElementRect(e, &o, b).size();
        } else if (qobject_cast<QPushButton*>(b)) {
            spazio = AdattaTesto::SpazioPulsante(b);
            // The menu's captions take one line; the instruction to start a run two.
            if (qstrcmp(b->metaObject()->className(), "PulsanteIstruzione") == 0) righe = 2;
        } else {
            continue;
        }
        ++controllati;
        if (!AdattaTesto::Entra(b->font(), testo, spazio, righe)) tagliati << Descrivi(b, testo);
    }
    return tagliati;
}

template <typename T>
QStringList Controlla(StatoApplicazione& stato, const char* nome,
                      const std::function<void(T&)>& prepara = {}) {
    auto* s = new T(stato);
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    s->show();
    // The activation and the screens' own fitting run from the event loop.
    QTest::qWait(60);
    if (prepara) {
        prepara(*s);
        QTest::qWait(60);
    }
    QStringList tagliati;
    for (const QString& t : Tagliati(s))
        tagliati << QString::fromLatin1(nome) + QStringLiteral(": ") + t;
    delete s;
    return tagliati;
}

// In the run for one display: every screen, and the frames and pages that cover one.
int ControllaOgniSchermo() {
    Ambiente amb;
    amb.CreaAlbero();
    StatoApplicazione& stato = *amb.stato;
    stato.ProfiloUtente.SalvaUtente = true;
    stato.ProfiloUtente.NomeFont = qEnvironmentVariable("LUMETRA_SCHERMO_FONT", QStringLiteral("arial"));
    ScriviFile(Report::PercorsoReport(stato.NomeUtente),
               "22/12/2026 10:01:00\r\nes1.es1\r\n3\r\nArial 24\r\n20\r\n1\r\n19\r\nno\r\n");
    QStringList tagliati;
    tagliati << Controlla<FormAvvio>(stato, "FormAvvio");
    tagliati << Controlla<FormMenu>(stato, "FormMenu");
    tagliati << Controlla<FormInfo>(stato, "FormInfo");
    tagliati << Controlla<FormReport>(stato, "FormReport");
    tagliati << Controlla<Form2>(stato, "Form2");
    tagliati << Controlla<Form3>(stato, "Form3");
    tagliati << Controlla<Form1>(stato, "Form1");
    tagliati << Controlla<Form1>(stato, "Form1 generazione", [](Form1& f) { f.BottoneGenera->click(); });
    tagliati << Controlla<Form1>(stato, "Form1 creazione", [](Form1& f) { f.BottoneCrea->click(); });
    tagliati << Controlla<Form3>(stato, "Form3 creazione", [](Form3& f) { f.BottoneCrea->click(); });
    for (int pagina = 0; pagina < 6; ++pagina)
        tagliati << Controlla<FormConfigura>(stato, "FormConfigura", [pagina](FormConfigura& f) {
            if (auto* schede = f.findChild<QTabWidget*>(); schede && pagina < schede->count())
                schede->setCurrentIndex(pagina);
        });
    tagliati.removeDuplicates();
    for (const QString& t : tagliati)
        std::printf("TAGLIATO %s\n", qPrintable(t));
    std::printf("CONTROLLATI %d\n", controllati);
    return tagliati.isEmpty() ? 0 : 1;
}

} // namespace

class TestSchermiScalati : public QObject {
    Q_OBJECT
private slots:
    void testiNeiLoroControlli_data();
    void testiNeiLoroControlli();
};

void TestSchermiScalati::testiNeiLoroControlli_data() {
    // Desktops in logical pixels (what the screens are laid out on): each is shown on a display
    // of that size times the scale, as a laptop at 125-200 % or Windows' display scaling has.
    QTest::addColumn<QString>("scala");
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QString>("font");
    // The pupil's face as the profile names it, and a wider face standing in for it (as a
    // system without the family gives, Wine's for one).
    for (const char* font : {"arial", "DejaVu Sans"})
        for (const char* scala : {"1", "1.25", "1.5", "2"})
            for (const QSize d : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
                QTest::addRow("%s, scala %s, %dx%d", font, scala, d.width(), d.height())
                    << QString::fromLatin1(scala) << d << QString::fromLatin1(font);
}

void TestSchermiScalati::testiNeiLoroControlli() {
    QFETCH(QString, scala);
    QFETCH(QSize, desktop);
    QFETCH(QString, font);
    QTemporaryDir cartella;
    const double fattore = scala.toDouble();
    QFile f(cartella.filePath(QStringLiteral("schermo.json")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral(R"({"screens":[{"name":"prova","x":0,"y":0,"width":%1,"height":%2,)"
                           R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                .arg(qRound(desktop.width() * fattore))
                .arg(qRound(desktop.height() * fattore))
                .toUtf8());
    f.close();
    QProcess figlio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A relative path: the platform argument's colons would split a Windows drive letter.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=schermo.json"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scala);
    env.insert(QStringLiteral("LUMETRA_SCHERMO_SCALATO"), QStringLiteral("1"));
    env.insert(QStringLiteral("LUMETRA_SCHERMO_FONT"), font);
    figlio.setProcessEnvironment(env);
    figlio.setWorkingDirectory(cartella.path());
    figlio.setProcessChannelMode(QProcess::MergedChannels);
    figlio.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(figlio.waitForFinished(120000));
    const QString uscita = QString::fromUtf8(figlio.readAll());
    QStringList tagliati;
    int controllati = 0;
    for (const QString& riga : uscita.split(u'\n')) {
        if (riga.startsWith(QLatin1String("TAGLIATO "))) tagliati << riga.mid(9);
        if (riga.startsWith(QLatin1String("CONTROLLATI "))) controllati = riga.mid(12).toInt();
    }
    // The screens were there to be looked at (a run that found no control proves nothing).
    QVERIFY2(controllati > 50, qPrintable(uscita.right(2000)));
    QVERIFY2(figlio.exitStatus() == QProcess::NormalExit, qPrintable(uscita.right(2000)));
    QVERIFY2(tagliati.isEmpty() && figlio.exitCode() == 0,
             qPrintable(tagliati.isEmpty() ? uscita.right(2000) : tagliati.join(u'\n')));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("LUMETRA_SCHERMO_SCALATO")) {
        QApplication app(argc, argv);
        return ControllaOgniSchermo();
    }
    QApplication app(argc, argv);
    TestSchermiScalati prove;
    return QTest::qExec(&prove, argc, argv);
}

#include "tst_schermi_scalati.moc"
