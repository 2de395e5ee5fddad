#include "support/TestSupport.h"
#include "Schermate.h"

#include "core/Cartelle.h"
#include "ui/Navigatore.h"
#include "ui/SchermoSospeso.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QStandardPaths>
#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

RispostaMessaggio MessaggiScriptati::Mostra(QWidget* proprietario, const QString& testo,
                                            PulsantiMessaggio pulsanti, IconaMessaggio icona,
                                            const QString& titolo) {
    // The owner's screen is held as under a real box.
    const SchermoSospeso sospeso(proprietario);
    mostrati.append({testo, titolo, pulsanti, icona});
    if (durante) durante(mostrati.back());
    if (pulsanti == PulsantiMessaggio::Ok) return RispostaMessaggio::Ok;
    if (risposte.empty()) return RispostaMessaggio::Si;
    const RispostaMessaggio r = risposte.front();
    risposte.pop_front();
    return r;
}

QStringList MessaggiScriptati::Testi() const {
    QStringList out;
    for (const auto& m : mostrati)
        out << m.testo;
    return out;
}

namespace {
// Any test program that links this support reaches no real settings tree, also outside an
// Ambiente: there the root is a folder that no test creates.
void RadiceFuoriAmbiente() {
    Cartelle::ImpostaRadice({});
    qputenv(Cartelle::VariabileRadice,
            (QDir::tempPath() + QStringLiteral("/lumetra-test-senza-ambiente/ImpostazioniProgrammiOrsel"))
                .toUtf8());
}
const bool radiceIsolata = (RadiceFuoriAmbiente(), true);

#ifdef Q_OS_WIN
// Where the Windows fonts the screens name are missing (Wine), their metric-compatible faces
// stand in for them, as fontconfig's aliases do on Linux.
void SostitutiDeiFontDiWindows() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}
Q_COREAPP_STARTUP_FUNCTION(SostitutiDeiFontDiWindows)
#endif
} // namespace

QString Ambiente::RadiceDiProva() const {
    return dati.path() + QStringLiteral("/ImpostazioniProgrammiOrsel/");
}

Ambiente::Ambiente() {
    Q_UNUSED(radiceIsolata);
    Cartelle::ImpostaRadice({});
    qputenv(Cartelle::VariabileRadice, RadiceDiProva().toUtf8());
    stato = std::make_unique<StatoApplicazione>();
    PreparaNavigazione(*stato);
    messaggi = std::make_shared<MessaggiScriptati>();
    orologio = std::make_shared<OrologioFinto>();
    casuale = std::make_shared<CasualeFinto>();
    stato->servizi.messaggi = messaggi;
    stato->servizi.orologio = orologio;
    stato->servizi.casuale = casuale;
    agente = std::make_shared<AgenteRegistratore>();
    suoni = std::make_shared<SuoniRegistratore>();
    dialoghi = std::make_shared<DialoghiScriptati>();
    stato->servizi.agente = agente;
    stato->servizi.suoni = suoni;
    stato->servizi.dialoghi = dialoghi;
    stato->servizi.termina = [this](int codice) { terminato = codice; };
    stato->CartellaProgramma = QStringLiteral(LUMETRA_BUILD_DIR) + u'/';
}

Ambiente::~Ambiente() {
    // A screen a test left open (the menu an exercise went back to) must not outlive the
    // state it works on: its timers would fire into freed memory in the next test.
    if (stato)
        if (QWidget* corrente = stato->navigatore().Corrente()) delete corrente;
    // Screens closed with deleteLater still pending would outlive the state they refer to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stato.reset();
    RadiceFuoriAmbiente();
}

void Ambiente::CreaAlbero() {
    Cartelle::CreaCartelle();
}

QByteArray LeggiFile(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void ScriviFile(const QString& percorso, const QByteArray& contenuto) {
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly)) f.write(contenuto);
}

#ifdef Q_OS_WIN
LimiteScrittura::LimiteScrittura(qint64) : precedente_(0), gestorePrecedente_(nullptr) {}
LimiteScrittura::~LimiteScrittura() = default;
#else
LimiteScrittura::LimiteScrittura(qint64 byte) {
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    precedente_ = r.rlim_cur;
    gestorePrecedente_ = std::signal(SIGXFSZ, SIG_IGN);
    r.rlim_cur = static_cast<rlim_t>(byte);
    setrlimit(RLIMIT_FSIZE, &r);
}

LimiteScrittura::~LimiteScrittura() {
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = static_cast<rlim_t>(precedente_);
    setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, gestorePrecedente_);
}
#endif
