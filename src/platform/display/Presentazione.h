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

// While it lives, the calling thread runs before the machine's ordinary work (a real-time
// priority), where the system allows it; otherwise nothing changes. For the few milliseconds
// around a stimulus change: a thread woken at that priority runs at once even when every core
// is busy.
class PrioritaAlta {
public:
    PrioritaAlta();
    ~PrioritaAlta();
    PrioritaAlta(const PrioritaAlta&) = delete;
    PrioritaAlta& operator=(const PrioritaAlta&) = delete;
    bool Ottenuta() const { return ottenuta_; }

private:
    bool ottenuta_ = false;
    int politica_ = 0;
    int priorita_ = 0;
};

// While it lives, the calling thread and the thread that reads the window system's messages for
// it (Qt's reader of the X connection: keys, and the server's answers this thread waits for)
// run at the raised priority of PrioritaAlta, where the system allows it. For a whole
// presentation: under load a reader at the ordinary priority would make the raised thread wait
// for it.
class PrioritaPresentazione {
public:
    PrioritaPresentazione();
    ~PrioritaPresentazione();
    PrioritaPresentazione(const PrioritaPresentazione&) = delete;
    PrioritaPresentazione& operator=(const PrioritaPresentazione&) = delete;
    bool Ottenuta() const { return propria_.Ottenuta(); }
    // Whether the reader of the window system's messages was raised too.
    bool LettoreAlzato() const { return lettore_ > 0; }

private:
    PrioritaAlta propria_;
    int lettore_ = 0; // the reader's thread id, 0 when not raised
    int politicaLettore_ = 0;
    int prioritaLettore_ = 0;
};

// Paints area of widget (in its own coordinates) now and hands the pixels to the window
// system; with an X server, waits until the server has taken them. Returns OraNs() after
// that: the moment the change is on the screen (nothing is done for a hidden widget).
qint64 DipingiOra(QWidget* widget, const QRegion& area);

} // namespace Presentazione
