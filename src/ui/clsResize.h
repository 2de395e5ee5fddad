#pragma once
// Proportional layout of one screen: records where every control stands in the design and,
// whenever the screen's size changes, moves and sizes every control by the ratio between the
// screen's current inner size and its design inner size. Fonts are not scaled.
//
// A control takes part when it was placed with PosizionaControllo (its design geometry in
// layout units is then exact); its "Tag" property ("@" followed by any of L, T, W, H) limits
// which coordinates are scaled. A LineaControllo scales its end points instead.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

// Places a control at its design geometry in layout units (1/1440 inch) relative to its
// container, and marks it as one of the screen's controls.
void PosizionaControllo(QWidget* controllo, double left, double top, double width, double height);

// A line control: a straight line from (X1, Y1) to (X2, Y2) in layout units of its container.
class LineaControllo : public QWidget {
    Q_OBJECT
public:
    explicit LineaControllo(QWidget* contenitore);
    void ImpostaEstremi(double x1, double y1, double x2, double y2);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setColore(const QColor& c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor colore_ = Qt::black;
};

struct ControlRecord {
    QPointer<QWidget> control;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

class clsResize {
public:
    clsResize();
    ~clsResize();
    clsResize(const clsResize&) = delete;
    clsResize& operator=(const clsResize&) = delete;

    // The screen whose controls are laid out: its inner area (the part below a menu bar).
    // The window that is sized by SizeFormToScreen is the area's top-level window.
    QWidget* SourceForm() const { return form_; }
    void setSourceForm(QWidget* form) { form_ = form; }

    void ReInitialise() { Initialise(); }
    // Sizes the screen to p percent of the display, centred, then lays the controls out.
    void SizeFormToScreen(quint8 p);
    void ResizeControls();

    bool NeedsInit = true;
    int DesignWidth = 0;
    int DesignHeight = 0;
    QList<ControlRecord> records;

private:
    void Initialise();
    // Watches the window while a layout waits for it to be restored from minimised.
    void OsservaRipristino(QWidget* finestra);

    QPointer<QWidget> form_;
    std::unique_ptr<QObject> osservatore_;
    QPointer<QWidget> osservata_;
    bool rimandato_ = false;
};
