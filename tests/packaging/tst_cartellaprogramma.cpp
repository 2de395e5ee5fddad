// Where the program finds its data, in the layouts it is run from: the build tree (data beside
// the binary) and an installed tree (<prefix>/bin and <prefix>/share/lumetra). The lookup
// depends on the binary's own location, so this test copies itself into each layout and asks
// the copy.
#include "Avvio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

namespace {
constexpr const char* Domanda = "--cartella-programma";

// Copies this test program to dir/lumetra and returns what that copy finds.
QString CartellaVistaDa(const QString& cartellaBinario) {
    QDir().mkpath(cartellaBinario);
#ifdef Q_OS_WIN
    const QString copia = cartellaBinario + QStringLiteral("/lumetra.exe");
#else
    const QString copia = cartellaBinario + QStringLiteral("/lumetra");
#endif
    QFile::remove(copia);
    if (!QFile::copy(QCoreApplication::applicationFilePath(), copia))
        return QStringLiteral("<copia fallita>");
    QFile::setPermissions(copia, QFile::permissions(copia) | QFileDevice::ExeOwner);
    QProcess p;
    p.start(copia, {QString::fromLatin1(Domanda)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<errore>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
} // namespace

class TestCartellaProgramma : public QObject {
    Q_OBJECT
private slots:
    void alberoDiCompilazione_datiAccantoAlBinario();
    void alberoInstallato_shareLumetra();
    void senzaDati_laCartellaDelBinario();
};

void TestCartellaProgramma::alberoDiCompilazione_datiAccantoAlBinario() {
    QTemporaryDir t;
    QDir(t.path()).mkpath(QStringLiteral("build/suoni"));
    // Even with an installed tree around it, data beside the binary wins.
    QDir(t.path()).mkpath(QStringLiteral("share/lumetra/suoni"));
    QCOMPARE(CartellaVistaDa(t.filePath(QStringLiteral("build"))), t.filePath(QStringLiteral("build/")));
}

void TestCartellaProgramma::alberoInstallato_shareLumetra() {
    if (QFileInfo::exists(QStringLiteral(LUMETRA_DATA_INSTALL_DIR)))
        QSKIP("A copy is installed under the configured prefix; it takes precedence by design");
    QTemporaryDir t;
    QDir(t.path()).mkpath(QStringLiteral("usr/share/lumetra/suoni"));
    QCOMPARE(CartellaVistaDa(t.filePath(QStringLiteral("usr/bin"))),
             t.filePath(QStringLiteral("usr/share/lumetra/")));
}

void TestCartellaProgramma::senzaDati_laCartellaDelBinario() {
    if (QFileInfo::exists(QStringLiteral(LUMETRA_DATA_INSTALL_DIR)))
        QSKIP("A copy is installed under the configured prefix; it takes precedence by design");
    QTemporaryDir t;
    QCOMPARE(CartellaVistaDa(t.filePath(QStringLiteral("x/bin"))), t.filePath(QStringLiteral("x/bin/")));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], Domanda) == 0) {
        std::printf("%s\n", TrovaCartellaProgramma().toUtf8().constData());
        return 0;
    }
    TestCartellaProgramma t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cartellaprogramma.moc"
