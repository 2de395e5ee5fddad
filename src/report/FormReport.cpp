#include "report/FormReport.h"

#include "core/Cartelle.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "platform/memoria/Memoria.h"
#include "records/Report.h"
#include "report/FormAndamento.h"
#include "report/FormClasse.h"
#include "ui/Navigatore.h"
#include "ui/Salvataggio.h"
#include "ui/clsResize.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmapCache>
#include <cmath>

namespace {

// The designed inner size and the grid's place in it.
constexpr double LarghezzaDesign = 8910, AltezzaDesign = 6840;
constexpr double GrigliaLeft = 120, GrigliaTop = 600, GrigliaWidth = 8655;
// The grid is designed 6375 high, which would end below the inner area (the designed size
// counts the title and menu bars) and hide its horizontal scroll bar: it ends 60 units above
// the bottom instead.
constexpr double GrigliaHeight = AltezzaDesign - GrigliaTop - 60;

} // namespace

FormReport::FormReport(StatoApplicazione& s) : Schermo(s, LarghezzaDesign, AltezzaDesign, false) {
    setObjectName(QStringLiteral("FormReport"));
    // A title bar but no control box: the viewer is left through "Esci".
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Esercizi eseguiti"));

    mnuStampa = BarraMenu()->addAction(QStringLiteral("Stampa"));
    mnuStampa->setObjectName(QStringLiteral("mnuStampa"));
    mnuStampa->setToolTip(QStringLiteral("Stampa il report"));
    connect(mnuStampa, &QAction::triggered, this, [this] { mnuStampa_Click(); });
    mnuEsporta = BarraMenu()->addMenu(QStringLiteral("Esporta"));
    mnuEsporta->setObjectName(QStringLiteral("mnuEsporta"));
    mnuEsportaCsv = mnuEsporta->addAction(QStringLiteral("Esporta in CSV…"));
    mnuEsportaCsv->setObjectName(QStringLiteral("mnuEsportaCsv"));
    connect(mnuEsportaCsv, &QAction::triggered, this, [this] { mnuEsportaCsv_Click(); });
    mnuEsportaPdf = mnuEsporta->addAction(QStringLiteral("Esporta in PDF…"));
    mnuEsportaPdf->setObjectName(QStringLiteral("mnuEsportaPdf"));
    connect(mnuEsportaPdf, &QAction::triggered, this, [this] { mnuEsportaPdf_Click(); });
    mnuAndamento = BarraMenu()->addAction(QStringLiteral("Andamento"));
    mnuAndamento->setObjectName(QStringLiteral("mnuAndamento"));
    mnuAndamento->setToolTip(QStringLiteral("Grafici e statistiche di ogni esecuzione"));
    connect(mnuAndamento, &QAction::triggered, this, [this] { mnuAndamento_Click(); });
    mnuClasse = BarraMenu()->addAction(QStringLiteral("Classe"));
    mnuClasse->setObjectName(QStringLiteral("mnuClasse"));
    mnuClasse->setToolTip(
        QStringLiteral("Tutti gli alunni: chi ha lavorato questa settimana e come procede"));
    connect(mnuClasse, &QAction::triggered, this, [this] { mnuClasse_Click(); });
    mnuEsci = BarraMenu()->addAction(QStringLiteral("Esci"));
    mnuEsci->setObjectName(QStringLiteral("mnuEsci"));
    mnuEsci->setToolTip(QStringLiteral("Torna al menù"));
    connect(mnuEsci, &QAction::triggered, this, [this] { mnuEsci_Click(); });
    BarraMenu()->setAccessibleName(QStringLiteral("Menu"));

    Label1 = new QLabel(Area());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Arial"), 18));
    Label1->setAutoFillBackground(false);
    PosizionaControllo(Label1, GrigliaLeft, 60, GrigliaWidth, 480);

    MSFlexGrid1 = new GrigliaFlex(Area());
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Esercizi eseguiti"));
    MSFlexGrid1->setFont(QFont(QStringLiteral("Arial"), 12));
    MSFlexGrid1->setColonneDiTesto({2, 4}); // "Esercizio" and "Font"
    PosizionaControllo(MSFlexGrid1, GrigliaLeft, GrigliaTop, GrigliaWidth, GrigliaHeight);

    PreparaLayout();
}

FormReport::~FormReport() {
    // A large report held by the grid's table goes back to the system with the viewer: the
    // menu, which comes next, needs none of it.
    delete MSFlexGrid1;
    MSFlexGrid1 = nullptr;
    // The style's pictures of a full-screen grid (header sections, scroll bars) fill Qt's
    // pixmap cache up to its limit and would stay there; what the menu needs is drawn again.
    QPixmapCache::clear();
    Memoria::RestituisciLibera();
}

void FormReport::Attiva() {
    // The title bar stays on the display too.
    OccupaSchermoConCornice();
    Label1->setText(stato.NomeUtente);
    Label1->setAccessibleName(stato.NomeUtente);
    CaricaDati();
    if (isVisible()) Salvataggio::AvvisaRecordCompletato(stato, this);
}

void FormReport::CaricaDati() {
    const QString percorso = Report::PercorsoReport(stato.NomeUtente);
    if (percorso.isEmpty() || !Cartelle::EsisteFile(percorso)) {
        stato.servizi.messaggi->Avviso(this,
                                       QStringLiteral("Non esistono dati relativi a ") + stato.NomeUtente);
        stato.navigatore().Mostra(Schermata::Menu);
        close();
        return;
    }
    ImpostaGriglia();
    // Every record of the file is shown, however many there are, from the grid's own table.
    switch (MSFlexGrid1->Modello()->Carica(percorso)) {
    case TabellaReport::Esito::Letto:
    case TabellaReport::Esito::Mancante:
        break;
    case TabellaReport::Esito::Illeggibile:
        stato.servizi.messaggi->Avviso(
            this,
            QStringLiteral("Non è stato possibile leggere il resoconto di %1 nel file\n%2")
                .arg(stato.NomeUtente, QDir::toNativeSeparators(percorso)),
            TitoloEsercizi(), IconaMessaggio::Esclamazione);
        break;
    case TabellaReport::Esito::TroppoGrande:
        stato.servizi.messaggi->Avviso(
            this,
            QStringLiteral("Il resoconto di %1 è troppo grande per essere mostrato: non c'è abbastanza "
                           "memoria.\n%2")
                .arg(stato.NomeUtente, QDir::toNativeSeparators(percorso)),
            TitoloEsercizi(), IconaMessaggio::Esclamazione);
        break;
    }
}

void FormReport::ImpostaGriglia() {
    // The header row's titles are the model's own.
    MSFlexGrid1->Modello()->Svuota();
    const double G = MSFlexGrid1->Width();
    const double colonna0 = std::trunc(G / 20);
    MSFlexGrid1->setColWidth(0, colonna0);
    for (int c = 1; c <= 8; ++c)
        MSFlexGrid1->setColWidth(c, std::trunc((G - colonna0) / 8) - 5);
}

// Closed from the window system: as "Esci".
void FormReport::ChiusuraRichiesta() {
    mnuEsci_Click();
}

void FormReport::mnuAndamento_Click() {
    auto* andamento = new FormAndamento(stato, this);
    andamento->setGeometry(geometry());
    andamento->show();
}

void FormReport::mnuClasse_Click() {
    auto* classe = new FormClasse(stato, this);
    classe->setGeometry(geometry());
    classe->show();
}

void FormReport::mnuEsci_Click() {
    // Not while a print runs: its progress window and printer still need this screen.
    if (lavoroInCorso_) return;
    stato.navigatore().Mostra(Schermata::Menu);
    close();
}

bool FormReport::Esc() {
    mnuEsci_Click();
    return true;
}
