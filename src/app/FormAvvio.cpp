#include "app/FormAvvio.h"

#include "app/Navigatore.h"
#include "app/Stato.h"
#include "app/Titolo.h"
#include "ui/Colori.h"
#include "ui/clsResize.h"

#include <QLabel>
#include <QPushButton>

FormAvvio::FormAvvio(StatoApplicazione& s) : Schermo(s, 9600, 7200) {
    setObjectName(QStringLiteral("FormAvvio"));
    setWindowTitle(TitoloEsercizi());
    Label1 = new QLabel(TitoloEsercizi(), Area());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Comic Sans MS"), 36, QFont::Bold);
    Label1->setFont(f);
    PosizionaControllo(Label1, 600, 1800, 8400, 1500);
    Command1 = new QPushButton(QStringLiteral("Avvio"), Area());
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Avvio"));
    PosizionaControllo(Command1, 3600, 5000, 2400, 800);
    connect(Command1, &QPushButton::clicked, this, &FormAvvio::Command1_Click);

    ImpostaSfondo(Colori::DaBGR(stato.ProfiloUtente.ColoreSfondo));
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, Colori::DaBGR(stato.ProfiloUtente.ColoreFont));
    Label1->setPalette(p);
    PreparaLayout();
}

void FormAvvio::Attiva() {
    OccupaSchermo();
    stato.EserciziEseguiti.NumeroEsercizi = 0;
}

void FormAvvio::Command1_Click() {
    stato.navigatore().Mostra(Schermata::Menu);
    close();
}
