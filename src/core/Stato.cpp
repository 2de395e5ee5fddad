#include "core/Stato.h"

#include "core/Navigatore.h"

StatoApplicazione::StatoApplicazione() : navigatore_(std::make_unique<Navigatore>(*this)) {
    RegistraSchermate(*navigatore_);
}

StatoApplicazione::~StatoApplicazione() = default;

Navigatore& StatoApplicazione::navigatore() {
    return *navigatore_;
}
