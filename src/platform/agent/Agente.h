#pragma once
// The assistant's control and character, as the screens' Merlino drives them: a character is
// loaded by identifier and file name; Speak, Play, Show, Hide and MoveTo are queued and
// carried out one after another on the event loop, every call returning at once; Stop cancels
// the queued requests at once, StopAll stops everything at once.

#include <QString>
#include <memory>

class QWidget;

class PersonaggioAgente {
public:
    virtual ~PersonaggioAgente() = default;
    virtual void setLanguageID(int lingua) = 0;
    virtual int BalloonStyle() const = 0;
    virtual void setBalloonStyle(int stile) = 0;
    virtual void setBalloonFontName(const QString& nome) = 0;
    virtual void setBalloonFontSize(int punti) = 0;
    // Text may begin with speech tags such as \Spd=130\ and \Pit=100\.
    virtual void Speak(const QString& testo) = 0;
    // An unknown animation name is skipped.
    virtual void Play(const QString& animazione) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void Stop() = 0;
    virtual void StopAll() = 0;
};

class ControlloAgente {
public:
    virtual ~ControlloAgente() = default;
    // Characters.Load: false when the character cannot be loaded.
    virtual bool Load(const QString& identificatore, const QString& file) = 0;
    // Characters.Item: the loaded character, or nullptr.
    virtual PersonaggioAgente* Item(const QString& identificatore) = 0;
    // The screen the character's windows stay above; not a request of the character.
    virtual void setProprietario(QWidget* schermo) { (void)schermo; }
};

// Makes one control for each screen that uses the assistant.
class FabbricaAgente {
public:
    virtual ~FabbricaAgente() = default;
    virtual std::unique_ptr<ControlloAgente> Crea() = 0;
};
