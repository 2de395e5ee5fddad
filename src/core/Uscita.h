#pragma once
// The way out of the program that every screen's exit offers.

class QWidget;
class StatoApplicazione;

// Asks whether to leave the program; on Yes releases the layout object and ends the process
// at once (nothing is saved). Returns only on No.
void ConfermaUscita(StatoApplicazione& stato, QWidget* proprietario);
