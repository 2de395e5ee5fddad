/*
 * Hands freed heap memory back through glibc's malloc_trim and reads the resident size from the
 * VmRSS line of /proc/self/status.
 */
#include "platform/memoria/Memoria.h"

#include <QFile>
#include <QRegularExpression>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Memoria {

void RestituisciLibera() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

long long Residente() {
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly)) return -1;
    const QString testo = QString::fromLatin1(stato.readAll());
    const auto m =
        QRegularExpression(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption)
            .match(testo);
    // The line is in kB: 2048 kB comes back as 2097152 bytes.
    return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : -1;
}

} // namespace Memoria
