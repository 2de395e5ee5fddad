#pragma once
// The right and wrong sounds, and the main menu's random background colour.

class StatoApplicazione;

// Plays "suoni/si.wav" of the program's folder; silent when the profile's Suoni is off.
void SuonoSi(StatoApplicazione& stato);
// Plays "suoni/no.wav" of the program's folder; silent when the profile's Suoni is off.
void SuonoNo(StatoApplicazione& stato);

// A colour of the eighteen-entry table, in BGR form, from the seeded random generator.
double ColoreCasuale(StatoApplicazione& stato);
