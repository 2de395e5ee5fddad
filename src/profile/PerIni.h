#pragma once
// The user profile: eighteen settings, kept one value a line in the user's ".ini" file, and the
// presentation options kept in a file of their own beside it.

#include "profile/OpzioniPresentazione.h"

#include <QString>
#include <cstdint>

struct ProfiloUtente {
    bool SalvaUtente = false;
    QString NomeFont = QStringLiteral("arial");
    int16_t DimensioneFont = 36;
    int16_t Velocita = 6;
    double ColoreSfondo = 16777215;
    double ColoreFont = 0;
    double ColoreRettangolo = 255;
    int16_t SpessoreRettangolo = 5;
    bool Suoni = true;
    int16_t TipoCarattere = 2;
    int16_t VelocitaVoce = 130;
    int16_t TonoVoce = 100;
    bool Parlato = true;
    bool Animazioni = true;
    bool Fumetto = true;
    bool FumettoCompleto = true;
    QString NomeFontFumetto = QStringLiteral("Arial");
    int16_t DimensioneFontFumetto = 14;
    // Not one of the eighteen lines: "<nome>.opzioni.ini".
    OpzioniPresentazione Presentazione;

    bool operator==(const ProfiloUtente&) const = default;
};

namespace PerIni {

// Every field to its default.
void ProfiloPredefinito(ProfiloUtente& profilo);
// Fills profilo from the file at fileUtente (found without regard to letter case), and its
// presentation options from the file beside it, those saved with this profile; a missing or
// damaged file gives its defaults. Never reports a failure.
void CaricaProfilo(ProfiloUtente& profilo, const QString& fileUtente);
// Writes profilo to the file at fileUtente (an existing file that differs only in case is
// replaced, never doubled) and its presentation options beside it, as one unit: under the
// pupil's lock, which excludes a save or a load of the same pupil on another computer, and
// with the options stamped so that a crash between the two atomic writes leaves the old
// profile with its old options (see OpzioniPresentazione.h).
// Returns false on failure and, when motivo is given, says why in Italian.
bool SalvaProfilo(const ProfiloUtente& profilo, const QString& fileUtente, QString* motivo = nullptr);

// Removes from cartella the temporary files that saves cut short left behind, when they are
// provably abandoned (Temporanei::RimuoviAbbandonati); returns how many were removed.
int RimuoviTemporanei(const QString& cartella);

// The file's bytes for a profile, and the parse of a file's text (false when damaged); the
// presentation options are no part of them.
QByteArray ComponiProfilo(const ProfiloUtente& profilo);
bool LeggiProfilo(const QByteArray& contenuto, ProfiloUtente& profilo);

// A number in the platform's print form: a leading space (or minus), the digits, a space.
QString FormaStampa(double valore);

} // namespace PerIni
