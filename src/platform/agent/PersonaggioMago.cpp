/*
 * Runs a character's requests one at a time, driving a window for gestures and movement, a voice
 * for speech and a balloon for the words. Public calls append to coda_; Prossima takes the front
 * request, Esegui starts it, and Fatto ends it and schedules the next. Each start and each
 * interruption raises generazione_, so a completion belonging to an earlier request is recognised
 * and dropped. visibile_ records whether the character is meant to be shown, which can differ from
 * whether its window is mapped, as when it is parked outside the displays.
 */
#include "platform/agent/PersonaggioMago.h"

#include "platform/agent/FinestraMago.h"
#include "platform/agent/FumettoMago.h"
#include "platform/speech/Voce.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// How long the balloon stays after the last word.
constexpr int FumettoDopoMs = 900;

} // namespace

PersonaggioMago::PersonaggioMago()
    : finestra_(std::make_unique<FinestraMago>()), fumetto_(std::make_unique<FumettoMago>()),
      voce_(new Voce(this)), vivaFinestra_(finestra_.get()), vivoFumetto_(fumetto_.get()) {
    font_ = QFont(QStringLiteral("Arial"), 14);
    fumetto_->setFont(font_);
    chiudiFumetto_.setSingleShot(true);
    connect(&chiudiFumetto_, &QTimer::timeout, fumetto_.get(), &QWidget::hide);
    // The balloon follows the character while it moves, but is left alone while hidden;
    // MostraFumetto places it before showing it.
    connect(finestra_.get(), &FinestraMago::Spostata, this, [this] {
        if (fumetto_->isVisible()) fumetto_->Affianca(finestra_->Rettangolo());
    });
    // Speech progress goes straight from the voice to the balloon, outside the request queue.
    connect(voce_, &Voce::Avanzato, fumetto_.get(), &FumettoMago::setDetto);
}

PersonaggioMago::~PersonaggioMago() {
    // Drawn inside a screen that was destroyed first, the character went with it.
    if (!vivaFinestra_ || !vivoFumetto_) {
        // The QPointer is null once the widget is destroyed, so the unique_ptr must give up its
        // stale pointer or it would delete the widget a second time. Interrompi is skipped on this
        // path because it uses finestra_.
        if (!vivaFinestra_) (void)finestra_.release();
        if (!vivoFumetto_) (void)fumetto_.release();
        voce_->Ferma();
        return;
    }
    Interrompi();
}

bool PersonaggioMago::Animazione(const QString& nome) {
    return nome.compare(QLatin1String("Congratulate"), Qt::CaseInsensitive) == 0 ||
           nome.compare(QLatin1String("Congratulate_2"), Qt::CaseInsensitive) == 0;
}

void PersonaggioMago::setBalloonStyle(int stile) {
    stile_ = stile;
    // Clearing the bit hides the balloon at once; setting it takes effect at the next speech, when
    // MostraFumetto reads the style.
    if (!(stile_ & FumettoAcceso)) fumetto_->hide();
}

void PersonaggioMago::setBalloonFontName(const QString& nome) {
    font_.setFamily(nome);
    fumetto_->setFont(font_);
}

void PersonaggioMago::setBalloonFontSize(int punti) {
    // Sizes of zero or less leave the font as it was, and larger ones stop at 200 points.
    if (punti > 0) font_.setPointSize(std::min(punti, 200));
    fumetto_->setFont(font_);
}

void PersonaggioMago::Speak(const QString& testo) {
    Accoda({Parla, testo, {}});
}
void PersonaggioMago::Play(const QString& animazione) {
    Accoda({Anima, animazione, {}});
}
void PersonaggioMago::Show() {
    Accoda({Mostra, {}, {}});
}
void PersonaggioMago::Hide() {
    Accoda({Nascondi, {}, {}});
}
void PersonaggioMago::MoveTo(int x, int y) {
    Accoda({Sposta, {}, QPoint(x, y)});
}

void PersonaggioMago::Accoda(Richiesta r) {
    coda_.push_back(std::move(r));
    // Carried out from the event loop, so the caller always gets control back first.
    if (corrente_ == Nessuna && coda_.size() == 1)
        QMetaObject::invokeMethod(this, &PersonaggioMago::Prossima, Qt::QueuedConnection);
}

void PersonaggioMago::Prossima() {
    // More than one call can be pending, for example after Stop and a new request, so a call that
    // finds a request running or nothing queued does nothing.
    if (corrente_ != Nessuna || coda_.empty()) return;
    // Copied out, because pop_front destroys the element while Esegui still needs it.
    const Richiesta r = coda_.front();
    coda_.pop_front();
    Esegui(r);
}

void PersonaggioMago::Fatto(int generazione) {
    // If a request started as generation 5 and Stop has since raised the counter to 6, its late
    // Fatto(5) ends here and cannot finish the wrong request.
    if (generazione != generazione_) return;
    // Cleared before the signal, so that a slot on Concluso sees the character idle and may queue
    // a new request.
    corrente_ = Nessuna;
    emit Concluso();
    if (!coda_.empty()) QMetaObject::invokeMethod(this, &PersonaggioMago::Prossima, Qt::QueuedConnection);
}

void PersonaggioMago::Esegui(const Richiesta& r) {
    // Set together with corrente_ before any work starts, since some cases below call fine() at
    // once.
    const int g = ++generazione_;
    corrente_ = r.tipo;
    auto fine = [this, g] { Fatto(g); };
    if (r.tipo != Parla && fumetto_->isVisible()) fumetto_->hide();
    switch (r.tipo) {
    case Nessuna:
        break;
    case Mostra:
        eseguite_ << QStringLiteral("Show");
        if (visibile_) {
            fine();
            break;
        }
        // Set before the gesture, which also runs when the corner is off the displays and the
        // window stays unmapped.
        visibile_ = true;
        if (SulloSchermo(finestra_->Angolo())) MostraFinestra();
        finestra_->Gesto(GestoMago::Comparsa, fine);
        break;
    case Nascondi:
        eseguite_ << QStringLiteral("Hide");
        if (!visibile_) {
            finestra_->hide();
            fine();
            break;
        }
        // Already false during the gesture, so Interrompi hides the window if the gesture is cut
        // short.
        visibile_ = false;
        finestra_->Gesto(GestoMago::Scomparsa, fine);
        break;
    case Anima:
        if (!Animazione(r.testo)) {
            fine();
            break;
        }
        eseguite_ << QStringLiteral("Play ") + r.testo;
        finestra_->Gesto(
            r.testo.endsWith(QLatin1String("_2")) ? GestoMago::Congratula2 : GestoMago::Congratula, fine);
        break;
    case Sposta:
        eseguite_ << QStringLiteral("MoveTo %1 %2").arg(r.punto.x()).arg(r.punto.y());
        if (!visibile_ || !finestra_->isVisible() || !SulloSchermo(r.punto)) {
            // Out of sight the character simply goes there; parked, it is not mapped at all
            // (some window managers pull a window off the display back onto it).
            if (!SulloSchermo(r.punto)) {
                finestra_->hide();
                fumetto_->hide();
            }
            // Moved before it is shown, so the window first appears at its destination.
            finestra_->SpostaA(r.punto);
            if (visibile_ && SulloSchermo(r.punto)) MostraFinestra();
            fine();
            break;
        }
        finestra_->Scivola(r.punto, fine);
        break;
    case Parla:
        eseguite_ << QStringLiteral("Speak ") + r.testo;
        // A hide still pending from the previous speech would otherwise close the new balloon
        // within 900 ms.
        chiudiFumetto_.stop();
        finestra_->Parla([this] { return voce_->Ampiezza(); });
        // The handler of an earlier speech would stay connected and run again with its old
        // generation. The new one is connected before the voice starts, so that an early end is
        // not missed.
        disconnect(voce_, &Voce::Finito, this, nullptr);
        connect(voce_, &Voce::Finito, this, [this, g] {
            finestra_->Interrompi();
            if (fumetto_->isVisible()) {
                if (stile_ & FumettoNascostoDopo) chiudiFumetto_.start(FumettoDopoMs);
            }
            Fatto(g);
        });
        voce_->Parla(r.testo, lingua_);
        // Called after voce_->Parla because the balloon takes its text and spoken position from
        // the voice.
        MostraFumetto();
        break;
    }
}

void PersonaggioMago::MostraFumetto() {
    // A character out of sight only speaks.
    if (!(stile_ & FumettoAcceso) || !visibile_ || !finestra_->isVisible() || voce_->Testo().isEmpty()) {
        fumetto_->hide();
        return;
    }
    fumetto_->setFont(font_);
    // Inizia resets the spoken index and sets the size, so it must come before setDetto and
    // Affianca.
    fumetto_->Inizia(voce_->Testo(), stile_ & FumettoInteroTesto);
    fumetto_->setDetto(voce_->Detto());
    fumetto_->Affianca(finestra_->Rettangolo());
    fumetto_->show();
    fumetto_->Davanti();
}

void PersonaggioMago::setProprietario(QWidget* schermo) {
    finestra_->setProprietario(schermo);
    fumetto_->setProprietario(schermo);
}

bool PersonaggioMago::SulloSchermo(QPoint angolo) const {
    return finestra_->Visibile(QRect(angolo, finestra_->size()));
}

void PersonaggioMago::MostraFinestra() {
    finestra_->show();
    finestra_->Davanti();
}

void PersonaggioMago::Interrompi() {
    // Raised first, so that a completion reported while voice and window are being stopped is
    // ignored by Fatto. The queue and the Concluso signal are left to the caller.
    ++generazione_;
    const Tipo era = corrente_;
    corrente_ = Nessuna;
    voce_->Ferma();
    disconnect(voce_, &Voce::Finito, this, nullptr);
    finestra_->Interrompi();
    // A gesture cut short leaves the character as the gesture would have.
    if (era == Nascondi || !visibile_) finestra_->hide();
}

void PersonaggioMago::Stop() {
    // Read before Interrompi clears it. Concluso is emitted once for the request cut short, not
    // for those dropped from the queue.
    const bool occupato = corrente_ != Nessuna;
    coda_.clear();
    Interrompi();
    if (occupato) emit Concluso();
}

void PersonaggioMago::StopAll() {
    Stop();
    // Comes after Stop, so a hide timer started during the stopping is cancelled too.
    chiudiFumetto_.stop();
    fumetto_->hide();
}

bool PersonaggioMago::Visibile() const {
    return visibile_;
}

QPoint PersonaggioMago::Posizione() const {
    return finestra_->Meta();
}
