/*
 * Makes screens through the registered factories and tracks them with guarded pointers, to tell
 * when the last one is gone and to delete those left at its own destruction.
 */
#include "ui/Navigatore.h"

#include <algorithm>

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
    QObject::connect(schermata, &QObject::destroyed, [this](QObject* andata) {
        if (smontando_ || !nessuno_) return;
        // The screen being destroyed is left out by address, so it never counts as one still open.
        const bool altre = std::any_of(fatte_.begin(), fatte_.end(), [andata](const QPointer<QWidget>& w) {
            return !w.isNull() && w.data() != andata;
        });
        if (!altre) nessuno_();
    });
    return schermata;
}

Navigatore::~Navigatore() {
    // Set before the deletions, whose destroyed signals would otherwise call nessuno_ during
    // teardown.
    smontando_ = true;
    for (const QPointer<QWidget>& schermata : fatte_)
        delete schermata.data();
}
