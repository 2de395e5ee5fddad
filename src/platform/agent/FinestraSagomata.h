#pragma once
// A frameless, translucent, always-on-top tool window that never takes the focus or the mouse,
// kept above the screen it belongs to (transient for it) and out of the task bar and pager.
// Where no compositing manager blends translucent windows (a plain X11 desktop), the window is
// cut to the shape of what it draws, so that no dark box shows around it.
// Where the window system will not put such a window where the program asks (a Wayland session:
// a Wayland client cannot place its windows, and sway places floating windows itself, X11 ones
// too), the same content is drawn inside the screen it belongs to, as a child widget above the
// screen's controls that takes neither the keyboard nor the mouse. Positions are global
// (display) coordinates either way: Angolo, SpostaA and Rettangolo translate them.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

class FinestraSagomata : public QWidget {
    Q_OBJECT
public:
    explicit FinestraSagomata(const QString& titolo);

    // Draws the content again (and reshapes the window when it must be shaped).
    void Ridisegna();

    // The screen this window stays above (taken into account at the next show), or, drawn
    // inside the screen, the screen that holds it from now on.
    void setProprietario(QWidget* schermo);

    // True when translucent windows are blended by the desktop.
    static bool Composizione();
    // True when the character is drawn inside its screen rather than in windows of its own:
    // in a Wayland session, native or through XWayland.
    static bool DentroLoSchermo();
    // Tests choose; std::nullopt goes back to the platform's answer.
    static void ImpostaDentroLoSchermo(std::optional<bool> scelta);
    // True when this one is drawn inside its screen now.
    bool Interna() const { return !isWindow(); }

    // The top-left corner, the move and the rectangle in global coordinates.
    QPoint Angolo() const;
    void SpostaA(QPoint angolo);
    QRect Rettangolo() const { return QRect(Angolo(), size()); }
    // Where the content can be seen: the screen that holds it, or the displays.
    bool Visibile(const QRect& rettangolo) const;
    // The area it should stay inside: its screen's, or the display's work area around `punto`.
    QRect AreaDisponibile(QPoint punto) const;
    // Above the screen's controls and other windows (the tests' headless platform has no
    // stacking of windows).
    void Davanti();

protected:
    virtual void Disegna(QPainter& p) = 0;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool event(QEvent* e) override;

private:
    QImage immagine_;
    bool sagomata_ = false;
    // The window that was active when this one appeared: it keeps the keyboard.
    QPointer<QWidget> precedente_;
    QPointer<QWidget> proprietario_;
};
