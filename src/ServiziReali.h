#pragma once
// The real services of the program: Qt message boxes, the monotonic clock, the seeded
// random generator.

#include "core/Servizi.h"

#include <QElapsedTimer>
#include <optional>
#include <random>

class MessaggiQt : public Messaggi {
public:
    RispostaMessaggio Mostra(QWidget* proprietario, const QString& testo, PulsantiMessaggio pulsanti,
                             IconaMessaggio icona, const QString& titolo) override;
};

// How many milliseconds ago an input event happened, from its timestamp and the monotonic
// clock now (both in milliseconds since the same origin; window systems often keep only the
// low 32 bits). nullopt when there is no timestamp or it cannot come from this clock: more than
// ten seconds old, or in the future.
std::optional<double> EtaEvento(quint64 timestampMs, double adessoMs);

// The monotonic clock that window systems stamp their input events with, in milliseconds.
double OraEventiMs();

class OrologioSistema : public Orologio {
public:
    OrologioSistema() { avvio_.start(); }
    double Secondi() override { return avvio_.nsecsElapsed() / 1e9; }
    double SecondiEvento(quint64 timestampMs) override;
    QDateTime Adesso() override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer avvio_;
};

class CasualeSistema : public Casuale {
public:
    void Randomize(quint64 seme) override { motore_.seed(seme); }
    double Rnd() override { return std::uniform_real_distribution<double>(0.0, 1.0)(motore_); }

private:
    std::mt19937_64 motore_{0};
};

// Installs the real message boxes, clock and random generator (and whatever else of the
// platform layer exists) into servizi.
void InstallaServiziReali(Servizi& servizi);
