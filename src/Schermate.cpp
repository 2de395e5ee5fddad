/*
 * Binds each screen identifier to a function that builds its window, then gives the filled
 * navigator to the application state.
 */
#include "Schermate.h"

#include "app/FormAvvio.h"
#include "app/FormInfo.h"
#include "app/FormMenu.h"
#include "core/Stato.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "report/FormReport.h"
#include "settings/FormConfigura.h"
#include "ui/Navigatore.h"

void RegistraSchermate(Navigatore& n) {
    // The lambdas capture nothing and receive the state when called, so registering builds no
    // window.
    n.Registra(Schermata::Avvio, [](StatoApplicazione& s) { return new FormAvvio(s); });
    n.Registra(Schermata::Menu, [](StatoApplicazione& s) { return new FormMenu(s); });
    n.Registra(Schermata::Info, [](StatoApplicazione& s) { return new FormInfo(s); });
    n.Registra(Schermata::Form1, [](StatoApplicazione& s) { return new Form1(s); });
    n.Registra(Schermata::Form2, [](StatoApplicazione& s) { return new Form2(s); });
    n.Registra(Schermata::Form3, [](StatoApplicazione& s) { return new Form3(s); });
    n.Registra(Schermata::Configura, [](StatoApplicazione& s) { return new FormConfigura(s); });
    n.Registra(Schermata::Report, [](StatoApplicazione& s) { return new FormReport(s); });
}

void PreparaNavigazione(StatoApplicazione& stato) {
    auto navigatore = std::make_shared<Navigatore>(stato);
    // Registration comes before the hand-over: the move below leaves the local pointer empty, so
    // nothing could be registered through it afterwards.
    RegistraSchermate(*navigatore);
    stato.ImpostaNavigatore(std::move(navigatore));
}
