#pragma once
// The platform services that screens and engines use, injected so that a test can answer a
// question box, advance the clock, fix the random draws or record what was asked for.
// The program installs the real ones at start-up (ServiziReali.h).

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class LettoreSuoni;   // platform/sound: plays a wave file asynchronously
class FabbricaAgente; // platform/agent: makes the assistant's control for a screen
class Dialoghi;       // ui: open-file, colour and font dialogs
class Stampante;      // platform/print: the default printer, or a PDF file when there is none

enum class IconaMessaggio { Nessuna, Critica, Domanda, Esclamazione, Informazione };
enum class PulsantiMessaggio { Ok, SiNo, RiprovaAnnulla };
enum class RispostaMessaggio { Ok, Si, No, Riprova, Annulla };

class Messaggi {
public:
    virtual ~Messaggi() = default;
    // A modal message box; an empty title gives the application's title.
    virtual RispostaMessaggio Mostra(QWidget* proprietario, const QString& testo, PulsantiMessaggio pulsanti,
                                     IconaMessaggio icona, const QString& titolo) = 0;

    // The conventions: informative messages have OK and no icon, questions the question
    // icon with Yes and No.
    void Avviso(QWidget* proprietario, const QString& testo, const QString& titolo = {},
                IconaMessaggio icona = IconaMessaggio::Nessuna) {
        Mostra(proprietario, testo, PulsantiMessaggio::Ok, icona, titolo);
    }
    bool Domanda(QWidget* proprietario, const QString& testo, const QString& titolo = {}) {
        return Mostra(proprietario, testo, PulsantiMessaggio::SiNo, IconaMessaggio::Domanda, titolo) ==
               RispostaMessaggio::Si;
    }
};

class Orologio {
public:
    virtual ~Orologio() = default;
    // Elapsed seconds from a monotonic clock: never stalls or jumps at midnight or when the
    // wall clock is changed.
    virtual double Secondi() = 0;
    // The moment of an input event on the same clock as Secondi, from the event's own
    // timestamp (milliseconds of the window system): a key pressed while the program was busy
    // keeps the moment it was pressed. A clock that cannot place the timestamp gives Secondi().
    virtual double SecondiEvento(quint64 timestampMs) {
        (void)timestampMs;
        return Secondi();
    }
    // Local date and time.
    virtual QDateTime Adesso() = 0;
    // Local date and time as text in the regional general format: short date, a blank, time.
    QString DataOraTesto();
};

class Casuale {
public:
    virtual ~Casuale() = default;
    // Seeds the generator (from the clock in the program).
    virtual void Randomize(quint64 seme) = 0;
    // A number in [0, 1).
    virtual double Rnd() = 0;
};

struct Servizi {
    std::shared_ptr<Messaggi> messaggi;
    std::shared_ptr<Orologio> orologio;
    std::shared_ptr<Casuale> casuale;
    std::shared_ptr<Dialoghi> dialoghi;
    std::shared_ptr<LettoreSuoni> suoni;
    std::shared_ptr<FabbricaAgente> agente;
    std::shared_ptr<Stampante> stampante;
    // Ends the process at once (ConfermaUscita answered Yes); tests record the call instead.
    std::function<void(int)> termina;
};
