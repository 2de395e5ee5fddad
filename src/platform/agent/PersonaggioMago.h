#pragma once
// Our built-in character "Merlin": a wizard with a voice and a word balloon. Requests are kept
// in a queue and carried out one after another on the event loop; every call returns at once.

#include "platform/agent/Agente.h"

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <memory>

class FinestraMago;
class FumettoMago;
class Voce;

class PersonaggioMago : public QObject, public PersonaggioAgente {
    Q_OBJECT
public:
    PersonaggioMago();
    ~PersonaggioMago() override;

    void setLanguageID(int lingua) override { lingua_ = lingua; }
    int BalloonStyle() const override { return stile_; }
    void setBalloonStyle(int stile) override;
    void setBalloonFontName(const QString& nome) override;
    void setBalloonFontSize(int punti) override;
    void Speak(const QString& testo) override;
    void Play(const QString& animazione) override;
    void Show() override;
    void Hide() override;
    void MoveTo(int x, int y) override;
    void Stop() override;
    void StopAll() override;

    // Balloon style bits.
    static constexpr int FumettoAcceso = 1;
    static constexpr int FumettoInteroTesto = 2;
    static constexpr int FumettoNascostoDopo = 4; // hidden a moment after the speech
    static constexpr int StileIniziale = FumettoAcceso | FumettoNascostoDopo;

    // The screen whose window the character and its balloon stay above; where they are drawn
    // inside the screen, the screen that holds them (the character must not outlive it).
    void setProprietario(QWidget* schermo);

    int LanguageID() const { return lingua_; }
    // The requests begun so far, in order, written as "Show", "Speak <text>", "Play <name>",
    // "Hide", "MoveTo x y" (an unknown animation is skipped and not listed).
    const QStringList& Eseguite() const { return eseguite_; }
    int InCoda() const { return int(coda_.size()); }
    bool Occupato() const { return corrente_ != Nessuna; }
    bool Visibile() const;
    // Where the character stands (or is gliding to).
    QPoint Posizione() const;
    FinestraMago& Finestra() { return *finestra_; }
    FumettoMago& Fumetto() { return *fumetto_; }
    Voce& voce() { return *voce_; }
    QFont FontFumetto() const { return font_; }
    static bool Animazione(const QString& nome);

signals:
    // A request has been carried out (or cut short by Stop).
    void Concluso();

private:
    enum Tipo { Nessuna, Parla, Anima, Mostra, Nascondi, Sposta };
    struct Richiesta {
        Tipo tipo;
        QString testo;
        QPoint punto;
    };
    void Accoda(Richiesta r);
    void Prossima();
    void Esegui(const Richiesta& r);
    void Fatto(int generazione);
    void Interrompi();
    void MostraFumetto();
    // False when a window of the character's size at that corner would lie outside every
    // display (the parking point): then no window of the character is mapped at all.
    bool SulloSchermo(QPoint angolo) const;
    void MostraFinestra();

    std::unique_ptr<FinestraMago> finestra_;
    std::unique_ptr<FumettoMago> fumetto_;
    Voce* voce_;
    QPointer<QWidget> vivaFinestra_, vivoFumetto_;
    std::deque<Richiesta> coda_;
    Tipo corrente_ = Nessuna;
    int generazione_ = 0;
    bool visibile_ = false;
    int lingua_ = 1040;
    int stile_ = StileIniziale;
    QFont font_;
    QStringList eseguite_;
    QTimer chiudiFumetto_;
};
