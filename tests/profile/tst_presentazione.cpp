// Presentation for pupils with dyslexia, from the "Fonts e Colori" tab to what the pupil reads:
// the one-click faces and page colours, and the letter and word spacing of the stimulus, the
// reading groups and the instructions, kept for the pupil across the files of the profile.
#include "core/Cartelle.h"
#include "exercises/AiutoSchermo.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "settings/FormConfigura.h"
#include "support/SchermiDiProva.h"
#include "support/TestSupport.h"
#include "ui/Colori.h"

#include <QAction>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

namespace {

// What the pupil is shown with one setting of the spacings.
struct Misure {
    int anteprima = 0;       // the tab's preview
    int stimolo = 0;         // the letter "m" of a letter exercise
    QList<int> gruppi;       // the reading groups " il gatto ", " mangia "
    int puntiIstruzione = 0; // the fitted size of the letter exercise's instruction
    double spazioLettereIstruzione = 0;
    QString facciaStimolo, facciaLettura;
    QColor paginaLettura;
};

// A fresh tree; on the settings screen the OpenDyslexic and cream presets and the spacings
// are chosen and the screen is left through "&Menu"; the profile is then read back from its
// files, and the letter and reading screens are opened with it.
Misure Misura(int lettere, int parole) {
    Misure m;
    Ambiente amb;
    amb.CreaAlbero();
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    {
        auto conf = ApriSchermo<FormConfigura>(*amb.stato);
        conf->TabStrip1->setCurrentIndex(1);
        conf->CommandCarattere[0]->click();
        conf->CommandColorePagina[0]->click();
        conf->HScrollLettere->setValue(lettere);
        conf->HScrollParole->setValue(parole);
        m.anteprima = conf->LabelFontSelezionato->width();
        conf->mnuEsci->trigger();
        QCoreApplication::processEvents();
    }
    [&] { QCOMPARE(menu, 1); }();
    amb.stato->ProfiloUtente = ProfiloUtente{};
    amb.stato->CaricaProfilo();

    {
        Form1 f(*amb.stato);
        Apri(f);
        DefinizioneLetta d;
        d.Bersaglio = QStringLiteral("m");
        d.Stimoli = QStringList{QStringLiteral("m")};
        f.Motore().ImpostaDefinizione(d, QStringLiteral("prova"));
        f.PreparaEsercizio();
        m.puntiIstruzione = f.Command1->font().pointSize();
        m.spazioLettereIstruzione = f.Command1->font().letterSpacing();
        Avvia(f, amb);
        f.Timer1_Timer();
        [&] { QCOMPARE(f.Label2->text(), QString("m")); }();
        m.stimolo = f.Label2->width();
        m.facciaStimolo = QFontInfo(f.Label2->font()).family();
        f.close();
    }
    {
        Form3 f(*amb.stato);
        f.show();
        QCoreApplication::processEvents();
        const QString p = Cartelle::CartellaEsercizi(3) + "prova.es3";
        ScriviFile(p, "il gatto#mangia\r\n");
        amb.dialoghi->file.push_back(p);
        f.mnuApri->trigger();
        amb.orologio->passoPerLettura = 0.25;
        f.Command1->click();
        amb.orologio->passoPerLettura = 0;
        for (int i = 0; i < 2; ++i)
            m.gruppi << f.Label2[i]->width();
        m.facciaLettura = QFontInfo(f.Label2[0]->font()).family();
        m.paginaLettura = f.Frame1->palette().color(QPalette::Window);
        f.close();
    }
    return m;
}

} // namespace

class TestPresentazione : public QObject {
    Q_OBJECT
private slots:
    void presetESpaziatura_finoAStimoloELettura();
    void presetCarattere_tieneLaDimensione();
    void dialogoFont_apreSulCarattereAttuale();
};

void TestPresentazione::presetESpaziatura_finoAStimoloELettura() {
    const Misure normale = Misura(0, 0);
    const Misure lettere = Misura(30, 0);
    const Misure parole = Misura(0, 100);
    // The preset face is the one drawn (the package is installed), on the preset page colour.
    QCOMPARE(normale.facciaStimolo, QString("OpenDyslexic"));
    QCOMPARE(normale.facciaLettura, QString("OpenDyslexic"));
    QCOMPARE(normale.paginaLettura, QColor(253, 246, 227));
    // Letter spacing widens a single letter, each group and the preview; the instruction is
    // fitted with it, so it is drawn smaller to stay inside its button.
    QVERIFY(lettere.anteprima > normale.anteprima);
    QVERIFY(lettere.stimolo > normale.stimolo);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(lettere.gruppi[i] > normale.gruppi[i], qPrintable(QString::number(i)));
    QVERIFY(lettere.spazioLettereIstruzione > 0);
    QCOMPARE(normale.spazioLettereIstruzione, 0.0);
    QVERIFY(lettere.puntiIstruzione < normale.puntiIstruzione);
    // Word spacing widens only what holds a blank between words: " il gatto " (its edges'
    // blanks too), and " mangia " by its two edge blanks; not the single letter.
    QCOMPARE(parole.stimolo, normale.stimolo);
    QVERIFY(parole.gruppi[0] - normale.gruppi[0] > parole.gruppi[1] - normale.gruppi[1]);
    QVERIFY(parole.gruppi[1] > normale.gruppi[1]);
}

void TestPresentazione::presetCarattere_tieneLaDimensione() {
    Ambiente amb;
    amb.stato->ProfiloUtente.DimensioneFont = 48;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->TabStrip1->setCurrentIndex(1);
    const ProfiloUtente& p = amb.stato->ProfiloUtente;
    for (int i = 0; i < 3; ++i) {
        f->CommandCarattere[i]->click();
        QCOMPARE(p.NomeFont, FormConfigura::CaratteriLettura[i]);
        QCOMPARE(p.DimensioneFont, int16_t(48));
        QCOMPARE(QFontInfo(f->LabelFontSelezionato->font()).family(), FormConfigura::CaratteriLettura[i]);
        QCOMPARE(f->LabelFontSelezionato->text(), "  " + FormConfigura::CaratteriLettura[i] + " 48  ");
    }
    for (int i = 0; i < 4; ++i) {
        f->CommandColorePagina[i]->click();
        QCOMPARE(Colori::DaBGR(p.ColoreSfondo), FormConfigura::ColoriPagina[i].colore);
        QCOMPARE(f->FrameFonts->palette().color(QPalette::Window), FormConfigura::ColoriPagina[i].colore);
    }
    f->HScrollParole->setValue(50);
    QCOMPARE(f->LabelSpaziaturaParole->text(), QString("Spaziatura parole: +50 %"));
    QCOMPARE(f->LabelSpaziaturaLettere->text(), QString("Spaziatura lettere: normale"));
    QCOMPARE(p.Presentazione.SpaziaturaParole, int16_t(50));
    f->close();
}

void TestPresentazione::dialogoFont_apreSulCarattereAttuale() {
    // Both font pickers open on the font now set: the stimuli's at their size, the balloon's.
    Ambiente amb;
    amb.stato->ProfiloUtente.NomeFont = "OpenDyslexic";
    amb.stato->ProfiloUtente.NomeFontFumetto = "Comic Neue";
    amb.stato->ProfiloUtente.DimensioneFontFumetto = 18;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->Command3->click();
    f->CommandFontFumetto->click();
    QCOMPARE(amb.dialoghi->fontIniziali.size(), 2);
    QCOMPARE(QFontInfo(amb.dialoghi->fontIniziali[0]).family(), QString("OpenDyslexic"));
    QCOMPARE(amb.dialoghi->fontIniziali[0].pointSize(), 36);
    QCOMPARE(QFontInfo(amb.dialoghi->fontIniziali[1]).family(), QString("Comic Neue"));
    QCOMPARE(amb.dialoghi->fontIniziali[1].pointSize(), 18);
    f->close();
}

QTEST_MAIN(TestPresentazione)
#include "tst_presentazione.moc"
