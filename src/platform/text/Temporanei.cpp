/*
 * Names the temporary files of saves and clears away abandoned ones. NomeTemporaneo puts the
 * computer and the process into the name, and RimuoviAbbandonati reads them back with a pattern
 * that must stay in step with that format and with what Pulito lets through. The computer is the
 * host's name unless ImpostaMacchina has set another, so that call belongs before names are made
 * or cleaned up.
 */
#include "platform/text/Temporanei.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace Temporanei {

namespace {

QString& MacchinaImpostata() {
    static QString nome;
    return nome;
}

// Only what every file system takes in a name, and no dot, so the name splits back.
QString Pulito(const QString& nome) {
    QString out;
    for (const QChar c : nome.toLower()) {
        const bool semplice = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
        out += semplice ? c : u'-';
    }
    // The clean-up pattern accepts no more than 63 characters for the computer; a longer name
    // would not match it.
    out = out.left(63);
    return out.isEmpty() ? QStringLiteral("pc") : out;
}

bool ProcessoVivo(qint64 pid) {
    if (pid == QCoreApplication::applicationPid()) return true;
#ifdef Q_OS_WIN
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED; // someone else's live process
    DWORD codice = 0;
    const bool vivo = GetExitCodeProcess(h, &codice) && codice == STILL_ACTIVE;
    CloseHandle(h);
    return vivo;
#else
    if (pid <= 0 || pid > 0x7fffffff) return false;
    // Signal 0 sends nothing and just checks that the process exists; EPERM means it does, under
    // another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

} // namespace

QString Macchina() {
    const QString& impostata = MacchinaImpostata();
    return Pulito(impostata.isEmpty() ? QSysInfo::machineHostName() : impostata);
}

void ImpostaMacchina(const QString& nome) {
    MacchinaImpostata() = nome;
}

QString NomeTemporaneo(const QString& percorso) {
    return QStringLiteral("%1.%2.%3.tmp").arg(percorso, Macchina()).arg(QCoreApplication::applicationPid());
}

int RimuoviAbbandonati(const QString& cartella, std::chrono::seconds abbandonato) {
    // The greedy start leaves the last parts to the groups: "Anna.ini.aula-3.4711.tmp" gives
    // aula-3 and 4711.
    static const QRegularExpression nostro(QStringLiteral("^.+\\.([a-z0-9-]{1,63})\\.([0-9]{1,10})\\.tmp$"));
    // What the saves of older versions left: "<name>.ini.XXXXXX", with no owner in the name.
    static const QRegularExpression anonimo(QStringLiteral("^.+\\.ini\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString questa = Macchina();
    const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-abbandonato.count());
    int rimossi = 0;
    const QDir dir(cartella);
    for (const QFileInfo& voce : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString nome = voce.fileName();
        const QRegularExpressionMatch m = nostro.match(nome);
        const bool vecchio = voce.lastModified().toUTC() < limite;
        bool abbandonatoDavvero = false;
        // A process number means something only on its own computer, so files of others are judged
        // by age alone. If the number has since gone to another program, the file stays until it
        // is old.
        if (m.hasMatch())
            abbandonatoDavvero =
                vecchio || (m.captured(1) == questa && !ProcessoVivo(m.captured(2).toLongLong()));
        else if (anonimo.match(nome).hasMatch())
            abbandonatoDavvero = vecchio;
        if (abbandonatoDavvero && QFile::remove(voce.filePath())) ++rimossi;
    }
    return rimossi;
}

} // namespace Temporanei
