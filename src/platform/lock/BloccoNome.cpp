#include "platform/lock/BloccoNome.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The same range for the same name on every computer and in every run (qHash is seeded per
// process); two names that meet on one range only wait for each other.
qint64 Scostamento(const QString& nome) {
    quint32 h = 2166136261u;
    for (const char c : nome.toLower().toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h & 0xFFFF;
}

} // namespace

BloccoNome::BloccoNome(const QString& cartella, const QString& nome)
    : file_(QDir(cartella).filePath(NomeFile())), scostamento_(Scostamento(nome)) {}

BloccoIntervallo::Esito BloccoNome::Prendi(std::chrono::milliseconds attesa, bool esclusivo) {
    if (blocco_ && blocco_->Tenuto()) return BloccoIntervallo::Esito::Preso;
    // A reader creates no lock file: where none is, no save has ever held the lock.
    const QIODevice::OpenMode modo =
        esclusivo ? QIODevice::ReadWrite : QIODevice::ReadOnly | QIODevice::ExistingOnly;
    if (!file_.isOpen()) {
        const bool nuovo = esclusivo && !file_.exists();
        if (!file_.open(modo)) return BloccoIntervallo::Esito::NonSupportato;
#ifdef Q_OS_WIN
        // Hidden where a leading dot does not hide it: nothing a teacher needs to see.
        if (nuovo)
            SetFileAttributesW(
                reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(file_.fileName()).utf16()),
                FILE_ATTRIBUTE_HIDDEN);
#else
        Q_UNUSED(nuovo);
#endif
    }
    blocco_.emplace(file_, scostamento_);
    return blocco_->Prendi(attesa, esclusivo);
}
