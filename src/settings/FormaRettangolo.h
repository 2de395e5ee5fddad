#pragma once
// A rectangle outline of a given colour and border width, drawn inside its own bounds; it
// lets the mouse through to whatever lies below.

#include <QColor>
#include <QWidget>

class FormaRettangolo : public QWidget {
    Q_OBJECT
public:
    explicit FormaRettangolo(QWidget* contenitore);

    QColor BorderColor() const { return colore_; }
    void setBorderColor(const QColor& c);
    // Border width in pixels, at least 1.
    int BorderWidth() const { return spessore_; }
    void setBorderWidth(int w);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colore_ = Qt::black;
    int spessore_ = 1;
};
