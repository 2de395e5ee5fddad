#pragma once
// The reading screen's own controls: the highlight's rectangle and the start button whose
// caption wraps; and the colours and font the screen gives its labels.

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QWidget>

struct ProfiloUtente;

// A rectangle shape: only its border is drawn, inside its bounds.
class Rettangolo : public QWidget {
    Q_OBJECT
public:
    explicit Rettangolo(QWidget* contenitore);
    void setBorderColor(const QColor& c);
    void setBorderWidth(int w);
    QColor BorderColor() const { return colore_; }
    int BorderWidth() const { return spessore_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colore_ = Qt::red;
    int spessore_ = 1;
};

// A large button whose caption wraps over several lines.
class BottoneIstruzione : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

namespace Lettura {
void ColoreTesto(QWidget* w, const QColor& c);
void ColoreSfondoDi(QWidget* w, const QColor& c);
// The profile's font at its size (at least one point).
QFont FontProfilo(const ProfiloUtente& profilo);
} // namespace Lettura
