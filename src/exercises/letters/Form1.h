#pragma once
// The letter-recognition screen: single letters flash one at a time and the pupil presses
// space whenever the target letter is shown.

#include "exercises/recognition/SchermoRiconoscimento.h"

class Form1 : public SchermoRiconoscimento {
    Q_OBJECT
public:
    explicit Form1(StatoApplicazione& stato);

    // The texts and the ".es1" file format of the letter exercise.
    static const VarianteRiconoscimento& Variante();
};
