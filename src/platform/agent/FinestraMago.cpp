/*
 * Plays the wizard's gestures one at a time, on a timer of about thirty ticks a second. Starting a
 * gesture, speech or a glide replaces the current one and restarts its clock. Each tick moves a
 * glide along, redraws, or finds the gesture over and hands it to Concludi, which goes back to
 * rest and runs the completion callback. The pose is worked out from the clocks at every drawing,
 * so a late tick skips ahead instead of slowing the movement.
 */
#include "platform/agent/FinestraMago.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

FinestraMago::FinestraMago() : FinestraSagomata(QStringLiteral("Merlino")) {
    setFixedSize(170, 204);
    vita_.start();
    inizio_.start();
    fotogrammi_.setTimerType(Qt::PreciseTimer);
    fotogrammi_.setInterval(33);
    connect(&fotogrammi_, &QTimer::timeout, this, &FinestraMago::Passo);
    fotogrammi_.start();
}

void FinestraMago::Gesto(GestoMago gesto, std::function<void()> fine) {
    gesto_ = gesto;
    durataMs_ = DurataGestoMs(gesto);
    fine_ = std::move(fine);
    inizio_.start();
    Ridisegna();
}

void FinestraMago::Parla(std::function<double()> voce) {
    voce_ = std::move(voce);
    gesto_ = GestoMago::Parla;
    // A length of 0 means no end of its own.
    durataMs_ = 0;
    fine_ = {};
    inizio_.start();
}

void FinestraMago::Scivola(QPoint meta, std::function<void()> fine) {
    partenza_ = Angolo();
    meta_ = meta;
    // At 0.9 ms a pixel, 500 pixels take 450 ms; under about 278 the time stays at 250 ms.
    const double distanza = std::hypot(meta.x() - partenza_.x(), meta.y() - partenza_.y());
    // Roughly a second across a large screen, never a jump nor a crawl.
    durataVoloMs_ = int(std::clamp(distanza * 0.9, 250.0, 1100.0));
    inclinazioneVolo_ = meta.x() > partenza_.x() ? 9 : (meta.x() < partenza_.x() ? -9 : 0);
    inVolo_ = true;
    gesto_ = GestoMago::Vola;
    durataMs_ = durataVoloMs_;
    fine_ = std::move(fine);
    inizio_.start();
}

void FinestraMago::Interrompi() {
    if (inVolo_) {
        // Cleared before the signal, so that listeners asking for Meta get the real position.
        inVolo_ = false;
        SpostaA(meta_);
        emit Spostata();
    }
    gesto_ = GestoMago::Riposo;
    fine_ = {};
    voce_ = {};
    Ridisegna();
}

PosaMago FinestraMago::PosaCorrente() const {
    const double t = inizio_.elapsed() / 1000.0;
    PosaMago p = PosaDi(gesto_, t, durataMs_ / 1000.0, vita_.elapsed() / 1000.0, voce_ ? voce_() : 0.0);
    if (gesto_ == GestoMago::Vola)
        p.inclinazione =
            inclinazioneVolo_ * std::sin(M_PI * std::min(1.0, t * 1000.0 / std::max(1, durataMs_)));
    // Keeps the vanished wizard unseen until the next tick hides the window.
    if (gesto_ == GestoMago::Scomparsa && durataMs_ > 0 && inizio_.elapsed() >= durataMs_) p.opacita = 0;
    return p;
}

void FinestraMago::Concludi() {
    // The callback is taken out and the state reset before it runs, because it may start the next
    // gesture, which a later reset would wipe out.
    auto fine = std::move(fine_);
    fine_ = {};
    const bool nascosto = gesto_ == GestoMago::Scomparsa;
    gesto_ = GestoMago::Riposo;
    if (nascosto) hide();
    if (fine) fine();
}

void FinestraMago::Passo() {
    const qint64 t = inizio_.elapsed();
    if (inVolo_) {
        const double u = std::min(1.0, double(t) / std::max(1, durataVoloMs_));
        // Eases both ends: a quarter of the time covers about 16% of the way, half covers 50%.
        const double e = u * u * (3 - 2 * u);
        SpostaA(QPoint(int(std::lround(partenza_.x() + (meta_.x() - partenza_.x()) * e)),
                       int(std::lround(partenza_.y() + (meta_.y() - partenza_.y()) * e))));
        emit Spostata();
        if (u >= 1) {
            inVolo_ = false;
            Concludi();
            return;
        }
    } else if (durataMs_ > 0 && gesto_ != GestoMago::Parla && gesto_ != GestoMago::Riposo && t >= durataMs_) {
        Concludi();
        return;
    }
    // At rest only breathing and blinking move: a third of the frame rate is enough.
    if (gesto_ == GestoMago::Riposo && ++riposo_ % 3 != 0) return;
    Ridisegna();
}

void FinestraMago::Disegna(QPainter& p) {
    DisegnaMago(p, QRectF(rect()), PosaCorrente());
}
