/*
 * Converts letter and word spacing to the text of a small ini file and back, and applies them to a
 * font. Componi and Leggi work on bytes alone; Carica and Salva wrap them with file access and
 * compute the stamps from the profile's bytes. Before it writes, a save reads back the options
 * matching the profile still on disk, so that they can go into the second section; a load then
 * chooses between the two sections by stamp. Writer and reader share the section and key
 * constants, so a changed constant makes existing files read as defaults.
 */
#include "profile/OpzioniPresentazione.h"

#include "platform/text/File.h"
#include "platform/text/Testo.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>

namespace Opzioni {

namespace {

const QString Sezione = QStringLiteral("[Presentazione]");
const QString ChiaveLettere = QStringLiteral("SpaziaturaLettere");
const QString ChiaveParole = QStringLiteral("SpaziaturaParole");
const QString Estensione = QStringLiteral(".opzioni.ini");
const QString SezionePrecedente = QStringLiteral("[Precedente]");
const QString ChiaveProfilo = QStringLiteral("Profilo");

// A whole number within 0..massimo, or the default.
int16_t Valore(const QString& testo, int16_t massimo, int16_t predefinito) {
    // An out-of-range number falls back to the default instead of being clamped: 160 with a
    // maximum of 150 gives predefinito, not 150. The range is tested on the int, before the cast,
    // so 70000 cannot wrap into a plausible int16_t.
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= massimo ? static_cast<int16_t>(v) : predefinito;
}

} // namespace

QString PercorsoOpzioni(const QString& fileUtente) {
    QString base = fileUtente;
    // The 4 is the length of ".ini": "Anna.INI" becomes "Anna.opzioni.ini". A path without that
    // ending just gets the suffix added.
    if (base.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive)) base.chop(4);
    return File::TrovaSenzaCaso(base + Estensione);
}

bool FileDiOpzioni(const QString& nomeFile) {
    // The options suffix itself ends in ".ini", so a test for ".ini" alone would take these files
    // for profiles.
    return nomeFile.endsWith(Estensione, Qt::CaseInsensitive);
}

QString Timbro(const QByteArray& profilo) {
    // The first 16 hex digits are 8 bytes of the hash, enough to tell one profile from another.
    // Empty input still gives a non-empty stamp.
    return QString::fromLatin1(QCryptographicHash::hash(profilo, QCryptographicHash::Sha1).toHex().left(16));
}

QByteArray Componi(const OpzioniPresentazione& o, const QString& timbro,
                   const OpzioniPresentazione& precedenti, const QString& timbroPrecedente) {
    QStringList righe = {Sezione, ChiaveLettere + u'=' + QString::number(o.SpaziaturaLettere),
                         ChiaveParole + u'=' + QString::number(o.SpaziaturaParole)};
    if (!timbro.isEmpty()) righe << ChiaveProfilo + u'=' + timbro;
    // A previous section with the new stamp would never be chosen.
    if (!timbroPrecedente.isEmpty() && timbroPrecedente != timbro)
        righe << SezionePrecedente << ChiaveLettere + u'=' + QString::number(precedenti.SpaziaturaLettere)
              << ChiaveParole + u'=' + QString::number(precedenti.SpaziaturaParole)
              << ChiaveProfilo + u'=' + timbroPrecedente;
    return Testo::ComponiRighe(righe);
}

OpzioniPresentazione Leggi(const QByteArray& contenuto, const QString& timbro) {
    const OpzioniPresentazione predefinite;
    struct Parte {
        OpzioniPresentazione o;
        QString timbro;
    };
    // The newest section first, then the previous one.
    Parte parti[2];
    // Stays null before the first header and inside an unknown section, so keys found there are
    // skipped instead of landing in the wrong settings.
    Parte* dentro = nullptr;
    for (const QString& riga : Testo::Righe(contenuto)) {
        const QString r = riga.trimmed();
        if (r.startsWith(u'[')) {
            dentro = r.compare(Sezione, Qt::CaseInsensitive) == 0             ? &parti[0]
                     : r.compare(SezionePrecedente, Qt::CaseInsensitive) == 0 ? &parti[1]
                                                                              : nullptr;
            continue;
        }
        const qsizetype uguale = r.indexOf(u'=');
        if (!dentro || uguale < 0) continue;
        const QString chiave = r.left(uguale).trimmed();
        const QString valore = r.mid(uguale + 1);
        OpzioniPresentazione& o = dentro->o;
        if (chiave.compare(ChiaveLettere, Qt::CaseInsensitive) == 0)
            o.SpaziaturaLettere =
                Valore(valore, OpzioniPresentazione::MassimoLettere, predefinite.SpaziaturaLettere);
        else if (chiave.compare(ChiaveParole, Qt::CaseInsensitive) == 0)
            o.SpaziaturaParole =
                Valore(valore, OpzioniPresentazione::MassimoParole, predefinite.SpaziaturaParole);
        else if (chiave.compare(ChiaveProfilo, Qt::CaseInsensitive) == 0)
            dentro->timbro = valore.trimmed();
    }
    // After a save cut short, the file holds sections A (new) and B (previous) while the profile
    // on disk still has stamp B, so parti[1] is returned. With no match the newest section wins.
    // The empty test matters: a missing section also has an empty stamp, and without the test it
    // would match an empty timbro and return defaults.
    if (!timbro.isEmpty() && parti[0].timbro != timbro && parti[1].timbro == timbro) return parti[1].o;
    return parti[0].o;
}

OpzioniPresentazione Carica(const QString& fileUtente, const QByteArray& profilo) {
    QByteArray contenuto;
    if (!File::LeggiIntero(PercorsoOpzioni(fileUtente), contenuto)) return {};
    return Leggi(contenuto, Timbro(profilo));
}

bool Salva(const OpzioniPresentazione& opzioni, const QString& fileUtente, const QByteArray& profilo,
           const QByteArray* precedente, QString* motivo) {
    // A user who never changed them has no file: the folder holds what it always held.
    const QString percorso = PercorsoOpzioni(fileUtente);
    const bool esiste = QFileInfo::exists(percorso);
    // Once a file exists, defaults are written too; otherwise the old spacings would survive a
    // reset.
    if (opzioni == OpzioniPresentazione{} && !esiste) return true;
    OpzioniPresentazione precedenti;
    // This must run before the write replaces the file. Choosing by the old profile's stamp also
    // covers an earlier interrupted save: if the file holds A and B and the profile on disk is B,
    // saving C keeps B's options, not A's.
    if (precedente && esiste) precedenti = Carica(fileUtente, *precedente);
    return File::ScriviIntero(
        percorso, Componi(opzioni, Timbro(profilo), precedenti, precedente ? Timbro(*precedente) : QString()),
        motivo);
}

QFont ConSpaziatura(QFont font, const OpzioniPresentazione& o) {
    // The em in pixels as the font is drawn on screen (a size set in points or in pixels).
    const double em = QFontInfo(font).pixelSize();
    // Both calls take pixels, hence the conversion from percentages: with an em of 48 pixels, 10
    // adds 4.8 pixels after a letter.
    font.setLetterSpacing(QFont::AbsoluteSpacing, em * std::clamp<int>(o.SpaziaturaLettere, 0, 100) / 100.0);
    font.setWordSpacing(em * std::clamp<int>(o.SpaziaturaParole, 0, 300) / 100.0);
    return font;
}

} // namespace Opzioni
