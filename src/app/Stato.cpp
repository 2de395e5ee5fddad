/*
 * Creates and destroys the navigator here, where Navigatore is complete, as its unique_ptr
 * requires.
 */
#include "app/Stato.h"

#include "app/Navigatore.h"

StatoApplicazione::StatoApplicazione() : navigatore_(std::make_unique<Navigatore>(*this)) {
    RegistraSchermate(*navigatore_);
}

StatoApplicazione::~StatoApplicazione() = default;

Navigatore& StatoApplicazione::navigatore() {
    return *navigatore_;
}
