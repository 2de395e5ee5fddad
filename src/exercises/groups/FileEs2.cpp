#include "exercises/groups/FileEs2.h"

#include "exercises/FileEsercizio.h"
#include "platform/text/Testo.h"

#include <QSet>

namespace FileEs2 {

std::optional<QByteArray> Componi(const QString& bersaglio, const QString& gruppi) {
    const QString testo = u'[' + bersaglio + QStringLiteral("]\r\n") + FileEsercizio::RigheCrLf(gruppi) +
                          QStringLiteral("\r\n");
    bool ok = false;
    const QByteArray byte = Testo::AWindows1252(testo, &ok);
    if (!ok) return std::nullopt;
    return byte;
}

namespace {
// A blank typed after a group cannot be seen on the screen: it must not turn the target into
// a group that never matches.
QString SenzaSpaziFinali(QString s) {
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}
} // namespace

std::optional<DefinizioneLetta> Leggi(const QByteArray& contenuto) {
    Testo::LettoreCampi lettore(Testo::DaWindows1252(contenuto));
    QString primo;
    if (!lettore.Prossimo(primo)) return std::nullopt;
    primo = SenzaSpaziFinali(primo);
    if (primo.size() < 2 || primo[0] != u'[') return std::nullopt;
    DefinizioneLetta d;
    // The closing bracket is taken as present.
    d.Bersaglio = primo.mid(1, primo.size() - 2);
    QString gruppo;
    // Equal groups share one string, as equal letters do.
    QSet<QString> gruppi;
    while (!lettore.Finito() && lettore.Prossimo(gruppo))
        d.Stimoli << *gruppi.insert(SenzaSpaziFinali(gruppo));
    return d;
}

} // namespace FileEs2
