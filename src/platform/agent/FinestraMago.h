#pragma once
// The character's own window, where the wizard plays its gestures.

#include "platform/agent/DisegnoMago.h"

#include "platform/agent/FinestraSagomata.h"
#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <functional>

class FinestraMago : public FinestraSagomata {
    Q_OBJECT
public:
    FinestraMago();

    // Plays a gesture of fixed length; `fine` runs when it is over (not when interrupted).
    void Gesto(GestoMago gesto, std::function<void()> fine = {});
    // Speaking lasts until told otherwise; the mouth follows the loudness given.
    void Parla(std::function<double()> voce);
    // Glides to the point (the top-left corner, in global coordinates); `fine` runs on arrival.
    void Scivola(QPoint meta, std::function<void()> fine = {});
    // Back to rest at once, dropping the gesture under way (a glide lands at its end).
    void Interrompi();

    GestoMago GestoCorrente() const { return gesto_; }
    QPoint Meta() const { return inVolo_ ? meta_ : Angolo(); }
    PosaMago PosaCorrente() const;

signals:
    void Spostata();

protected:
    void Disegna(QPainter& p) override;

private:
    void Passo();
    void Concludi();

    GestoMago gesto_ = GestoMago::Riposo;
    QElapsedTimer vita_, inizio_;
    int durataMs_ = 0;
    std::function<void()> fine_;
    std::function<double()> voce_;
    QTimer fotogrammi_;
    bool inVolo_ = false;
    QPoint partenza_, meta_;
    int durataVoloMs_ = 0;
    double inclinazioneVolo_ = 0;
    unsigned riposo_ = 0;
};
