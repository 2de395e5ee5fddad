#pragma once
// The cells of one report record that varies with i, for the viewer and printing tests.

#include <QString>
#include <QStringList>

inline QStringList Record(int i, const QString& completato = QString::fromUtf8("sì")) {
    return {QStringLiteral("22/12/2026 10:%1:00").arg(i % 60, 2, 10, QChar('0')),
            QStringLiteral("es%1.es1").arg(i),
            "3",
            "Arial 24",
            "20",
            QString::number(i % 21),
            QString::number(20 - i % 21),
            completato};
}
