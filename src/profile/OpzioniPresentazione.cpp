/*
 * Reads and writes two spacing percentages as a small text section, and applies them to a font.
 * Carica hands the file's bytes to Leggi, and Salva writes the bytes Componi makes; both take the
 * path from PercorsoOpzioni. Leggi starts from the defaults and replaces only what it understands,
 * so a bad line costs one setting and not the whole file.
 */
#include "profile/OpzioniPresentazione.h"

#include "platform/text/File.h"
#include "platform/text/Testo.h"

#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <algorithm>

namespace Opzioni {

namespace {

const QString Sezione = QStringLiteral("[Presentazione]");
const QString ChiaveLettere = QStringLiteral("SpaziaturaLettere");
const QString ChiaveParole = QStringLiteral("SpaziaturaParole");
const QString Estensione = QStringLiteral(".opzioni.ini");

// A whole number within 0..massimo, or the default.
int16_t Valore(const QString& testo, int16_t massimo, int16_t predefinito) {
    // Values out of range are replaced, not clamped: for letters 50 is kept, while 51, -1 and
    // "abc" give the default.
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= massimo ? static_cast<int16_t>(v) : predefinito;
}

} // namespace

QString PercorsoOpzioni(const QString& fileUtente) {
    QString base = fileUtente;
    // "anna.ini" becomes "anna.opzioni.ini"; a path without the extension just gains the suffix.
    if (base.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive)) base.chop(4);
    return File::TrovaSenzaCaso(base + Estensione);
}

bool FileDiOpzioni(const QString& nomeFile) {
    return nomeFile.endsWith(Estensione, Qt::CaseInsensitive);
}

QByteArray Componi(const OpzioniPresentazione& o) {
    return Testo::ComponiRighe({Sezione, ChiaveLettere + u'=' + QString::number(o.SpaziaturaLettere),
                                ChiaveParole + u'=' + QString::number(o.SpaziaturaParole)});
}

OpzioniPresentazione Leggi(const QByteArray& contenuto) {
    const OpzioniPresentazione predefinite;
    OpzioniPresentazione o;
    bool nellaSezione = false;
    for (const QString& riga : Testo::Righe(contenuto)) {
        const QString r = riga.trimmed();
        if (r.startsWith(u'[')) {
            nellaSezione = r.compare(Sezione, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype uguale = r.indexOf(u'=');
        // Lines outside the section or without '=' are skipped. When a key is repeated the last
        // line wins, even if its bad value brings back the default.
        if (!nellaSezione || uguale < 0) continue;
        const QString chiave = r.left(uguale).trimmed();
        const QString valore = r.mid(uguale + 1);
        if (chiave.compare(ChiaveLettere, Qt::CaseInsensitive) == 0)
            o.SpaziaturaLettere =
                Valore(valore, OpzioniPresentazione::MassimoLettere, predefinite.SpaziaturaLettere);
        else if (chiave.compare(ChiaveParole, Qt::CaseInsensitive) == 0)
            o.SpaziaturaParole =
                Valore(valore, OpzioniPresentazione::MassimoParole, predefinite.SpaziaturaParole);
    }
    return o;
}

OpzioniPresentazione Carica(const QString& fileUtente) {
    QByteArray contenuto;
    if (!File::LeggiIntero(PercorsoOpzioni(fileUtente), contenuto)) return {};
    return Leggi(contenuto);
}

bool Salva(const OpzioniPresentazione& opzioni, const QString& fileUtente, QString* motivo) {
    // A user who never changed them has no file: the folder holds what it always held.
    const QString percorso = PercorsoOpzioni(fileUtente);
    // Once a file exists the defaults are written too, or the old spacings would come back at the
    // next Carica.
    if (opzioni == OpzioniPresentazione{} && !QFileInfo::exists(percorso)) return true;
    return File::ScriviIntero(percorso, Componi(opzioni), motivo);
}

QFont ConSpaziatura(QFont font, const OpzioniPresentazione& o) {
    // The em in pixels as the font is drawn on screen (a size set in points or in pixels).
    const double em = QFontInfo(font).pixelSize();
    // With an em of 40 pixels, 10 for letters adds 4 pixels and 50 for words adds 20.
    font.setLetterSpacing(QFont::AbsoluteSpacing, em * std::clamp<int>(o.SpaziaturaLettere, 0, 100) / 100.0);
    font.setWordSpacing(em * std::clamp<int>(o.SpaziaturaParole, 0, 300) / 100.0);
    return font;
}

} // namespace Opzioni
