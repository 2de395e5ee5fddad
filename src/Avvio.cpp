/*
 * Takes the program from launch to its first screen. AvviaProgramma takes the lock owned by
 * IstanzaUnica, prepares the folders, loads the default user's profile and then opens the screen;
 * if the lock or the folders fail, it shows a message and returns a nonzero code. It reads
 * stato.CartellaProgramma and uses the services in stato, so both must be set before the call. The
 * functions that find the data folder and load Qt's Italian texts are separate steps, which
 * AvviaProgramma does not call.
 */
#include "Avvio.h"

#include "core/Stato.h"
#include "core/Titolo.h"
#include "platform/lock/BloccoEsclusivo.h"
#include "platform/text/Temporanei.h"
#include "profile/PerIni.h"
#include "ui/Navigatore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

IstanzaUnica::IstanzaUnica(const QString& percorsoLock)
    : lock_(
          std::make_unique<BloccoEsclusivo>(percorsoLock.isEmpty() ? PercorsoPredefinito() : percorsoLock)) {}

IstanzaUnica::~IstanzaUnica() = default;

QString IstanzaUnica::PercorsoPredefinito() {
    QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Qt returns an empty path when the system offers no runtime folder; the lock then goes into
    // the temporary one.
    if (cartella.isEmpty()) cartella = QDir::tempPath();
    return QDir(cartella).filePath(QStringLiteral("lumetra.lock"));
}

bool IstanzaUnica::Acquisisci() {
    return lock_->Prendi();
}

int AvviaProgramma(StatoApplicazione& stato, IstanzaUnica& istanza) {
    // The lock comes before any work on files: without it, a second copy could delete temporary
    // files that the first is still writing.
    if (!istanza.Acquisisci()) {
        stato.servizi.messaggi->Mostra(
            nullptr, QStringLiteral("E' già stata avviata una copia di questo programma!"),
            PulsantiMessaggio::Ok, IconaMessaggio::Critica, QStringLiteral("Error"));
        return 1;
    }
    try {
        Cartelle::CreaCartelle(stato.CartellaProgramma);
    } catch (const Cartelle::ErroreCartella& errore) {
        stato.servizi.messaggi->Mostra(nullptr, errore.Messaggio(), PulsantiMessaggio::Ok,
                                       IconaMessaggio::Critica, TitoloApplicazione());
        return 2;
    }
    // What saves cut short left behind, wherever whole files are saved.
    PerIni::RimuoviTemporanei(Cartelle::CartellaUtenti());
    for (int tipo = 1; tipo <= 3; ++tipo)
        Temporanei::RimuoviAbbandonati(Cartelle::CartellaEsercizi(tipo));
    stato.FileUtente = Cartelle::CartellaUtenti() + QStringLiteral("_predefinito.INI");
    stato.NomeUtente = QStringLiteral("_predefinito");
    stato.MessaggioUscita = QStringLiteral("Vuoi tornare al menù?");
    stato.CaricaProfilo();
    stato.servizi.casuale->Randomize(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
    // Whatever closed the last screen (a close request the screen let through, a failure to
    // open the next one), the process does not stay behind without a window.
    stato.navigatore().QuandoNessunoSchermo([&stato] {
        if (stato.servizi.termina) stato.servizi.termina(0);
    });
    // Opened last, once the profile is loaded and the handler above is in place to end the process
    // if this screen fails to open.
    stato.navigatore().Mostra(Schermata::Avvio);
    return 0;
}

// The first match wins, so a suoni folder beside the executable comes before an installed copy.
// Every result ends in a slash, and the executable's own folder is returned even when nothing was
// found.
QString TrovaCartellaProgramma() {
    const QString accanto = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(accanto + QStringLiteral("/suoni"))) return accanto + u'/';
    const QString installata = QStringLiteral(LUMETRA_DATA_INSTALL_DIR);
    if (QFileInfo::exists(installata)) return installata + u'/';
    const QString relativa = QDir::cleanPath(accanto + QStringLiteral("/../share/lumetra"));
    if (QFileInfo::exists(relativa)) return relativa + u'/';
    return accanto + u'/';
}

bool InstallaTraduzioniQt() {
    // Static because installTranslator keeps only the pointer: the translator has to outlive this
    // call.
    static QTranslator traduttore;
    if (!traduttore.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(&traduttore);
    return true;
}
