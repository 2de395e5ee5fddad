#include "exercises/recognition/SchermoRiconoscimento.h"

#include "core/Pausa.h"
#include "core/Stato.h"
#include "exercises/recognition/ControlliRiconoscimento.h"
#include "feedback/Merlino.h"
#include "ui/AdattaTesto.h"
#include "ui/Colori.h"
#include "ui/Navigatore.h"
#include "ui/ProssimoPasso.h"
#include "ui/Salvataggio.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

const QString SchermoRiconoscimento::MsgNomeFile = QStringLiteral("Indica con quale nome salvare il file");
const QString SchermoRiconoscimento::MsgLettere = QStringLiteral("Devi indicarmi quali lettere utilizzare");
const QString SchermoRiconoscimento::MsgEsiste = QStringLiteral("Un file con questo nome esiste già");
const QString SchermoRiconoscimento::MsgSalvato = QStringLiteral("File salvato correttamente.");
const QString SchermoRiconoscimento::MsgProblemi = QStringLiteral("Problemi nel salvataggio del file.");
const QString SchermoRiconoscimento::MsgErroreFile = QStringLiteral("errore nel file");
const QString SchermoRiconoscimento::MsgMemoria =
    QStringLiteral("Non c'è abbastanza memoria per caricare questo esercizio.");

namespace {

const QString TitoloEsercizi = QStringLiteral("Esercizi per la lumetra");

} // namespace

SchermoRiconoscimento::SchermoRiconoscimento(StatoApplicazione& s, const VarianteRiconoscimento& variante)
    : Schermo(s, 9285, 7020), variante_(variante) {
    VistaRiconoscimento& vista = *this;
    motore_ = std::make_unique<MotoreRiconoscimento>(
        variante_,
        MotoreRiconoscimento::Ingressi{stato.ProfiloUtente, stato.EserciziEseguiti, stato.servizi.orologio},
        vista);
    // The menu bar first: it keeps the system's colours, not the design background below.
    CreaMenu();
    // Background of the design, until the profile's colour is taken below.
    ImpostaSfondo(Colori::DaBGR(0x00FFFF00));
    CreaControlli();
    PreparaLayout();
    CreaScelte();
    merlino_ = std::make_unique<::Merlino>(stato, this);
    merlino_->CaricaMerlino();
    ImpostaSfondo(Colori::DaBGR(stato.ProfiloUtente.ColoreSfondo));
    Command1->hide();
}

SchermoRiconoscimento::~SchermoRiconoscimento() = default;

// ---- Screen life -------------------------------------------------------------------------

void SchermoRiconoscimento::ControlliRidimensionati() {
    LiberaDalPersonaggio({Command1});
}

void SchermoRiconoscimento::Attiva() {
    OccupaSchermo();
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, Colori::DaBGR(stato.ProfiloUtente.ColoreFont));
    Label2->setPalette(p);
    mnuInterrompi->setVisible(false);
    merlino_->ImpostaMerlino();
    Label2->setFont(
        Opzioni::ConSpaziatura(Carattere(stato.ProfiloUtente.NomeFont, stato.ProfiloUtente.DimensioneFont),
                               stato.ProfiloUtente.Presentazione));
    motore_->AzzeraContatori();
    motore_->SospendiPerUscita(); // the timer off
    Timer1->setInterval(motore_->IntervalloTimer());
}

void SchermoRiconoscimento::Scarica() {
    motore_->Chiudi();
    Timer1->stop();
    prioritaCorsa_.reset();
    merlino_->ChiudiMerlino();
}

bool SchermoRiconoscimento::Esc() {
    QWidget* frame = FrameAperto();
    if (frame == Frame2)
        Command4_Click();
    else if (frame == Frame1)
        Command5_Click();
    return frame != nullptr;
}

QWidget* SchermoRiconoscimento::FrameAperto() const {
    if (ultimoFrame_ && ultimoFrame_->isVisible()) return ultimoFrame_;
    for (QGroupBox* f : {Frame2, Frame1})
        if (f->isVisible()) return f;
    return nullptr;
}

QWidget* SchermoRiconoscimento::PrimoControllo() const {
    return Command1->isVisible() ? Command1 : nullptr;
}

bool SchermoRiconoscimento::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(oggetto);
        QWidget* fuoco = QApplication::focusWidget();
        // A key event travels up from the focus widget to its parents: take it only once, at
        // the control it was meant for.
        if (w && w->window() == this && (w == fuoco || (!fuoco && w == this))) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            const QString testo = tasto->text();
            if (tasto->key() != Qt::Key_Tab && tasto->key() != Qt::Key_Backtab && !testo.isEmpty()) {
                // The press counts from the moment the window system saw it, not from when a
                // busy event loop came to deliver it.
                std::optional<double> premuto;
                if (auto orologio = stato.servizi.orologio)
                    premuto = orologio->SecondiEvento(tasto->timestamp());
                for (QChar c : testo)
                    KeyPress(c.unicode(), premuto);
            }
        }
    }
    return Schermo::eventFilter(oggetto, evento);
}

// ---- What the engine shows ---------------------------------------------------------------

// ---- The run -----------------------------------------------------------------------------

void SchermoRiconoscimento::PreparaEsercizio() {
    const QString istruzione = motore_->Istruzione();
    Command1->setText(istruzione);
    Command1->setAccessibleName(istruzione);
    // The measuring label keeps the size its last fitting reached.
    const QString misurato = u' ' + istruzione + u' ';
    LabelDimensionaFont->setText(misurato);
    // Fitted with the pupil's spacing, which grows with the size.
    const OpzioniPresentazione& spazi = stato.ProfiloUtente.Presentazione;
    QFont f = LabelDimensionaFont->font();
    f.setFamily(stato.ProfiloUtente.NomeFont);
    const int larghezza = Command1->width();
    while (QFontMetrics(Opzioni::ConSpaziatura(f, spazi)).horizontalAdvance(misurato) < larghezza &&
           f.pointSizeF() < 2048)
        f.setPointSizeF(f.pointSizeF() + 1);
    LabelDimensionaFont->setFont(Opzioni::ConSpaziatura(f, spazi));
    QFont fb = Command1->font();
    fb.setFamily(stato.ProfiloUtente.NomeFont);
    fb.setPointSizeF(f.pointSizeF());
    // Grown past the button's width the instruction takes two lines, which it must not pass.
    fb = AdattaTesto::Riduci(Opzioni::ConSpaziatura(fb, spazi), istruzione, Command1->AreaTesto().size(), 2);
    Command1->setFont(fb);
    merlino_->DiciIstruzione(motore_->IstruzioneDetta());
    Nascondi(Scelte);
    Command1->show();
    // Ready: Space or Enter starts the run (the first field instead while a frame is open).
    FuocoSulPrimo();
}

void SchermoRiconoscimento::Command1_Click() {
    if (motore_->fase() != MotoreRiconoscimento::Fase::Pronto) return;
    merlino_->FermaMerlino();
    Nascondi(Command1);
    motore_->IniziaAvvio();
    QPointer<SchermoRiconoscimento> vivo(this);
    if (auto orologio = stato.servizi.orologio) Pausa(2, *orologio);
    // The screen may have been left during the pause, or a new definition set.
    if (!vivo) return;
    motore_->Avvia();
}

void SchermoRiconoscimento::Timer1_Timer() {
    motore_->Tick();
}

void SchermoRiconoscimento::KeyPress(char16_t codice, std::optional<double> premuto) {
    motore_->Tasto(codice, premuto);
}

void SchermoRiconoscimento::mnuInterrompi_Click() {
    motore_->Interrompi();
}

void SchermoRiconoscimento::mnuRiavvia_Click() {
    motore_->Riavvia();
}

// Closed from the window system: "Esci", with its question and the runs saved on Yes.
void SchermoRiconoscimento::ChiusuraRichiesta() {
    mnuEsci_Click();
}

void SchermoRiconoscimento::mnuEsci_Click() {
    const bool eraAttivo = motore_->SospendiPerUscita();
    QPointer<SchermoRiconoscimento> vivo(this);
    const bool si = stato.servizi.messaggi &&
                    stato.servizi.messaggi->Domanda(this, stato.MessaggioUscita, TitoloEsercizi);
    if (!vivo) return;
    if (!si) {
        motore_->RiprendiDopoUscita(eraAttivo);
        return;
    }
    stato.navigatore().Mostra(Schermata::Menu);
    if (stato.ProfiloUtente.SalvaUtente) Salvataggio::SalvaReport(stato, this);
    close();
}

// ---- Definitions -------------------------------------------------------------------------

void SchermoRiconoscimento::Ripeti_Click() {
    NuovaDefinizione(ultimaCorsa_, ultimoNome_);
}
