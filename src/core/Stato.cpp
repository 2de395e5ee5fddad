#include "core/Stato.h"

StatoApplicazione::StatoApplicazione() = default;

StatoApplicazione::~StatoApplicazione() {
    // The screens the navigator made refer to this state: they go before any member does.
    navigatore_.reset();
}
