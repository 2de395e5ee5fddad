#pragma once
// Putting a change on the screen at a given moment: the monotonic clock the moments are read
// on, a wait that ends on time to a fraction of a millisecond, and a paint that reaches the
// window system before the call returns instead of waiting for the event loop's queued
// repaint.

#include <QtGlobal>

class QRegion;
class QWidget;

namespace Presentazione {

// Nanoseconds of the monotonic clock (CLOCK_MONOTONIC on Linux, the clock other programs on
// the machine can compare with).
qint64 OraNs();

// Returns at scadenzaNs on OraNs(), or at once when it has passed: sleeps until shortly
// before, then waits out the last fraction actively, since a sleeping thread wakes up late.
void AttendiFino(qint64 scadenzaNs);

// Paints area of widget (in its own coordinates) now and hands the pixels to the window
// system; with an X server, waits until the server has taken them. Returns OraNs() after
// that: the moment the change is on the screen (nothing is done for a hidden widget).
qint64 DipingiOra(QWidget* widget, const QRegion& area);

} // namespace Presentazione
