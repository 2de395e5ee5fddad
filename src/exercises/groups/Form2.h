#pragma once
// The group-recognition screen: the letter exercise with groups of letters, for instance a
// group and its inversion.

#include "exercises/recognition/SchermoRiconoscimento.h"

class Form2 : public SchermoRiconoscimento {
    Q_OBJECT
public:
    explicit Form2(StatoApplicazione& stato);

    // The texts and the ".es2" file format of the group exercise.
    static const VarianteRiconoscimento& Variante();
};
