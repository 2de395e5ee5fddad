#pragma once
// A wait that keeps the screen alive: the event loop goes on delivering events meanwhile.

class Orologio;

// Waits the given seconds of elapsed time while the event loop keeps delivering events.
void Pausa(double secondi, Orologio& orologio);
