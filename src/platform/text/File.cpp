#include "platform/text/File.h"

#include "platform/text/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace File {

QString TrovaSenzaCaso(const QString& percorso) {
    QFileInfo info(percorso);
    if (info.exists()) return percorso;
    QDir cartella = info.dir();
    if (!cartella.exists()) return percorso;
    const QString nome = info.fileName();
    const QStringList voci = cartella.entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& voce : voci) {
        if (voce.compare(nome, Qt::CaseInsensitive) == 0) return cartella.filePath(voce);
    }
    return percorso;
}

bool ScriviIntero(const QString& percorso, const QByteArray& contenuto) {
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Qt's commit renames even after a failed buffered write, so the flush is checked here:
    // a truncated file must never replace the old one.
    if (file.write(contenuto) != contenuto.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool LeggiIntero(const QString& percorso, QByteArray& contenuto) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return false;
    contenuto = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool NomeFileSicuro(const QString& nome) {
    if (nome.trimmed().isEmpty() || nome == u"." || nome == u"..") return false;
    if (nome.contains(u"..")) return false;
    static const QString vietati = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : nome) {
        if (c.unicode() < 32 || vietati.contains(c)) return false;
    }
    if (nome.endsWith(u' ') || nome.endsWith(u'.')) return false;
    return Testo::RappresentabileWindows1252(nome);
}

} // namespace File
