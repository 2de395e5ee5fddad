#pragma once
// Recording stand-ins for the assistant, the sound player and the dialogs, so that a test can
// read what a screen asked for, in order, and answer a dialog.

#include "platform/agent/Agente.h"
#include "platform/sound/LettoreSuoni.h"
#include "ui/Dialoghi.h"

#include <QStringList>
#include <deque>
#include <memory>

// Every request of every control it made, as text: "Load Merlin Merlin.acs", "LanguageID 1040",
// "Style 3" (a write of the balloon style), "FontName Arial", "FontSize 14", "Speak <text>",
// "Play <name>", "Show", "Hide", "MoveTo x y", "Stop", "StopAll", "Release".
class AgenteRegistratore : public FabbricaAgente {
public:
    std::unique_ptr<ControlloAgente> Crea() override;
    QStringList richieste;
    int stileIniziale = 0;
    bool caricamentoFallisce = false;
    // The texts passed to Speak, in order.
    QStringList Parlato() const;
    void Azzera() { richieste.clear(); }
};

class SuoniRegistratore : public LettoreSuoni {
public:
    void Riproduci(const QString& percorso) override { riprodotti << percorso; }
    QStringList riprodotti;
};

// Dialogs answered from a script; an empty script cancels. Every call is recorded.
class DialoghiScriptati : public Dialoghi {
public:
    QString ApriFile(QWidget*, const QString& titolo, const QString& nomeIniziale, const FiltriFile& filtri,
                     const QString& cartellaIniziale, const QString& estensionePredefinita) override;
    std::optional<QColor> ScegliColore(QWidget*) override;
    std::optional<QFont> ScegliFont(QWidget*, const QFont& attuale) override;

    std::deque<QString> file;
    std::deque<QColor> colori;
    std::deque<QFont> font;

    struct ChiamataFile {
        QString titolo, nomeIniziale, cartella, estensione;
        FiltriFile filtri;
    };
    QList<ChiamataFile> chiamateFile;
    int chiamateColore = 0;
    int chiamateFont = 0;
    // The font each font dialog opened on.
    QList<QFont> fontIniziali;
};
