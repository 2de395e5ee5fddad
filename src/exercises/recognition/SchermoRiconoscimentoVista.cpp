#include "exercises/recognition/SchermoRiconoscimento.h"

#include "core/Unita.h"
#include "exercises/recognition/ControlliRiconoscimento.h"
#include "feedback/Merlino.h"
#include "feedback/ModuloColoriSuoni.h"
#include "ui/ProssimoPasso.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>

// What the engine asks of the recognition screen: the stimulus, the icons, the status line,
// the timer on its schedule and the moment each change reaches the screen.

void SchermoRiconoscimento::MostraStimolo(const QString& testo) {
    Label2->setText(testo);
    Label2->adjustSize();
    // A screen reader reads the stimulus shown; in the blank phase it says that none is.
    const QString nome = testo.trimmed().isEmpty() ? QStringLiteral("nessuno stimolo") : QString();
    if (Label2->accessibleName() != nome) Label2->setAccessibleName(nome);
}

void SchermoRiconoscimento::CentraLabel() {
    Label2->adjustSize();
    const QWidget* area = Area();
    const Angolo a =
        PosizioneCentrata(Unita::UnitaDaPxX(area->width()), Unita::UnitaDaPxY(area->height()),
                          Unita::UnitaDaPxX(Label2->width()), Unita::UnitaDaPxY(Label2->height()));
    Label2->move(static_cast<int>(std::lround(Unita::PxDaUnitaX(a.left))),
                 static_cast<int>(std::lround(Unita::PxDaUnitaY(a.top))));
}

void SchermoRiconoscimento::MostraIcona(bool giusta) {
    ComandoIconaSi->setVisible(giusta);
    ComandoIconaNo->setVisible(!giusta);
    iconaCambiata_ = true;
}

void SchermoRiconoscimento::Presenta() {
    // Only what changed is painted: where the stimulus was, where it is, and the icon.
    QRegion area(stimoloDisegnato_);
    area += Label2->geometry();
    if (iconaCambiata_) area += ComandoIconaSi->geometry() | ComandoIconaNo->geometry();
    stimoloDisegnato_ = Label2->geometry();
    iconaCambiata_ = false;
    qint64 istante;
    {
        Presentazione::PrioritaAlta priorita; // the server's answer wakes this thread at once
        if (scadenzaNs_) Presentazione::AttendiFino(scadenzaNs_);
        scadenzaNs_ = 0;
        istante = Presentazione::DipingiOra(Area(), area);
    }
    emit StimoloSulloSchermo(motore_->TestoStimolo, istante);
}

void SchermoRiconoscimento::MostraBarra(const QString& barra, const QString& punti) {
    Label1->setText(barra);
    EtichettaPunti->setText(punti);
    EtichettaPunti->setAccessibleName(QStringLiteral("Punti: ") + punti);
}

void SchermoRiconoscimento::AllaScadenza() {
    ++ticksDallOrigine_;
    const qint64 dovuto = origineNs_ + ticksDallOrigine_ * Timer1->interval() * qint64(1'000'000);
    const qint64 corsa = origineNs_;
    {
        Presentazione::PrioritaAlta priorita;
        Presentazione::AttendiFino(dovuto - MargineTastiNs);
    }
    // Keys typed while this tick waited are scored against the stimulus the pupil still sees.
    QPointer<SchermoRiconoscimento> vivo(this);
    QCoreApplication::processEvents();
    // Meanwhile the presentation may have been stopped, paused, restarted or the screen left.
    if (!vivo || !Timer1->isActive() || origineNs_ != corsa) return;
    // The change is prepared now and drawn at its time by Presenta.
    scadenzaNs_ = dovuto;
    Timer1_Timer();
    scadenzaNs_ = 0;
}

void SchermoRiconoscimento::ImpostaTimer(bool attivo) {
    if (attivo) {
        // Timer1 keeps its own schedule from this start (no drift); the ticks are due a little
        // after its firings.
        Timer1->start();
        origineNs_ = Presentazione::OraNs() + AnticipoTimerNs;
        ticksDallOrigine_ = 0;
        // While the presentation runs, the timer and the keys wake this thread at once.
        if (!prioritaCorsa_) prioritaCorsa_ = std::make_unique<Presentazione::PrioritaPresentazione>();
    } else {
        Timer1->stop();
        // Given back once the event loop runs again: the end of the run still draws its change.
        QTimer::singleShot(0, this, [this] {
            if (!Timer1->isActive()) prioritaCorsa_.reset();
        });
    }
}

void SchermoRiconoscimento::MostraInterrompi(bool visibile) {
    mnuInterrompi->setVisible(visibile);
}

void SchermoRiconoscimento::MostraRiavvia(bool visibile) {
    mnuRiavvia->setVisible(visibile);
}

void SchermoRiconoscimento::SuonaRisposta(bool giusta) {
    if (giusta)
        SuonoSi(stato);
    else
        SuonoNo(stato);
}

void SchermoRiconoscimento::Complimenti() {
    merlino_->FaiComplimenti();
    // Kept apart from the engine, which a failed load later leaves without stimuli.
    ultimaCorsa_ = DefinizioneLetta{motore_->Bersaglio, {}};
    for (int i = 1; i <= motore_->NumeroStimoli; ++i)
        ultimaCorsa_.Stimoli.append(motore_->Stimoli[static_cast<size_t>(i)]);
    ultimoNome_ = motore_->NomeEsercizio;
    // The run is over: what can come next is in sight, beneath any frame open now.
    Scelte->Mostra(BottoneRipeti, true);
    for (QGroupBox* frame : {Frame1, Frame2})
        if (frame->isVisible()) frame->raise();
}
