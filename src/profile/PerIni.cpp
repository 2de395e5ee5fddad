#include "profile/PerIni.h"

#include "core/Cartelle.h"
#include "platform/lock/BloccoNome.h"
#include "platform/text/File.h"
#include "platform/text/Temporanei.h"
#include "platform/text/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

namespace PerIni {

void ProfiloPredefinito(ProfiloUtente& profilo) {
    profilo = ProfiloUtente{};
}

QString FormaStampa(double valore) {
    // The sign is added apart, so the digits come from the absolute value: 36 gives " 36 ", -5
    // gives "-5 " and 0.5 gives " 0.5 ". Whole numbers below 1e15 go through an integer, which
    // prints them without an exponent.
    QString cifre = (std::floor(valore) == valore && std::abs(valore) < 1e15)
                        ? QString::number(static_cast<long long>(std::abs(valore)))
                        : QString::number(std::abs(valore), 'g', 15);
    return (valore < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + cifre + u' ';
}

static QString Booleano(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

QByteArray ComponiProfilo(const ProfiloUtente& p) {
    // The order is the file format: adding, removing or moving an entry here needs the same change
    // in LeggiProfilo, and shifts every later value of files already saved.
    const QStringList righe = {Booleano(p.SalvaUtente),
                               p.NomeFont,
                               FormaStampa(p.DimensioneFont),
                               FormaStampa(p.Velocita),
                               FormaStampa(p.ColoreSfondo),
                               FormaStampa(p.ColoreFont),
                               FormaStampa(p.ColoreRettangolo),
                               FormaStampa(p.SpessoreRettangolo),
                               Booleano(p.Suoni),
                               FormaStampa(p.TipoCarattere),
                               FormaStampa(p.VelocitaVoce),
                               FormaStampa(p.TonoVoce),
                               Booleano(p.Parlato),
                               Booleano(p.Animazioni),
                               Booleano(p.Fumetto),
                               Booleano(p.FumettoCompleto),
                               p.NomeFontFumetto,
                               FormaStampa(p.DimensioneFontFumetto)};
    return Testo::ComponiRighe(righe);
}

namespace {

// Reads the fields of a profile in file order; any failure marks the whole read as failed.
class LettoreProfilo {
public:
    explicit LettoreProfilo(const QString& testo) : campi_(testo) {}
    bool ok = true;

    QString Stringa() {
        QString campo;
        // After a failure the later reads still run and return something, so no value may be used
        // before ok has been checked.
        if (!campi_.Prossimo(campo)) ok = false;
        return campo;
    }
    bool Booleano() {
        const QString campo = Stringa();
        // Only the first character counts, and it must be a capital T with no space before it.
        // Other text reads as false without marking the file damaged; a missing field does mark
        // it, through Stringa.
        return !campo.isEmpty() && campo[0] == u'T';
    }
    double Numero() {
        const QString campo = Stringa().trimmed();
        bool convertito = false;
        const double v = campo.toDouble(&convertito);
        // "nan" and "inf" read as numbers but are no setting: the file is damaged.
        if (!convertito || !std::isfinite(v)) {
            ok = false;
            return 0;
        }
        return v;
    }
    int16_t Intero() {
        const double v = Numero();
        // Whole-number conversion of the platform rounds halves to even.
        const double arrotondato = std::nearbyint(v);
        // The range is checked before the cast, because converting a double that does not fit is
        // undefined. The check follows the rounding: 32767.4 becomes 32767 and passes, 32767.5
        // becomes 32768 and fails.
        if (arrotondato < std::numeric_limits<int16_t>::min() ||
            arrotondato > std::numeric_limits<int16_t>::max()) {
            ok = false;
            return 0;
        }
        return static_cast<int16_t>(arrotondato);
    }

private:
    Testo::LettoreCampi campi_;
};

} // namespace

bool LeggiProfilo(const QByteArray& contenuto, ProfiloUtente& p) {
    LettoreProfilo in(Testo::DaWindows1252(contenuto));
    // Fields go into a local copy, so a damaged file leaves the caller's profile untouched.
    ProfiloUtente letto;
    letto.SalvaUtente = in.Booleano();
    letto.NomeFont = in.Stringa();
    letto.DimensioneFont = in.Intero();
    letto.Velocita = in.Intero();
    letto.ColoreSfondo = in.Numero();
    letto.ColoreFont = in.Numero();
    letto.ColoreRettangolo = in.Numero();
    letto.SpessoreRettangolo = in.Intero();
    letto.Suoni = in.Booleano();
    letto.TipoCarattere = in.Intero();
    letto.VelocitaVoce = in.Intero();
    letto.TonoVoce = in.Intero();
    letto.Parlato = in.Booleano();
    letto.Animazioni = in.Booleano();
    letto.Fumetto = in.Booleano();
    letto.FumettoCompleto = in.Booleano();
    letto.NomeFontFumetto = in.Stringa();
    letto.DimensioneFontFumetto = in.Intero();
    if (!in.ok) return false;
    // These bytes hold no presentation options; without this line the assignment below would reset
    // the caller's to their defaults.
    letto.Presentazione = p.Presentazione;
    p = letto;
    return true;
}

namespace {

// A reader waits for a save of another computer a short while, then reads anyway.
constexpr std::chrono::milliseconds AttesaLettura{2000};

BloccoNome BloccoDelProfilo(const QString& file) {
    const QFileInfo info(file);
    return BloccoNome(info.absolutePath(), info.fileName());
}

} // namespace

void CaricaProfilo(ProfiloUtente& profilo, const QString& fileUtente) {
    const QString file = File::TrovaSenzaCaso(fileUtente);
    // The profile and its options read as one unit, never across another computer's save.
    BloccoNome blocco = BloccoDelProfilo(file);
    blocco.Prendi(AttesaLettura, false);
    QByteArray contenuto;
    const bool letto = Cartelle::EsisteFile(fileUtente) && File::LeggiIntero(file, contenuto);
    if (!letto) contenuto.clear();
    if (!letto || !LeggiProfilo(contenuto, profilo)) ProfiloPredefinito(profilo);
    profilo.Presentazione = Opzioni::Carica(fileUtente, contenuto);
}

bool SalvaProfilo(const ProfiloUtente& profilo, const QString& fileUtente, QString* motivo) {
    const QString file = File::TrovaSenzaCaso(fileUtente);
    // One save of this pupil at a time, on every computer sharing the folder.
    BloccoNome blocco = BloccoDelProfilo(file);
    if (blocco.Prendi(AttesaBlocco) == BloccoIntervallo::Esito::Occupato) {
        if (motivo) *motivo = MotivoBloccoOccupato();
        return false;
    }
    // The options first, stamped with the new profile and keeping those of the profile on
    // disk; then the profile, whose rename completes the unit.
    const QByteArray nuovo = ComponiProfilo(profilo);
    QByteArray vecchio;
    const bool cEra = QFileInfo(file).isFile() && File::LeggiIntero(file, vecchio);
    return Opzioni::Salva(profilo.Presentazione, fileUtente, nuovo, cEra ? &vecchio : nullptr, motivo) &&
           File::ScriviIntero(file, nuovo, motivo);
}

int RimuoviTemporanei(const QString& cartella) {
    return Temporanei::RimuoviAbbandonati(cartella);
}

} // namespace PerIni
