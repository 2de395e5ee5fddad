/*
 * Works out where the settings tree lies and creates what is missing of it. The path functions all
 * build on Radice(), which takes the folder from the command line, then the environment variable,
 * then the platform's default. CreaCartelle walks AlberoCartelle from the root down, has
 * CreaCartella make each absent folder and rewrite the notice, and fills new exercise folders
 * through CopiaLibreria. A folder or notice that fails is thrown as ErroreCartella, while a file
 * that fails to copy is passed over.
 */
#include "core/Cartelle.h"

#include "platform/text/File.h"
#include "platform/text/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace Cartelle {

namespace {
// Holds the command-line root as a function-local static, so it exists on first use whatever the
// order of start-up. The reference lets ImpostaRadice write it.
QString& RadiceScelta() {
    static QString radice;
    return radice;
}

// An absolute folder path with forward slashes and one trailing separator; a network share
// (\\server\cartella) stays one.
QString ComeRadice(const QString& cartella) {
    QString r = QDir::cleanPath(QDir(QDir::fromNativeSeparators(cartella)).absolutePath());
    // cleanPath drops a trailing separator except on a bare root, so the test keeps "/" from
    // becoming "//". From the current folder /srv, "scuola/../dati" gives "/srv/dati/".
    if (!r.endsWith(u'/')) r += u'/';
    return r;
}
} // namespace

void ImpostaRadice(const QString& cartella) {
    // A blank folder clears the choice, and Radice() falls back to the variable or the default.
    RadiceScelta() = cartella.trimmed().isEmpty() ? QString() : ComeRadice(cartella.trimmed());
}

// Call this before a StatoApplicazione is made: its FileUtente is initialised from
// CartellaUtenti() and does not follow a later change of root. If the option is repeated, the last
// folder wins.
bool LeggiArgomenti(const QStringList& argomenti, QString& errore) {
    const QString opzione = QString::fromLatin1(OpzioneRadice);
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        QString valore;
        if (a == opzione) {
            // The extra step of i consumes the folder, so it is not examined as an argument
            // itself. When the option comes last, valore stays empty and is refused below.
            if (i + 1 < argomenti.size()) valore = argomenti[++i];
        } else if (a.startsWith(opzione + u'=')) {
            valore = a.mid(opzione.size() + 1);
        } else {
            continue;
        }
        // A value starting with two dashes is taken for the next option, which means the folder
        // was left out.
        if (valore.trimmed().isEmpty() || valore.startsWith(QStringLiteral("--"))) {
            errore = QStringLiteral("Dopo %1 va indicata la cartella delle impostazioni, per esempio:\n"
                                    "%1 \"S:\\ImpostazioniProgrammiOrsel\"")
                         .arg(opzione);
            return false;
        }
        ImpostaRadice(valore);
    }
    return true;
}

QString Radice() {
    if (!RadiceScelta().isEmpty()) return RadiceScelta();
    // A relative folder in the variable is taken from the current folder when first seen, so
    // that the tree does not move if the current folder changes later.
    static QString variabileVista, radiceVariabile;
    // The variable is read at each call, but its path is worked out again only when the text
    // differs from the last one seen.
    const QString variabile = qEnvironmentVariable(VariabileRadice).trimmed();
    if (variabile != variabileVista) {
        variabileVista = variabile;
        radiceVariabile = variabile.isEmpty() ? QString() : ComeRadice(variabile);
    }
    if (!radiceVariabile.isEmpty()) return radiceVariabile;
#ifdef Q_OS_WIN
    return QStringLiteral("C:/ImpostazioniProgrammiOrsel/");
#else
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!base.endsWith(u'/')) base += u'/';
    return base + QStringLiteral("ImpostazioniProgrammiOrsel/");
#endif
}

QString CartellaProgramma() {
    return Radice() + QStringLiteral("Lumetra/");
}
QString CartellaUtenti() {
    return CartellaProgramma() + QStringLiteral("utenti/");
}
QString CartellaReport() {
    return CartellaUtenti() + QStringLiteral("report/");
}
QString CartellaDati() {
    return CartellaProgramma() + QStringLiteral("dati/");
}
QString CartellaEsercizi(int tipo) {
    return CartellaDati() + QStringLiteral("esercizi/es%1/").arg(tipo);
}
QString FileAvviso() {
    return Radice() + QStringLiteral("leggimi.txt");
}

QStringList AlberoCartelle() {
    const QString utenti = CartellaUtenti();
    const QString dati = CartellaDati();
    // Parents stand before their children because CreaCartella makes one level at a time. The es1
    // to es3 entries must stay equal to what CartellaEsercizi returns: CreaCartelle compares the
    // strings to know where the library goes.
    return {Radice(),
            CartellaProgramma(),
            utenti,
            utenti + QStringLiteral("report/"),
            dati,
            dati + QStringLiteral("esercizi/"),
            dati + QStringLiteral("esercizi/es1/"),
            dati + QStringLiteral("esercizi/es2/"),
            dati + QStringLiteral("esercizi/es3/")};
}

QStringList RigheAvviso() {
    return {
        QStringLiteral("Questa cartella contiene i files di impostazione dei programmi presenti nel sito ") +
            QString::fromLatin1(SitoProduttore) + u'.',
        QStringLiteral(" "),
        QStringLiteral("Se qualche programma presenta problemi di funzionamento può essere utile cancellare "
                       "il file *.ini relativo al programma in quata cartella."),
        QStringLiteral(" "), QStringLiteral("Non cancellare questo file.")};
}

bool EsisteFile(const QString& percorso) {
    const QString trovato = File::TrovaSenzaCaso(percorso);
    QFileInfo info(trovato);
    return info.exists() && info.isFile() && !info.isHidden() && !File::FileDiSistema(trovato);
}

bool EsisteCartella(const QString& percorso) {
    if (percorso.isEmpty()) return false;
    QFileInfo info(percorso.endsWith(u'/') ? percorso.chopped(1) : percorso);
    return info.exists() && info.isDir();
}

QString ErroreCartella::Messaggio() const {
    // Both texts go in with one arg call; with chained calls, a "%2" in the folder's name would be
    // taken for a place marker.
    return QStringLiteral("Impossibile preparare la cartella delle impostazioni:\n%1\n\nMotivo: %2\n\n"
                          "Il programma verrà chiuso.")
        .arg(QDir::toNativeSeparators(percorso), motivo);
}

static QString MotivoDaErrno(int codice) {
    switch (codice) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permesso negato");
    case ENOSPC:
        return QStringLiteral("disco pieno");
    case EROFS:
        return QStringLiteral("il disco è in sola lettura");
    case EEXIST:
    case ENOTDIR:
        return QStringLiteral("un file con lo stesso nome è d'intralcio");
    case ENOENT:
        return QStringLiteral("la cartella superiore non esiste");
    default:
        return QString::fromLocal8Bit(std::strerror(codice));
    }
}

void CreaCartella(const QString& percorso) {
    const QString pulito = percorso.endsWith(u'/') ? percorso.chopped(1) : percorso;
    errno = 0;
    // mkdir makes the last level only and also fails on a folder that already exists, so
    // CreaCartelle tests for it first.
    if (!QDir().mkdir(pulito)) {
        // Qt need not leave a code in errno. It was zeroed before the call, so a zero here means
        // no cause is known, and permission denied is reported.
        const int codice = errno ? errno : EACCES;
        throw ErroreCartella{percorso, MotivoDaErrno(codice)};
    }
    const QByteArray avviso = Testo::ComponiRighe(RigheAvviso());
    errno = 0;
    if (!File::ScriviIntero(File::TrovaSenzaCaso(FileAvviso()), avviso)) {
        const int codice = errno ? errno : EACCES;
        throw ErroreCartella{FileAvviso(), MotivoDaErrno(codice)};
    }
}

int CopiaLibreria(const QString& sorgente, const QString& destinazione) {
    int copiati = 0;
    // A missing source folder gives an empty list, so the function returns 0 without an error.
    const QFileInfoList file = QDir(sorgente).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& origine : file) {
        // The names are simply joined, so destinazione must end with a separator.
        const QString arrivo = destinazione + origine.fileName();
        if (QFileInfo::exists(File::TrovaSenzaCaso(arrivo))) continue;
        if (!QFile::copy(origine.filePath(), arrivo)) continue;
        // Installed data is read-only; the teacher's copy is the teacher's to change.
        QFile::setPermissions(arrivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
        ++copiati;
    }
    return copiati;
}

void CreaCartelle(const QString& cartellaProgramma) {
    // The root's parent is outside the tree (on Linux ~/.local/share, which a fresh account may
    // not have yet): make it, so that the tree below can be created folder by folder.
    const QString base = QFileInfo(Radice().chopped(1)).path();
    if (!QFileInfo(base).isDir()) QDir().mkpath(base);
    for (const QString& cartella : AlberoCartelle()) {
        // A folder already there is left as it is, so exercises deleted from it are not copied
        // back at the next start.
        if (EsisteCartella(cartella)) continue;
        CreaCartella(cartella);
        for (int tipo = 1; tipo <= 3; ++tipo) {
            // cartellaProgramma needs its trailing separator, since the subfolder is appended
            // directly.
            if (!cartellaProgramma.isEmpty() && cartella == CartellaEsercizi(tipo))
                CopiaLibreria(cartellaProgramma + QStringLiteral("esercizi/es%1/").arg(tipo), cartella);
        }
    }
}

} // namespace Cartelle
