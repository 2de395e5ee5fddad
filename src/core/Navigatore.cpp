/*
 * Makes screens from registered factories and tracks them through guarded pointers, which turn
 * null when a closed screen is deleted, so the destructor deletes only those left.
 */
#include "core/Navigatore.h"

QWidget* Navigatore::Mostra(Schermata s) {
    auto it = fabbriche_.find(s);
    if (it == fabbriche_.end()) return nullptr;
    QWidget* schermata = it->second(stato_);
    if (!schermata) return nullptr;
    schermata->setAttribute(Qt::WA_DeleteOnClose);
    schermata->show();
    corrente_ = schermata;
    std::erase_if(fatte_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    fatte_.emplace_back(schermata);
    return schermata;
}

Navigatore::~Navigatore() {
    for (const QPointer<QWidget>& schermata : fatte_)
        delete schermata.data();
}
