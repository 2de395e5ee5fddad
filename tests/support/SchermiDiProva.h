#pragma once
// Opening a screen in a test as the navigator does: created, shown, and its queued activation
// run. The menu a screen goes back to is replaced by an empty window that counts its openings.

#include "core/Stato.h"
#include "ui/Navigatore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

template <typename T> QPointer<T> ApriSchermo(StatoApplicazione& stato) {
    QPointer<T> schermo = new T(stato);
    schermo->setAttribute(Qt::WA_DeleteOnClose);
    schermo->show();
    QCoreApplication::processEvents();
    return schermo;
}

// Counts the screens s shown through the navigator; each is an empty window.
inline void ContaSchermata(StatoApplicazione& stato, Schermata s, int& contatore) {
    stato.navigatore().Registra(s, [&contatore](StatoApplicazione&) {
        ++contatore;
        return new QWidget;
    });
}
