/*
 * Builds the clock's date and time text from the system's short date format, taking a single
 * reading so that midnight cannot fall between the two.
 */
#include "core/Servizi.h"

#include <QLocale>

QString Orologio::DataOraTesto() {
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Italian, QLocale::Italy);
    QString data = locale.dateFormat(QLocale::ShortFormat);
    if (!data.contains(QStringLiteral("yyyy"))) data.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QDateTime adesso = Adesso();
    return locale.toString(adesso.date(), data) + u' ' + adesso.time().toString(QStringLiteral("HH:mm:ss"));
}
