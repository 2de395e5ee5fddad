#pragma once
// Shows the screens: exactly one is loaded at a time. A screen that opens another calls
// Mostra, does whatever it must do in between, then closes itself.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class StatoApplicazione;

enum class Schermata { Avvio, Menu, Form1, Form2, Form3, Configura, Report, Info };

class Navigatore {
public:
    using Fabbrica = std::function<QWidget*(StatoApplicazione&)>;

    explicit Navigatore(StatoApplicazione& stato) : stato_(stato) {}
    // The screens it made hold the state it belongs to: none may outlive it.
    ~Navigatore();
    Navigatore(const Navigatore&) = delete;
    Navigatore& operator=(const Navigatore&) = delete;

    void Registra(Schermata s, Fabbrica f) { fabbriche_[s] = std::move(f); }
    bool Disponibile(Schermata s) const { return fabbriche_.count(s) != 0; }

    // Creates the screen (its load handler runs in construction) and shows it without
    // waiting; its activation handler runs once the caller's handler has returned.
    // Returns nullptr when that screen is not available.
    QWidget* Mostra(Schermata s);

    // Called when the last screen it made is gone with no other left: a program without a
    // screen has no way to be used or left, so it must end (and free its single-copy lock).
    void QuandoNessunoSchermo(std::function<void()> azione) { nessuno_ = std::move(azione); }

    // The screen shown last.
    QWidget* Corrente() const { return corrente_; }

private:
    StatoApplicazione& stato_;
    std::map<Schermata, Fabbrica> fabbriche_;
    QPointer<QWidget> corrente_;
    std::vector<QPointer<QWidget>> fatte_;
    std::function<void()> nessuno_;
    bool smontando_ = false;
};
