/*
 * Checks that data starts as RTF before handing it to Lettore, and turns the result of loading a
 * file into an Esito. Each function clears the document before anything else, so refused or
 * unreadable input leaves it empty.
 */
#include "platform/rtf/LettoreRtf.h"

#include "platform/rtf/Lettore.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <cctype>

namespace Rtf {

bool LeggiRtf(const QByteArray& dati, QTextDocument& documento) {
    documento.clear();
    qsizetype inizio = 0;
    if (dati.startsWith("\xEF\xBB\xBF")) inizio = 3;
    while (inizio < dati.size() && std::isspace(static_cast<unsigned char>(dati[inizio])))
        ++inizio;
    if (dati.mid(inizio, 5) != "{\\rtf") return false;
    // Tab stops every half inch unless the document says otherwise.
    QTextOption opzione = documento.defaultTextOption();
    // 720 twips at 15 twips to the pixel give 48 pixels, half an inch at 96 dpi.
    opzione.setTabStopDistance(720 / 15.0);
    documento.setDefaultTextOption(opzione);
    const QByteArray corpo = dati.mid(inizio);
    Lettore lettore(corpo, documento);
    lettore.Leggi();
    return true;
}

Esito CaricaFileRtf(const QString& percorso, QTextDocument& documento) {
    documento.clear();
    const QFileInfo info(percorso);
    if (!info.exists() || info.isDir()) return Esito::Mancante;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return Esito::Illeggibile;
    const QByteArray dati = file.readAll();
    // readAll returns whatever it got before an error, so a partly read file shows up only through
    // error().
    if (file.error() != QFileDevice::NoError) return Esito::Illeggibile;
    return LeggiRtf(dati, documento) ? Esito::Caricato : Esito::Illeggibile;
}

void MostraAvviso(QTextDocument& documento, const QString& testo) {
    documento.clear();
    QTextCursor c(&documento);
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    b.setTopMargin(40);
    c.setBlockFormat(b);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(16);
    c.insertText(testo, f);
}

} // namespace Rtf
