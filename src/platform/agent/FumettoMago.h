#pragma once
// The word balloon beside the character. Sized to the whole text it shows every word at its
// final place as it is spoken; otherwise it keeps a small fixed size (two lines) and shows the
// latest words.

#include "platform/agent/FinestraSagomata.h"
#include <QFont>

class FumettoMago : public FinestraSagomata {
    Q_OBJECT
public:
    FumettoMago();

    void setFont(const QFont& font);
    // Starts a new text with nothing spoken yet.
    void Inizia(const QString& testo, bool interoTesto);
    // How much of the text has been spoken (index past the last word reached).
    void setDetto(qsizetype detto);
    // Places the balloon beside the character's window, on the side with room.
    void Affianca(const QRect& personaggio);

    const QString& Testo() const { return testo_; }
    // The words shown now.
    QString Visibile() const;
    bool InteroTesto() const { return intero_; }

    static constexpr int CaratteriPerRiga = 32;
    static constexpr int RigheFisse = 2;

protected:
    void Disegna(QPainter& p) override;

private:
    void Ridimensiona();
    QStringList Righe(const QString& testo, int larghezza) const;
    int LarghezzaTesto() const;

    QFont font_;
    QString testo_;
    qsizetype detto_ = 0;
    bool intero_ = true;
    QRect personaggio_;
    bool codaSinistra_ = true;
};
