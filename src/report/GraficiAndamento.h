#pragma once
// The charts of one kind's runs on the "Andamento" page, one quantity each, so that figures of
// different units never share an axis: letters and groups, the shares of hits and of false
// alarms (percent) in one chart and the median reaction time (milliseconds) in another;
// reading, syllables per second (seconds per group for runs known only from the report).
// Without Qt Charts there are none.

#include "records/Andamento.h"

#include <QList>
#include <vector>

class QWidget;

namespace GraficiAndamento {

QList<QWidget*> Nuovi(const std::vector<Andamento::Corsa>& corse, const QString& tipo, QWidget* contenitore);

} // namespace GraficiAndamento
