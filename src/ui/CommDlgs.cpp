#include "ui/CommDlgs.h"

#include "app/Stato.h"

#include <QFileInfo>
#include <QLabel>
#include <cmath>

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
    const QString modello = QStringLiteral("*.es%1").arg(tipo);
    return {{modello, modello}, {QStringLiteral("Files di testo"), QStringLiteral("*.*")}};
}

bool ScegliColore(StatoApplicazione& stato, QWidget* proprietario, QLabel* target) {
    if (!stato.servizi.dialoghi || !target) return false;
    const std::optional<QColor> colore = stato.servizi.dialoghi->ScegliColore(proprietario);
    if (!colore) return false;
    QPalette p = target->palette();
    p.setColor(QPalette::WindowText, *colore);
    target->setPalette(p);
    return true;
}

int PuntiInteri(double punti) {
    return static_cast<int>(std::nearbyint(punti));
}

bool ScegliFont(StatoApplicazione& stato, QWidget* proprietario, QLabel* target) {
    if (!stato.servizi.dialoghi || !target) return false;
    const std::optional<QFont> scelto = stato.servizi.dialoghi->ScegliFont(proprietario);
    if (!scelto) return false;
    QFont f = target->font();
    f.setBold(scelto->weight() >= QFont::Bold);
    f.setItalic(scelto->italic());
    f.setUnderline(scelto->underline());
    f.setFamily(scelto->family());
    const double punti = scelto->pointSizeF() > 0 ? scelto->pointSizeF() : scelto->pixelSize() * 0.75;
    f.setPointSize(std::max(1, PuntiInteri(punti)));
    target->setFont(f);
    return true;
}
