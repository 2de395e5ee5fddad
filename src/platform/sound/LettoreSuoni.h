#pragma once
// Plays a wave file asynchronously: returns at once; a new sound cuts the one playing; a file
// that cannot be found or played gives a built-in default sound instead.

#include <QString>

class LettoreSuoni {
public:
    virtual ~LettoreSuoni() = default;
    virtual void Riproduci(const QString& percorso) = 0;
};
