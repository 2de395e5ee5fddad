#pragma once
// The screen registry: the one place that knows every screen of the program.

class Navigatore;
class StatoApplicazione;

// Registers every screen the program has.
void RegistraSchermate(Navigatore& navigatore);

// Gives the state a navigator with every screen registered.
void PreparaNavigazione(StatoApplicazione& stato);
