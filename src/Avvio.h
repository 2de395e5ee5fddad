#pragma once
// Start-up: one running copy, the settings tree, the first profile and the splash screen.

#include <QString>
#include <memory>

class BloccoEsclusivo;
class StatoApplicazione;

// Refuses a second running copy: a lock file outside the settings tree, so that a copy that
// is refused creates no folder. The lock lasts as long as the copy that holds it, so nothing
// a crashed or killed copy left behind blocks the next start.
class IstanzaUnica {
public:
    // percorsoLock: the lock file; empty gives the default one in the runtime folder.
    explicit IstanzaUnica(const QString& percorsoLock = {});
    ~IstanzaUnica();
    // True when no other copy holds the lock (and this one now holds it).
    bool Acquisisci();
    static QString PercorsoPredefinito();

private:
    std::unique_ptr<BloccoEsclusivo> lock_;
};

// The program's entry: refuses a second copy, builds the settings tree, makes the default user
// current, loads its profile, seeds the random generator and shows the splash screen.
// Returns 0 when the program goes on to its event loop, otherwise the exit status.
int AvviaProgramma(StatoApplicazione& stato, IstanzaUnica& istanza);

// Loads Qt's own Italian translations, so that standard buttons and dialogs read "Sì", "No",
// "Annulla". False when they are not installed.
bool InstallaTraduzioniQt();

// The program's own folder (sounds, help documents): next to the binary in the build tree,
// <prefix>/share/lumetra once installed.
QString TrovaCartellaProgramma();
