#pragma once
// A frameless, translucent, always-on-top tool window that never takes the focus or the mouse,
// kept above the screen it belongs to (transient for it) and out of the task bar and pager.
// Where no compositing manager blends translucent windows (a plain X11 desktop), the window is
// cut to the shape of what it draws, so that no dark box shows around it.

#include <QImage>
#include <QPointer>
#include <QWidget>

class FinestraSagomata : public QWidget {
    Q_OBJECT
public:
    explicit FinestraSagomata(const QString& titolo);

    // Draws the content again (and reshapes the window when it must be shaped).
    void Ridisegna();

    // The screen this window stays above; taken into account at the next show.
    void setProprietario(QWidget* schermo) { proprietario_ = schermo; }

    // True when translucent windows are blended by the desktop.
    static bool Composizione();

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
