#pragma once
// Scripted services and a private settings tree for the tests.

#include "core/Servizi.h"
#include "core/Stato.h"
#include "support/Registratori.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

// One message box that was shown.
struct MessaggioMostrato {
    QString testo;
    QString titolo;
    PulsantiMessaggio pulsanti;
    IconaMessaggio icona;
};

// Message boxes answered from a script: each question takes the next answer (Yes when the
// script is empty); every box is recorded.
class MessaggiScriptati : public Messaggi {
public:
    RispostaMessaggio Mostra(QWidget*, const QString& testo, PulsantiMessaggio pulsanti, IconaMessaggio icona,
                             const QString& titolo) override;
    std::deque<RispostaMessaggio> risposte;
    QList<MessaggioMostrato> mostrati;
    // Called while a box is "open", to act during the modal wait.
    std::function<void(const MessaggioMostrato&)> durante;
    QStringList Testi() const;
};

// A clock moved by hand; every reading can also advance it by a fixed step.
class OrologioFinto : public Orologio {
public:
    double Secondi() override {
        const double t = secondi;
        secondi += passoPerLettura;
        return t;
    }
    // The wall clock moves with the elapsed seconds: adesso is the time when secondi == origine.
    QDateTime Adesso() override { return adesso.addMSecs(static_cast<qint64>((secondi - origine) * 1000)); }
    // With timestampInMs an event's timestamp is read as milliseconds of this clock; else (and
    // for an event without one) the event happens now.
    double SecondiEvento(quint64 ts) override { return timestampInMs && ts ? ts / 1000.0 : Secondi(); }
    bool timestampInMs = false;
    double secondi = 1000.0;
    double origine = 1000.0;
    double passoPerLettura = 0.0;
    QDateTime adesso = QDateTime(QDate(2026, 12, 22), QTime(10, 30, 0));
};

// Random draws from a list, then repeating the last one.
class CasualeFinto : public Casuale {
public:
    void Randomize(quint64 s) override { seme = s; }
    double Rnd() override {
        if (valori.empty()) return 0.0;
        const double v = valori.front();
        if (valori.size() > 1) valori.pop_front();
        return v;
    }
    std::deque<double> valori;
    quint64 seme = 0;
};

// A fresh settings root in a temporary folder (through LUMETRA_IMPOSTAZIONI, on every system)
// and a fresh state with scripted services. Make one per test.
class Ambiente {
public:
    Ambiente();
    ~Ambiente();
    QTemporaryDir dati;
    std::unique_ptr<StatoApplicazione> stato;
    std::shared_ptr<MessaggiScriptati> messaggi;
    std::shared_ptr<OrologioFinto> orologio;
    std::shared_ptr<CasualeFinto> casuale;
    std::shared_ptr<AgenteRegistratore> agente;
    std::shared_ptr<SuoniRegistratore> suoni;
    std::shared_ptr<DialoghiScriptati> dialoghi;
    int terminato = -1; // exit status passed to servizi.termina, -1 when not called

    // Creates the whole settings tree.
    void CreaAlbero();
    // The root the tree goes to (it does not exist until created).
    QString RadiceDiProva() const;
};

// Reads a whole file (empty when missing).
QByteArray LeggiFile(const QString& percorso);
void ScriviFile(const QString& percorso, const QByteArray& contenuto);

// While alive, every write beyond the given file size fails (as on a full disk), for any user
// including root. Only where the system limits the size of the files a process writes (not on
// Windows): a test that needs it starts with RICHIEDE_LIMITE_SCRITTURA().
#ifdef Q_OS_WIN
#define RICHIEDE_LIMITE_SCRITTURA() QSKIP("Windows cannot limit the size of the files a process writes")
#else
#define RICHIEDE_LIMITE_SCRITTURA() static_cast<void>(0)
#endif
class LimiteScrittura {
public:
    explicit LimiteScrittura(qint64 byte);
    ~LimiteScrittura();

private:
    unsigned long long precedente_;
    void (*gestorePrecedente_)(int);
};
