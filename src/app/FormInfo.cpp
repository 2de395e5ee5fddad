/*
 * Composes the credit texts and shows them in a window with three labels and one button. The
 * labels are created empty and filled by Attiva from the functions in Crediti, which FormAvvio
 * calls too. The button, Esc and a close request all lead to Command1_Click, which closes the
 * window only if the navigator reports that it has shown the menu.
 */
#include "app/FormInfo.h"

#include "core/Cartelle.h"
#include "core/Stato.h"
#include "ui/Colori.h"
#include "ui/Navigatore.h"
#include "ui/clsResize.h"

#include <QLabel>
#include <QPushButton>

namespace Crediti {

namespace {
const char* const Autore = "Progetto Lumetra";
const char* const Editore = "Lumetra";
const char* const Posta = "info@lumetra.it";
} // namespace

QString PrimoCredito() {
    return QString::fromUtf8(Autore) + QStringLiteral("  \n") + QString::fromUtf8(Posta);
}

QString SecondoCredito() {
    return QString::fromUtf8(Editore) + QStringLiteral("  \nwww.") +
           QString::fromUtf8(Cartelle::SitoProduttore) + u'\n' + QString::fromUtf8(Posta);
}

// Holds nothing but two line breaks, so the trimmed text is empty and FormInfo::Attiva hides the
// third label.
QString AvvisoUso() {
    return QStringLiteral("\n\n");
}

} // namespace Crediti

namespace {

QLabel* Etichetta(QWidget* area, const char* nome) {
    auto* l = new QLabel(area);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    l->setFont(f);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

FormInfo::FormInfo(StatoApplicazione& s) : Schermo(s, 8535, 6420) {
    setObjectName(QStringLiteral("FormInfo"));
    setWindowTitle(QStringLiteral("Informazioni"));
    Label1 = Etichetta(Area(), "Label1");
    PosizionaControllo(Label1, 480, 480, 7575, 1080);
    Label2 = Etichetta(Area(), "Label2");
    PosizionaControllo(Label2, 480, 1800, 7575, 1320);
    Label3 = Etichetta(Area(), "Label3");
    PosizionaControllo(Label3, 480, 3360, 7575, 1200);
    Command1 = new QPushButton(QStringLiteral("Chiudi"), Area());
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(Command1->text());
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    Command1->setFont(f);
    // Centred in design units: 3180 + 2175 + 3180 gives the window's width of 8535.
    PosizionaControllo(Command1, 3180, 5160, 2175, 735);
    connect(Command1, &QPushButton::clicked, this, &FormInfo::Command1_Click);

    // The design colour, shared by the labels (which draw no background of their own).
    ImpostaSfondo(Colori::DaBGR(0xC0FFFF));
    PreparaLayout();
}

void FormInfo::Attiva() {
    OccupaSchermo();
    Label1->setText(Crediti::PrimoCredito());
    Label1->setAccessibleName(Label1->text());
    Label2->setText(Crediti::SecondoCredito());
    Label2->setAccessibleName(Label2->text());
    Label3->setText(Crediti::AvvisoUso());
    // A notice of blank lines shows nothing: no empty label for a screen reader to stop on.
    Label3->setVisible(!Label3->text().trimmed().isEmpty());
}

// Returns true even when the menu could not be shown, so the key counts as handled in either case.
bool FormInfo::Esc() {
    Command1_Click();
    return true;
}

QWidget* FormInfo::PrimoControllo() const {
    return Command1;
}

// Closed from the window system: back to the menu, as "Chiudi".
void FormInfo::ChiusuraRichiesta() {
    Command1_Click();
}

void FormInfo::Command1_Click() {
    if (stato.navigatore().Mostra(Schermata::Menu)) close();
}
