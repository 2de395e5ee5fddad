#pragma once
#include <QString>

// The application's title, shown by message boxes that give no title of their own.
inline QString TitoloApplicazione() {
    return QStringLiteral("Lumetra");
}
// The title that many message boxes and the splash give.
inline QString TitoloEsercizi() {
    return QStringLiteral("Esercizi per la lumetra");
}
