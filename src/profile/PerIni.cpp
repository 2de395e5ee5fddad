#include "profile/PerIni.h"

#include "core/Cartelle.h"
#include "platform/text/File.h"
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
    QString cifre = (std::floor(valore) == valore && std::abs(valore) < 1e15)
                        ? QString::number(static_cast<long long>(std::abs(valore)))
                        : QString::number(std::abs(valore), 'g', 15);
    return (valore < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + cifre + u' ';
}

static QString Booleano(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

QByteArray ComponiProfilo(const ProfiloUtente& p) {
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
        if (!campi_.Prossimo(campo)) ok = false;
        return campo;
    }
    bool Booleano() {
        const QString campo = Stringa();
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
    letto.Presentazione = p.Presentazione;
    p = letto;
    return true;
}

static void CaricaDiciottoRighe(ProfiloUtente& profilo, const QString& fileUtente) {
    if (!Cartelle::EsisteFile(fileUtente)) {
        ProfiloPredefinito(profilo);
        return;
    }
    QByteArray contenuto;
    if (!File::LeggiIntero(File::TrovaSenzaCaso(fileUtente), contenuto) || !LeggiProfilo(contenuto, profilo))
        ProfiloPredefinito(profilo);
}

void CaricaProfilo(ProfiloUtente& profilo, const QString& fileUtente) {
    CaricaDiciottoRighe(profilo, fileUtente);
    profilo.Presentazione = Opzioni::Carica(fileUtente);
}

bool SalvaProfilo(const ProfiloUtente& profilo, const QString& fileUtente, QString* motivo) {
    return File::ScriviIntero(File::TrovaSenzaCaso(fileUtente), ComponiProfilo(profilo), motivo) &&
           Opzioni::Salva(profilo.Presentazione, fileUtente, motivo);
}

int RimuoviTemporanei(const QString& cartella) {
    // The atomic save writes "<name>.ini.XXXXXX" beside the profile and renames it; a save cut
    // short by a crash or a kill leaves it behind. Only one copy of the program runs, so none
    // of them belongs to a save still going on.
    static const QRegularExpression temporaneo(QStringLiteral("^.+\\.ini\\.[A-Za-z0-9]{6}$"),
                                               QRegularExpression::CaseInsensitiveOption);
    int rimossi = 0;
    const QDir dir(cartella);
    for (const QFileInfo& voce : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (temporaneo.match(voce.fileName()).hasMatch() && QFile::remove(voce.filePath())) ++rimossi;
    }
    return rimossi;
}

} // namespace PerIni
