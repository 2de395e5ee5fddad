#include "exercises/reading/Form3.h"

#include "core/Stato.h"
#include "core/Unita.h"
#include "ui/Colori.h"

#include <QGroupBox>
#include <QLabel>

// The text on the screen: the groups' labels laid out in lines, scrolled a line at a time, and
// the highlight on the group being read.

QLabel* Form3::NuovaEtichetta(int indice) {
    auto* l = new QLabel(riserva_);
    l->setObjectName(QStringLiteral("Label2_%1").arg(indice));
    l->setTextFormat(Qt::PlainText);
    l->setProperty("Tag", 0);
    l->hide();
    Label2.append(l);
    Posti.emplace_back();
    return l;
}

double Form3::LarghezzaFrame1() const {
    return Unita::UnitaDaPxX(Frame1->width());
}

double Form3::AltezzaFrame1() const {
    return Unita::UnitaDaPxY(Frame1->height());
}

void Form3::CentraLabel() {
    const ProfiloUtente& p = stato.ProfiloUtente;
    Lettura::ColoreSfondoDi(Frame1, Colori::DaBGR(p.ColoreSfondo));
    Shape1->hide();
    Shape1->setBorderColor(Colori::DaBGR(p.ColoreRettangolo));
    Shape1->setBorderWidth(p.SpessoreRettangolo);
    RigheScorse = 0;

    const QFont font = Opzioni::ConSpaziatura(Lettura::FontProfilo(p), p.Presentazione);
    const QColor colore = Colori::DaBGR(p.ColoreFont);
    for (QLabel* l : std::as_const(Label2)) {
        l->hide();
        l->setFrameShape(QFrame::NoFrame);
        l->setAutoFillBackground(false);
        l->clear();
        l->setFont(font);
        Lettura::ColoreTesto(l, colore);
    }
    const int ultimo = Testo.UltimoGruppo;
    for (int i = 0; i <= ultimo && i < Label2.size(); ++i) {
        QLabel* l = Label2[i];
        l->setText(Lettura::Didascalia(Testo.Gruppi[i], p.TipoCarattere));
        l->adjustSize();
        Posti[i].width = Unita::UnitaDaPxX(l->width());
        Posti[i].height = Unita::UnitaDaPxY(l->height());
    }
    Lettura::Impagina(Posti, ultimo, LarghezzaFrame1());
    // Every label is put in its place; only the lines that fall inside the area are shown, the
    // others would be cut off whole. A long text then costs no more to show than a short one.
    for (int i = 0; i < Label2.size(); ++i)
        ApplicaPosto(i);
    Shape1->raise();

    Frame1->show();
    Frame1->raise();
    if (Frame2->isVisible())
        Frame2->raise();
    else
        Frame1->setFocus();
}

bool Form3::InVista(int i) const {
    const Lettura::Etichetta& e = Posti[i];
    return Lettura::Mostrata(e, RigheScorse) &&
           (Lettura::TopMostrato(e, RigheScorse) < AltezzaFrame1() || e.riga == RigaInLettura());
}

int Form3::RigaInLettura() const {
    const int i = motore_.GruppoCorrente();
    return motore_.InCorso() && i >= 0 && i < static_cast<int>(Posti.size()) ? Posti[i].riga : -1;
}

void Form3::ApplicaPosto(int i) {
    QLabel* l = Label2[i];
    const Lettura::Etichetta& e = Posti[i];
    l->setProperty("Tag", e.riga);
    l->move(static_cast<int>(std::lround(Unita::PxDaUnitaX(e.left))),
            static_cast<int>(std::lround(Unita::PxDaUnitaY(Lettura::TopMostrato(e, RigheScorse)))));
    const bool inVista = InVista(i);
    QWidget* posto = inVista ? static_cast<QWidget*>(Frame1) : riserva_;
    if (l->parentWidget() != posto) {
        l->setParent(posto);
        // Under the highlight, whose border stands around the label.
        if (inVista) l->stackUnder(Shape1);
    }
    l->setVisible(inVista);
}

void Form3::RiposizionaEtichette() {
    if (!Lettura::Scorri(Posti, motore_.GruppoCorrente(), RigheScorse, AltezzaFrame1(),
                         GeometriaShape1.height()))
        return;
    // Only what moves is moved: the line that scrolled away is hidden, the lines in the area
    // move up and the one that comes into view is shown; the rest of the text stays as it is.
    const int ultimo = std::min<int>(Testo.UltimoGruppo, static_cast<int>(Posti.size()) - 1);
    for (int i = Lettura::PrimaDellaRiga(Posti, ultimo, RigheScorse - 1); i <= ultimo; ++i) {
        const bool eraMostrata = Label2[i]->isVisible();
        ApplicaPosto(i);
        if (!eraMostrata && !Label2[i]->isVisible() && Posti[i].riga >= RigheScorse) break;
    }
}

void Form3::PosizionaEvidenziatura() {
    const int i = motore_.GruppoCorrente();
    if (i < 0 || i >= static_cast<int>(Posti.size())) return;
    if (!Label2[i]->isVisible()) ApplicaPosto(i);
    GeometriaShape1 = Lettura::Evidenziatura(Posti[i], RigheScorse, Shape1->BorderWidth());
    Shape1->setGeometry(Unita::RettangoloPx(GeometriaShape1.x(), GeometriaShape1.y(), GeometriaShape1.width(),
                                            GeometriaShape1.height()));
}
