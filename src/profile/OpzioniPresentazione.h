#pragma once
// Presentation settings beyond the eighteen of the profile: letter and word spacing of the
// stimuli, reading groups and instructions. The profile file stays exactly as other copies of
// the program read it; these live in "<nome>.opzioni.ini" beside it:
//
//   [Presentazione]
//   SpaziaturaLettere=10
//   SpaziaturaParole=50
//
// Windows-1252, CR LF. Spacings are percentages of the font's size (its em), so they grow with
// the font. A missing file, key or a damaged value gives that setting's default.

#include <QString>
#include <cstdint>

class QFont;

struct OpzioniPresentazione {
    // Extra space after every letter, and extra space in every blank between words.
    int16_t SpaziaturaLettere = 0;
    int16_t SpaziaturaParole = 0;

    static constexpr int16_t MassimoLettere = 50;
    static constexpr int16_t MassimoParole = 150;

    bool operator==(const OpzioniPresentazione&) const = default;
};

namespace Opzioni {

// The options file of the profile at fileUtente ("<cartella>/<nome>.ini"), found without
// regard to letter case.
QString PercorsoOpzioni(const QString& fileUtente);
// True for a file name of the users folder that holds options, not a user's profile.
bool FileDiOpzioni(const QString& nomeFile);

QByteArray Componi(const OpzioniPresentazione& opzioni);
OpzioniPresentazione Leggi(const QByteArray& contenuto);

// Loads the options of the profile at fileUtente: defaults when the file is missing or damaged.
OpzioniPresentazione Carica(const QString& fileUtente);
// Writes them atomically; false on failure, with why in motivo when given. Defaults are not
// written for a user who has no options file yet.
bool Salva(const OpzioniPresentazione& opzioni, const QString& fileUtente, QString* motivo = nullptr);

// The font with the spacings applied, in pixels of the font's own size.
QFont ConSpaziatura(QFont font, const OpzioniPresentazione& opzioni);

} // namespace Opzioni
