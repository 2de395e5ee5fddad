#pragma once
// Presentation settings beyond the eighteen of the profile: letter and word spacing of the
// stimuli, reading groups and instructions. The profile file stays exactly as other copies of
// the program read it; these live in "<nome>.opzioni.ini" beside it:
//
//   [Presentazione]
//   SpaziaturaLettere=10
//   SpaziaturaParole=50
//
//   Profilo=3f2a9c0d81b7e645
//   [Precedente]
//   SpaziaturaLettere=0
//   SpaziaturaParole=0
//   Profilo=0b91c2d4e5f60718
//
// Windows-1252, CR LF. Spacings are percentages of the font's size (its em), so they grow with
// the font. A missing file, key or a damaged value gives that setting's default.
//
// The profile and its options are saved as one unit although they are two files: "Profilo" is
// the stamp of the profile file each section was saved with. The options are written first,
// the new ones with the new profile's stamp and the previous ones with the stamp of the profile
// still on disk, then the profile replaces the old one; so whichever profile a reader finds,
// a crash between the two writes or not, the section with its stamp is the one saved with it.
// A section without a stamp (older versions) or a profile no section matches (written by a
// program that knows no options) gets the newest section.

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

// The stamp of a profile file's bytes.
QString Timbro(const QByteArray& profilo);

// The file: the options saved with the profile stamped timbro, then, when given, the ones
// saved with the profile stamped timbroPrecedente.
QByteArray Componi(const OpzioniPresentazione& opzioni, const QString& timbro = {},
                   const OpzioniPresentazione& precedenti = {}, const QString& timbroPrecedente = {});
// The options of the section saved with the profile stamped timbro, else the newest.
OpzioniPresentazione Leggi(const QByteArray& contenuto, const QString& timbro = {});

// Loads the options of the profile at fileUtente whose bytes are profilo: defaults when the
// file is missing or damaged.
OpzioniPresentazione Carica(const QString& fileUtente, const QByteArray& profilo = {});
// Writes them atomically, as saved with the profile bytes profilo, keeping beside them the
// options of the profile now on disk (precedente; none when there is no profile yet). False
// on failure, with why in motivo when given. Defaults are not written for a user who has no
// options file yet.
bool Salva(const OpzioniPresentazione& opzioni, const QString& fileUtente, const QByteArray& profilo,
           const QByteArray* precedente, QString* motivo = nullptr);

// The font with the spacings applied, in pixels of the font's own size.
QFont ConSpaziatura(QFont font, const OpzioniPresentazione& opzioni);

} // namespace Opzioni
