#pragma once
// The common frame of every screen: a top-level window (borderless unless asked otherwise)
// whose inner area holds the controls at their design geometry, an optional menu bar above it,
// and the screen's layout object. The load handler is the subclass's constructor; Attiva runs
// once, after the screen's first show, when the opener's handler has returned (minimising,
// restoring and re-stacking never run it again); Scarica runs when the screen is closed.
// A close asked by the window system (a title bar's button, Alt+F4, the task bar, a Wayland
// compositor's close request) does not close the screen: it takes the screen's own way out,
// ChiusuraRichiesta. The program's own closes go through Schermo::close; every other close
// event is the window system's, whatever its origin flag says (Qt's Wayland plugin delivers the
// compositor's request exactly like a call of QWindow::close).

#include <QMargins>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <optional>

class QMenuBar;
class StatoApplicazione;
class clsResize;

class Schermo : public QWidget {
    Q_OBJECT
public:
    // Design inner size in layout units (1/1440 inch).
    Schermo(StatoApplicazione& stato, double larghezzaDesign, double altezzaDesign, bool senzaBordo = true);
    ~Schermo() override;

    // The program's own close: the screen unloads and goes, with no question. It hides
    // QWidget::close on purpose, so that every screen's close() call is the program's own; a
    // close reaching the widget any other way is a request of the window system.
    bool close();
    // True while that close runs (a close event seen now is the program's own).
    bool ChiusuraPropria() const { return chiusuraPropria_; }

    // The inner area: parent of every control.
    QWidget* Area() const { return area_; }
    // The menu bar, created on first use.
    QMenuBar* BarraMenu();
    clsResize* Layout() const { return layout_.get(); }

    // Background colour of the inner area.
    void ImpostaSfondo(const QColor& colore);

    // Places the screen at the top-left corner with the size of the whole display; a borderless
    // screen is made full screen.
    void OccupaSchermo();
    // For a screen with a title bar: the whole window, frame included, fills the display (the
    // work area, without the desktop's panels, when a window manager frames it). Placed again
    // once the manager has put its frame around the window, whose size it learns only then.
    void OccupaSchermoConCornice();

    // Gives the keyboard to the screen's first useful control (PrimoControllo, else the first
    // of the Tab order, inside the open frame when there is one); to the screen when none.
    void FuocoSulPrimo();

protected:
    // Creates the layout object, makes it the current one, and sizes the screen to 75 % of
    // the display (call at the end of the load handler, once the controls exist).
    void PreparaLayout();

    virtual void Attiva() {}
    virtual void Scarica() {}
    // Runs after the controls have been scaled to the screen's size.
    virtual void ControlliRidimensionati() {}
    // When the assistant standing at its spot (the screen at the top-left corner of the
    // display) would cover one of the controls, moves them all together, right or down,
    // whichever is less and keeps them on the screen, clear of the character and its balloon.
    void LiberaDalPersonaggio(std::initializer_list<QWidget*> controlli);

    // The screen's own way out, with its question and its saving; the screen stays by default.
    virtual void ChiusuraRichiesta() {}

    // Esc: closes what the screen has open (a frame, a document, the screen itself); true when
    // it did something.
    virtual bool Esc() { return false; }
    // The frame that covers the screen now, if any: Tab goes round its controls only.
    virtual QWidget* FrameAperto() const { return nullptr; }
    // The control that takes the keyboard when the screen opens; nullptr: the first by Tab.
    virtual QWidget* PrimoControllo() const { return nullptr; }

    // Keys of this screen, seen before its controls: Enter presses the focused button, Esc
    // goes to Esc(), the menu shortcuts win over a text box's own keys.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool focusNextPrevChild(bool avanti) override;

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    StatoApplicazione& stato;

private:
    void SistemaArea();
    void AdattaAllaCornice();

    QWidget* area_ = nullptr;
    QMenuBar* barra_ = nullptr;
    std::unique_ptr<clsResize> layout_;
    bool attivato_ = false;
    bool chiusuraInCoda_ = false;
    bool chiusuraPropria_ = false;
    bool scaricato_ = false;
    // The frame the window was last fitted with (OccupaSchermoConCornice); none yet: empty.
    std::optional<QMargins> cornice_;
    QObject* osservaCornice_ = nullptr;
};
