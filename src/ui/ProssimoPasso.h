#pragma once
// The next step in sight: on an exercise screen with nothing to run, large buttons in the
// middle of the screen offer what its menu offers ("Genera un esercizio", "Carica un
// esercizio", "Crea un esercizio"); once a run has ended, "Ripeti" runs the same one again.
// The menus stay as they are: these buttons only call the same handlers. The buttons keep
// clear of the assistant standing at its spot, with its balloon.

#include <QWidget>
#include <functional>

class QPushButton;
class QVBoxLayout;

class ProssimoPasso : public QWidget {
    Q_OBJECT
public:
    // Placed over area (the screen's client area), kept centred in it, hidden until shown.
    explicit ProssimoPasso(QWidget* area);

    // Adds a button below the others.
    QPushButton* Aggiungi(const QString& nome, const QString& testo, std::function<void()> azione);

    // Where a block of that size goes in the area: in the middle, unless the character would
    // cover it; then just below the character, or to its right, whichever fits first.
    static QRect Posto(QSize dimensione, const QRect& area, const QRect& personaggio);

    // Shows the choices in front of the screen's controls, "Ripeti" included when given and
    // conRipeti is true.
    void Mostra(QPushButton* ripeti = nullptr, bool conRipeti = false);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Centra();
    // What the character and its balloon cover, in the area's coordinates.
    QRect Personaggio() const;
    QVBoxLayout* colonna_;
};
