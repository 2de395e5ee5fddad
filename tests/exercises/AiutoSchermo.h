#pragma once
// Driving a recognition screen through its widgets in a test.

#include "core/Cartelle.h"
#include "exercises/recognition/ControlliRiconoscimento.h"
#include "exercises/recognition/SchermoRiconoscimento.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

// Shows the screen and lets its activation run.
inline void Apri(QWidget& schermo) {
    schermo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&schermo));
    QCoreApplication::processEvents();
}

// Types a key where the keyboard sends it: the focused control of the screen, or the screen.
inline void Premi(QWidget& schermo, Qt::Key tasto, const QString& testo = {}) {
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != &schermo) w = &schermo;
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &giu);
    QApplication::sendEvent(w, &su);
}
inline void Spazio(QWidget& schermo) {
    Premi(schermo, Qt::Key_Space, QStringLiteral(" "));
}

// Clicks the start button and lets the two-second pause pass on the scripted clock.
inline void Avvia(SchermoRiconoscimento& s, Ambiente& amb) {
    amb.orologio->passoPerLettura = 0.5;
    s.Command1->click();
    amb.orologio->passoPerLettura = 0.0;
}

// Generates through the generation frame.
inline void Genera(SchermoRiconoscimento& s, const QString& primo, const QString& secondo, int decine) {
    s.mnuCasuale->trigger();
    s.Text1->setText(primo);
    s.Text2->setText(secondo);
    s.HScroll1->setValue(decine);
    s.Command2->click();
}

// Loads a file with the given content through the open dialog.
inline void Carica(SchermoRiconoscimento& s, Ambiente& amb, int tipo, const QString& nome,
                   const QByteArray& contenuto) {
    const QString percorso = Cartelle::CartellaEsercizi(tipo) + nome;
    ScriviFile(percorso, contenuto);
    amb.dialoghi->file.push_back(percorso);
    s.mnuApri->trigger();
}

// Saves through the authoring frame; returns the message shown.
inline QString Salva(SchermoRiconoscimento& s, Ambiente& amb, const QString& bersaglio,
                     const QString& stimoli, const QString& nome) {
    s.mnuCrea->trigger();
    s.Text3->setText(bersaglio);
    s.Text4->setPlainText(stimoli);
    s.Text5->setText(nome);
    const qsizetype prima = amb.messaggi->mostrati.size();
    s.Command3->click();
    if (amb.messaggi->mostrati.size() != prima + 1) return QStringLiteral("<nessun messaggio>");
    return amb.messaggi->mostrati.last().testo;
}

inline QByteArray Fixture(const QString& nome) {
    return LeggiFile(QStringLiteral(LUMETRA_TEST_SOURCE_DIR) + QStringLiteral("/fixtures/") + nome);
}
