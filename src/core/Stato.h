#pragma once
// The application-wide state: one instance for the whole run, created at start-up before any
// screen (each test makes a fresh one). Screens receive it when they are created.

#include "core/Cartelle.h"
#include "core/Servizi.h"
#include "profile/PerIni.h"
#include "records/Attivita.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class clsResize;
class Navigatore;

class StatoApplicazione {
public:
    StatoApplicazione();
    ~StatoApplicazione();
    StatoApplicazione(const StatoApplicazione&) = delete;
    StatoApplicazione& operator=(const StatoApplicazione&) = delete;

    ::ProfiloUtente ProfiloUtente;
    QString FileUtente = Cartelle::CartellaUtenti() + QStringLiteral("_predefinito.INI");
    QString NomeUtente = QStringLiteral("_predefinito");
    QString MessaggioUscita = QStringLiteral("Vuoi tornare al menù?");
    // The activity table; its row counter is EserciziEseguiti.NumeroEsercizi.
    TabellaAttivita EserciziEseguiti;
    QString NomeFileScelto;
    // Users whose report ended in a record cut short by an interrupted save, completed with
    // empty cells by a save of this run; the report viewer tells it once.
    QStringList RecordCompletati;
    // The layout object of the screen now loaded; owned by that screen.
    clsResize* LayoutCorrente = nullptr;

    Servizi servizi;
    // The screens' navigator: made by the program's composition root with every screen
    // registered (PreparaNavigazione), or by a test with the screens it needs.
    Navigatore& navigatore() { return *navigatore_; }
    void ImpostaNavigatore(std::shared_ptr<Navigatore> navigatore) { navigatore_ = std::move(navigatore); }

    // The program's own folder: sounds and help documents.
    QString CartellaProgramma;

    // Profile operations on the current user's file.
    void CaricaProfilo() { PerIni::CaricaProfilo(ProfiloUtente, FileUtente); }
    void SalvaProfilo() { PerIni::SalvaProfilo(ProfiloUtente, FileUtente); }
    void ProfiloPredefinito() { PerIni::ProfiloPredefinito(ProfiloUtente); }

private:
    // Shared only so that this layer need not know the type: the state is its one owner. The
    // screens it made hold the state, so it goes first (see the destructor).
    std::shared_ptr<Navigatore> navigatore_;
};
