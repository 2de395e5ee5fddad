/*
 * Carries the answers of the dialog service into the program: the chosen file's name goes to the
 * shared state, a colour or font to the label given. With no service set, each choice ends as if
 * cancelled. ScegliFont checks the size through PuntiInteri before it touches the label.
 */
#include "ui/CommDlgs.h"

#include "core/Stato.h"

#include <QFileInfo>
#include <QLabel>
#include <cmath>
#include <limits>

QString ScegliFile(StatoApplicazione& stato, QWidget* proprietario, const QString& titolo,
                   const QString& nomeIniziale, const FiltriFile& filtri, const QString& cartellaIniziale,
                   const QString& estensionePredefinita) {
    QString percorso;
    if (stato.servizi.dialoghi)
        percorso = stato.servizi.dialoghi->ApriFile(proprietario, titolo, nomeIniziale, filtri,
                                                    cartellaIniziale, estensionePredefinita);
    stato.NomeFileScelto = percorso.isEmpty() ? QString() : QFileInfo(percorso).fileName();
    return percorso;
}

FiltriFile FiltriEsercizio(int tipo) {
    // For tipo 3 the pattern is "*.es3", used both as the text shown and as the filter.
    const QString modello = QStringLiteral("*.es%1").arg(tipo);
    return {{modello, modello}, {QStringLiteral("Files di testo"), QStringLiteral("*.*")}};
}

bool ScegliColore(StatoApplicazione& stato, QWidget* proprietario, QLabel* target) {
    if (!stato.servizi.dialoghi || !target) return false;
    const std::optional<QColor> colore = stato.servizi.dialoghi->ScegliColore(proprietario);
    if (!colore || !colore->isValid()) return false;
    QPalette p = target->palette();
    // Solid colours only.
    p.setColor(QPalette::WindowText, QColor(colore->red(), colore->green(), colore->blue()));
    target->setPalette(p);
    return true;
}

int PuntiInteri(double punti) {
    // In the default rounding mode 10.5 gives 10 and 11.5 gives 12.
    const double interi = std::nearbyint(punti);
    // The comparisons are negated so that NaN, which fails every comparison, returns here instead
    // of reaching the cast, which is undefined for values an int cannot hold.
    if (!(interi > -2147483648.0)) return std::numeric_limits<int>::min();
    if (!(interi < 2147483647.0)) return std::numeric_limits<int>::max();
    return static_cast<int>(interi);
}

bool ScegliFont(StatoApplicazione& stato, QWidget* proprietario, QLabel* target) {
    if (!stato.servizi.dialoghi || !target) return false;
    const std::optional<QFont> scelto = stato.servizi.dialoghi->ScegliFont(proprietario, target->font());
    if (!scelto) return false;
    // A font sized in pixels reports a point size of -1; its pixels are then converted at 96 per
    // inch, so 16 pixels become 12 points.
    const double punti = scelto->pointSizeF() > 0 ? scelto->pointSizeF() : scelto->pixelSize() * 0.75;
    const int interi = punti > 0 ? PuntiInteri(punti) : 0;
    // A size of 0.5 rounds to 0 and is refused, while 0.6 becomes 1 and passes.
    if (scelto->family().trimmed().isEmpty() || interi < 1) throw FontNonValido{};
    QFont f = target->font();
    f.setBold(scelto->weight() >= QFont::Bold);
    f.setItalic(scelto->italic());
    f.setUnderline(scelto->underline());
    f.setFamily(scelto->family());
    f.setPointSize(interi);
    target->setFont(f);
    return true;
}
