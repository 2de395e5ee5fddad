#include "report/FormReport.h"

#include "core/Cartelle.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "core/Unita.h"
#include "platform/memoria/Memoria.h"
#include "platform/print/Stampante.h"
#include "records/Report.h"
#include "report/Esportazione.h"
#include "report/FormAndamento.h"
#include "report/FormClasse.h"
#include "ui/Salvataggio.h"
#include "ui/Navigatore.h"
#include "ui/clsResize.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmapCache>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <cmath>

// ---- ModelloGriglia ----

void ModelloGriglia::Ridimensiona(int righe, int colonne) {
    if (colonne == colonne_) {
        celle_.resize(static_cast<size_t>(righe) * colonne);
    } else {
        std::vector<QString> nuove(static_cast<size_t>(righe) * colonne);
        for (int r = 0; r < std::min(righe, righe_); ++r)
            for (int c = 0; c < std::min(colonne, colonne_); ++c)
                nuove[static_cast<size_t>(r) * colonne + c] =
                    std::move(celle_[static_cast<size_t>(r) * colonne_ + c]);
        celle_ = std::move(nuove);
    }
    righe_ = righe;
    colonne_ = colonne;
}

void ModelloGriglia::setRows(int n) {
    n = std::max(1, n); // the fixed header row always stays
    if (n == righe_) return;
    if (blocchi_ > 0) {
        Ridimensiona(n, colonne_);
    } else if (n > righe_) {
        beginInsertRows({}, righe_ - 1, n - 2);
        Ridimensiona(n, colonne_);
        endInsertRows();
    } else {
        beginRemoveRows({}, n - 1, righe_ - 2);
        Ridimensiona(n, colonne_);
        endRemoveRows();
    }
}

void ModelloGriglia::setCols(int n) {
    n = std::max(1, n);
    if (n == colonne_) return;
    if (blocchi_ == 0) beginResetModel();
    Ridimensiona(righe_, n);
    if (blocchi_ == 0) endResetModel();
}

QString ModelloGriglia::TextMatrix(int r, int c) const {
    if (r < 0 || c < 0 || r >= righe_ || c >= colonne_) return {};
    return celle_[static_cast<size_t>(r) * colonne_ + c];
}

void ModelloGriglia::setTextMatrix(int r, int c, const QString& testo) {
    if (r < 0 || c < 0 || r >= righe_ || c >= colonne_) return;
    celle_[static_cast<size_t>(r) * colonne_ + c] = testo;
    if (blocchi_ > 0) return;
    if (r == 0 && c > 0)
        emit headerDataChanged(Qt::Horizontal, c - 1, c - 1);
    else if (c == 0 && r > 0)
        emit headerDataChanged(Qt::Vertical, r - 1, r - 1);
    else if (r > 0 && c > 0)
        emit dataChanged(index(r - 1, c - 1), index(r - 1, c - 1), {Qt::DisplayRole});
}

void ModelloGriglia::ApriBlocco() {
    if (blocchi_++ == 0) beginResetModel();
}

void ModelloGriglia::ChiudiBlocco() {
    if (blocchi_ > 0 && --blocchi_ == 0) endResetModel();
}

int ModelloGriglia::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : righe_ - 1;
}

int ModelloGriglia::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colonne_ - 1;
}

QVariant ModelloGriglia::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid()) return {};
    if (ruolo == Qt::DisplayRole || ruolo == Qt::AccessibleTextRole)
        return TextMatrix(indice.row() + 1, indice.column() + 1);
    return {};
}

QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    // A title cut by its narrow column is read whole in its tooltip.
    if (ruolo != Qt::DisplayRole && ruolo != Qt::AccessibleTextRole && ruolo != Qt::ToolTipRole) return {};
    return orientamento == Qt::Horizontal ? TextMatrix(0, sezione + 1) : TextMatrix(sezione + 1, 0);
}

// ---- GrigliaFlex ----

GrigliaFlex::GrigliaFlex(QWidget* parent) : QTableView(parent), modello_(new ModelloGriglia(this)) {
    setModel(modello_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // A text wider than its cell is clipped by the cell, not shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setSectionResizeMode(h == horizontalHeader() ? QHeaderView::Interactive : QHeaderView::Fixed);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        h->setTextElideMode(Qt::ElideNone);
        h->setHighlightSections(false);
        h->setSectionsClickable(false);
    }
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    // A reset of the model gives the headers their default section sizes back.
    connect(modello_, &QAbstractItemModel::modelReset, this, &GrigliaFlex::ApplicaLarghezze);
    connect(modello_, &QAbstractItemModel::columnsInserted, this, &GrigliaFlex::ApplicaLarghezze);
    // A column the user widens keeps its new width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int sezione, int, int px) {
        if (applicando_ || sezione + 1 >= static_cast<int>(larghezze_.size())) return;
        larghezze_[sezione + 1] = Unita::UnitaDaPxX(px);
    });
    AltezzaRighe();
}

bool GrigliaFlex::ColonnaDiTesto(int c) const {
    return colonneDiTesto_.contains(c);
}

QString GrigliaFlex::TestoTagliato(const QPoint& punto) const {
    const QModelIndex indice = indexAt(punto);
    if (!indice.isValid()) return {};
    const QString testo = indice.data().toString();
    // The room the cell gives its text, as the item delegate draws it.
    const int margine = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int spazio = visualRect(indice).width() - 2 * margine;
    return fontMetrics().horizontalAdvance(testo) > spazio ? testo : QString();
}

bool GrigliaFlex::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* aiuto = static_cast<QHelpEvent*>(e);
        const QString testo = TestoTagliato(aiuto->pos());
        if (testo.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(aiuto->globalPos(), testo, viewport(), visualRect(indexAt(aiuto->pos())));
        return true;
    }
    return QTableView::viewportEvent(e);
}

void GrigliaFlex::AltezzaRighe() {
    // Every row, the fixed header row included, is one line of the grid's font high.
    const int alto = fontMetrics().height() + 8;
    verticalHeader()->setDefaultSectionSize(alto);
    horizontalHeader()->setFixedHeight(alto);
}

void GrigliaFlex::setCols(int n) {
    modello_->setCols(n);
    larghezze_.resize(static_cast<size_t>(Cols()), -1);
    ApplicaLarghezze();
}

double GrigliaFlex::ColWidth(int c) const {
    if (c < 0 || c >= Cols()) return 0;
    if (c < static_cast<int>(larghezze_.size()) && larghezze_[c] >= 0) return larghezze_[c];
    // A width never set is the one the view shows.
    const int px = c == 0 ? verticalHeader()->width() : columnWidth(c - 1);
    return Unita::UnitaDaPxX(px);
}

void GrigliaFlex::setColWidth(int c, double unita) {
    if (c < 0 || c >= Cols()) return;
    if (static_cast<int>(larghezze_.size()) < Cols()) larghezze_.resize(static_cast<size_t>(Cols()), -1);
    larghezze_[c] = std::max(0.0, unita);
    ApplicaLarghezze();
}

double GrigliaFlex::Width() const {
    return Unita::UnitaDaPxX(width());
}

void GrigliaFlex::ApplicaLarghezze() {
    applicando_ = true;
    for (int c = 0; c < static_cast<int>(larghezze_.size()) && c < Cols(); ++c) {
        if (larghezze_[c] < 0) continue;
        const int px = static_cast<int>(std::lround(Unita::PxDaUnitaX(larghezze_[c])));
        if (c == 0)
            verticalHeader()->setFixedWidth(px);
        else
            setColumnWidth(c - 1, px);
    }
    applicando_ = false;
}

void GrigliaFlex::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) AltezzaRighe();
}

// ---- FormReport ----

namespace {

const char* const Titoli[] = {"Data",     "Esercizio", "Velocità",  "Font", "Stimoli presentati",
                              "Corretti", "Scorretti", "Completato"};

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
    MSFlexGrid1->setCols(9);
    MSFlexGrid1->setColonneDiTesto({2, 4}); // "Esercizio" and "Font"
    PosizionaControllo(MSFlexGrid1, GrigliaLeft, GrigliaTop, GrigliaWidth, GrigliaHeight);

    PreparaLayout();
}

FormReport::~FormReport() {
    // A large report held by the grid and the table goes back to the system with the viewer:
    // the menu, which comes next, needs none of it. (The menu empties the table in any case.)
    delete MSFlexGrid1;
    MSFlexGrid1 = nullptr;
    std::vector<RigaAttivita>(101).swap(stato.EserciziEseguiti.righe);
    stato.EserciziEseguiti.NumeroEsercizi = 0;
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
    TabellaAttivita& tabella = stato.EserciziEseguiti;
    GrigliaFlex::Blocco blocco(*MSFlexGrid1);
    ImpostaGriglia();
    // Rows of an earlier load that the file no longer has do not stay behind.
    tabella.AzzeraEserciziEseguiti();
    tabella.NumeroEsercizi = 0;
    // Every record of the file is shown, however many there are.
    Report::LeggiReport(percorso, [&](const RigaAttivita& record) {
        const int k = ++tabella.NumeroEsercizi;
        MSFlexGrid1->setRows(k + 1);
        MSFlexGrid1->setTextMatrix(k, 0, QString::number(k));
        for (int i = 1; i <= ColonneAttivita; ++i) {
            tabella(k, i - 1) = record[i - 1];
            MSFlexGrid1->setTextMatrix(k, i, record[i - 1]);
        }
    });
}

void FormReport::ImpostaGriglia() {
    MSFlexGrid1->setRows(1);
    for (int c = 1; c <= 8; ++c)
        MSFlexGrid1->setTextMatrix(0, c, QString::fromUtf8(Titoli[c - 1]));
    const double G = MSFlexGrid1->Width();
    const double colonna0 = std::trunc(G / 20);
    MSFlexGrid1->setColWidth(0, colonna0);
    for (int c = 1; c <= 8; ++c)
        MSFlexGrid1->setColWidth(c, std::trunc((G - colonna0) / 8) - 5);
}

QDate FormReport::Oggi() const {
    return stato.servizi.orologio ? stato.servizi.orologio->Adesso().date() : QDate::currentDate();
}

IntestazioneStampa FormReport::Intestazione() const {
    // The date as the records give theirs: the regional short date, without the time.
    QString data = stato.servizi.orologio ? stato.servizi.orologio->DataOraTesto() : QString();
    data.chop(QStringLiteral(" hh:mm:ss").size());
    return {stato.NomeUtente, data};
}

void FormReport::mnuStampa_Click() {
    if (lavoroInCorso_) return;
    Messaggi& messaggi = *stato.servizi.messaggi;
    if (!messaggi.Domanda(this, QStringLiteral("Avvio la stampa?"), TitoloEsercizi())) return;
    std::unique_ptr<QPrinter> stampante;
    if (stato.servizi.stampante) stampante = stato.servizi.stampante->Predefinita();
    if (!stampante) {
        if (!stato.servizi.stampante) {
            messaggi.Avviso(this, QStringLiteral("Non è installata nessuna stampante."), TitoloEsercizi(),
                            IconaMessaggio::Esclamazione);
            return;
        }
        if (messaggi.Domanda(this,
                             QStringLiteral("Non è installata nessuna stampante.\n"
                                            "Vuoi salvare il resoconto in un file PDF?"),
                             TitoloEsercizi()))
            SalvaPdf();
        return;
    }
    stampante->setDocName(QStringLiteral("%1 %2").arg(QString::fromUtf8(TitoloResoconto), stato.NomeUtente));
    // The print dialog offers the pages of the document as it will be printed.
    const int pagine = PagineStampa(*stampante, *MSFlexGrid1, 2);
    if (!stato.servizi.stampante->Imposta(this, *stampante, pagine)) return;
    messaggi.Avviso(this, QStringLiteral("Stampa avviata"), TitoloEsercizi(), IconaMessaggio::Informazione);
    const IntestazioneStampa intestazione = Intestazione();
    ConAvanzamento(QStringLiteral("Stampa del resoconto…"), QStringLiteral("La stampa non è riuscita."),
                   [&](const auto& avanzamento) {
                       return StampaGriglia(*stampante, *MSFlexGrid1, 2, 2, intestazione, avanzamento);
                   });
}

QString FormReport::ChiediFile(const QString& titolo, const QString& filtro, const QString& estensione) {
    if (!stato.servizi.stampante) return {};
    const QString proposto = QDir(Esportazione::CartellaDocumenti())
                                 .filePath(Esportazione::NomeProposto(stato.NomeUtente, Oggi(), estensione));
    QString percorso = stato.servizi.stampante->SalvaFile(this, titolo, proposto, filtro, estensione);
    if (percorso.isEmpty()) return {};
    if (!percorso.endsWith(u'.' + estensione, Qt::CaseInsensitive)) percorso += u'.' + estensione;
    return percorso;
}

void FormReport::mnuEsportaCsv_Click() {
    if (lavoroInCorso_) return;
    const QString percorso = ChiediFile(QStringLiteral("Esporta il resoconto in CSV"),
                                        QStringLiteral("File CSV (*.csv)"), QStringLiteral("csv"));
    if (percorso.isEmpty()) return;
    Messaggi& messaggi = *stato.servizi.messaggi;
    if (Esportazione::ScriviCsv(percorso, *MSFlexGrid1))
        messaggi.Avviso(this, QStringLiteral("Il resoconto è stato salvato nel file ") + percorso,
                        TitoloEsercizi(), IconaMessaggio::Informazione);
    else
        messaggi.Avviso(this, QStringLiteral("Non è stato possibile scrivere il file «%1».").arg(percorso),
                        TitoloEsercizi(), IconaMessaggio::Esclamazione);
}

void FormReport::mnuEsportaPdf_Click() {
    if (lavoroInCorso_) return;
    SalvaPdf();
}

void FormReport::SalvaPdf() {
    const QString percorso = ChiediFile(QStringLiteral("Esporta il resoconto in PDF"),
                                        QStringLiteral("Documenti PDF (*.pdf)"), QStringLiteral("pdf"));
    if (percorso.isEmpty()) return;
    const IntestazioneStampa intestazione = Intestazione();
    const EsitoStampa esito =
        ConAvanzamento(QStringLiteral("Esportazione del resoconto in PDF…"),
                       QStringLiteral("L'esportazione non è riuscita."), [&](const auto& a) {
                           return Esportazione::EsportaPdf(percorso, *MSFlexGrid1, intestazione, a);
                       });
    if (esito.riuscita)
        stato.servizi.messaggi->Avviso(this,
                                       QStringLiteral("Il resoconto è stato salvato nel file ") + percorso,
                                       TitoloEsercizi(), IconaMessaggio::Informazione);
}

EsitoStampa
FormReport::ConAvanzamento(const QString& testo, const QString& fallito,
                           const std::function<EsitoStampa(const std::function<bool(int, int)>&)>& lavoro) {
    lavoroInCorso_ = true;
    QProgressDialog avanzamento(testo, QStringLiteral("Annulla"), 0, 1, this);
    avanzamento.setObjectName(QStringLiteral("Avanzamento"));
    avanzamento.setWindowTitle(TitoloEsercizi());
    // Modal to this screen: its menus wait, the rest of the desktop does not.
    avanzamento.setWindowModality(Qt::WindowModal);
    avanzamento.setMinimumDuration(AttesaAvanzamentoMs);
    avanzamento.setAutoClose(false);
    avanzamento.setAutoReset(false);
    const EsitoStampa esito = lavoro([&](int fatte, int totale) {
        if (avanzamento.maximum() != totale) avanzamento.setMaximum(std::max(1, totale));
        avanzamento.setLabelText(
            fatte < totale ? QStringLiteral("%1\nPagina %2 di %3").arg(testo).arg(fatte + 1).arg(totale)
                           : testo);
        avanzamento.setValue(fatte);
        // Once shown, the modal progress window handles the events on every change of its
        // value; until then, and between two values, paints and timers are served here, while
        // the user's input waits for the window.
        QCoreApplication::processEvents(avanzamento.isVisible() ? QEventLoop::AllEvents
                                                                : QEventLoop::ExcludeUserInputEvents);
        return !avanzamento.wasCanceled();
    });
    lavoroInCorso_ = false;
    if (!esito.riuscita && !esito.annullata)
        stato.servizi.messaggi->Avviso(this, fallito + u' ' + esito.errore, TitoloEsercizi(),
                                       IconaMessaggio::Esclamazione);
    return esito;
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
