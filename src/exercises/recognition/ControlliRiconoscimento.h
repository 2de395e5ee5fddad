#pragma once
// Two small controls of the recognition screens: the start button, whose caption wraps over
// several lines as the instruction needs, and the right and wrong answer icons (our own art,
// drawn to the control's size).

#include <QFont>
#include <QPushButton>
#include <QWidget>

class PulsanteIstruzione : public QPushButton {
    Q_OBJECT
public:
    explicit PulsanteIstruzione(QWidget* parent = nullptr);
    // Where the instruction is written, wrapped at words.
    QRect AreaTesto() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class IconaRisposta : public QWidget {
    Q_OBJECT
public:
    // giusta: the right-answer icon (a tick), otherwise the wrong-answer icon (a cross).
    IconaRisposta(bool giusta, QWidget* parent = nullptr);
    bool Giusta() const { return giusta_; }

signals:
    // Emitted after each painting: the icon is on the screen.
    void Disegnata();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool giusta_;
};

// A font of the given face and size in points, bold when asked.
QFont Carattere(const QString& nome, double punti, bool grassetto = false);
