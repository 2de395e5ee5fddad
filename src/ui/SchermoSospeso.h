#pragma once
// A screen held still while one of its message boxes is open. Qt's modality keeps the mouse
// and the keyboard away from the screen, but an accessibility action (switch access, voice
// control, a screen reader's "press") clicks a button or triggers a menu command directly,
// and a handler run that way could even close and delete the screen under its own box. For
// the box's time the screen's controls and commands are disabled, so that every route finds
// them inert, and a close or a deletion of the screen asked meanwhile is done once the box
// has gone.

#include <QPointer>
#include <QWidget>
#include <vector>

class QAction;

class SchermoSospeso {
public:
    // Holds the window of proprietario (nothing when it is null).
    explicit SchermoSospeso(QWidget* proprietario);
    ~SchermoSospeso();
    SchermoSospeso(const SchermoSospeso&) = delete;
    SchermoSospeso& operator=(const SchermoSospeso&) = delete;

    // The window held, the owner to give the box: the box is not a child of a control that
    // is disabled now, which would disable the box too. Null when there is none.
    QWidget* Finestra() const { return finestra_; }

    // True while a box of the window w is open.
    static bool Sospeso(const QWidget* w);

private:
    class Guardia;
    QPointer<QWidget> finestra_;
    std::vector<QPointer<QWidget>> controlli_;
    std::vector<QPointer<QAction>> comandi_;
    QPointer<QWidget> fuoco_; // the control that had the keyboard
    Guardia* guardia_ = nullptr;
};
