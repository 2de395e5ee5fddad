/*
 * Shows a pupil's report in a grid and prints it or saves it as PDF. ModelloGriglia keeps one flat
 * array of texts that includes the fixed row 0 and column 0, and presents these to Qt as headers,
 * so model indexes are one lower than grid ones. GrigliaFlex is the view on it and keeps column
 * widths in design units, applying them again after a model reset. FormReport fills the grid and
 * the shared table stato.EserciziEseguiti together, inside a block that replaces the signals for
 * single changes with one reset. Printing works from the grid, not from the file.
 */
#include "records/FormReport.h"

#include "app/Cartelle.h"
#include "app/Navigatore.h"
#include "app/Stato.h"
#include "app/Titolo.h"
#include "records/Report.h"
#include "records/Stampante.h"
#include "ui/Unita.h"
#include "ui/clsResize.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QWindow>
#include <cmath>

// ---- ModelloGriglia ----

void ModelloGriglia::Ridimensiona(int righe, int colonne) {
    // Cells lie row after row, so with the same number of columns the vector can just grow or
    // shrink at its end. Another number changes where each row starts, and the texts must be moved
    // one by one: cell (1, 0) goes from place 3 to place 5 when 3 columns become 5.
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
    // The copy above needs the old sizes, so they change last.
    righe_ = righe;
    colonne_ = colonne;
}

void ModelloGriglia::setRows(int n) {
    n = std::max(1, n); // the fixed header row always stays
    if (n == righe_) return;
    // Inside a block a reset is already under way, and row signals must not be mixed into it.
    if (blocchi_ > 0) {
        Ridimensiona(n, colonne_);
    } else if (n > righe_) {
        // Model rows leave out the fixed one: going from 1 to 4 grid rows inserts model rows 0 to
        // 2.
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
    // A change of columns is announced as a full reset, unless a block has already begun one.
    if (blocchi_ == 0) beginResetModel();
    Ridimensiona(righe_, n);
    if (blocchi_ == 0) endResetModel();
}

QString ModelloGriglia::TextMatrix(int r, int c) const {
    if (r < 0 || c < 0 || r >= righe_ || c >= colonne_) return {};
    return celle_[static_cast<size_t>(r) * colonne_ + c];
}

void ModelloGriglia::setTextMatrix(int r, int c, const QString& testo) {
    // Writes outside the grid are ignored.
    if (r < 0 || c < 0 || r >= righe_ || c >= colonne_) return;
    celle_[static_cast<size_t>(r) * colonne_ + c] = testo;
    // The reset that closes the block makes the view read the cells again, so no signal is needed
    // here.
    if (blocchi_ > 0) return;
    if (r == 0 && c > 0)
        emit headerDataChanged(Qt::Horizontal, c - 1, c - 1);
    else if (c == 0 && r > 0)
        emit headerDataChanged(Qt::Vertical, r - 1, r - 1);
    else if (r > 0 && c > 0)
        emit dataChanged(index(r - 1, c - 1), index(r - 1, c - 1), {Qt::DisplayRole});
}

// Blocks may be nested: the counter lets only the outermost one begin the reset, and only its
// closing end it.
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
    if (ruolo != Qt::DisplayRole && ruolo != Qt::AccessibleTextRole) return {};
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
        h->setSectionResizeMode(QHeaderView::Fixed);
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
    AltezzaRighe();
}

void GrigliaFlex::AltezzaRighe() {
    // Every row, the fixed header row included, is one line of the grid's font high.
    const int alto = fontMetrics().height() + 8;
    verticalHeader()->setDefaultSectionSize(alto);
    horizontalHeader()->setFixedHeight(alto);
}

void GrigliaFlex::setCols(int n) {
    modello_->setCols(n);
    // -1 marks a width never set. Cols() is asked instead of using n because the model raises n to
    // at least 1.
    larghezze_.resize(static_cast<size_t>(Cols()), -1);
    ApplicaLarghezze();
}

double GrigliaFlex::ColWidth(int c) const {
    if (c < 0 || c >= Cols()) return 0;
    // The stored units are returned as they were set, not worked back from rounded pixels.
    if (c < static_cast<int>(larghezze_.size()) && larghezze_[c] >= 0) return larghezze_[c];
    // A width never set is the one the view shows.
    const int px = c == 0 ? verticalHeader()->width() : columnWidth(c - 1);
    return Unita::UnitaDaPxX(px);
}

void GrigliaFlex::setColWidth(int c, double unita) {
    if (c < 0 || c >= Cols()) return;
    if (static_cast<int>(larghezze_.size()) < Cols()) larghezze_.resize(static_cast<size_t>(Cols()), -1);
    // Negative values are raised to 0, since below zero means never set.
    larghezze_[c] = std::max(0.0, unita);
    ApplicaLarghezze();
}

double GrigliaFlex::Width() const {
    return Unita::UnitaDaPxX(width());
}

// Runs after a reset too, so widths set inside an open block, when the view may not have the
// columns yet, still take effect when it closes. Grid column 0 is the vertical header; grid column
// c is view column c - 1.
void GrigliaFlex::ApplicaLarghezze() {
    for (int c = 0; c < static_cast<int>(larghezze_.size()) && c < Cols(); ++c) {
        if (larghezze_[c] < 0) continue;
        const int px = static_cast<int>(std::lround(Unita::PxDaUnitaX(larghezze_[c])));
        if (c == 0)
            verticalHeader()->setFixedWidth(px);
        else
            setColumnWidth(c - 1, px);
    }
}

void GrigliaFlex::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    // The row height comes from the font's metrics, so a font set after construction, as
    // FormReport does, must have it worked out again.
    if (e->type() == QEvent::FontChange) AltezzaRighe();
}

// ---- FormReport ----

namespace {

// In the order of the columns of RigaAttivita; grid column c takes entry c - 1.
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
    // One column for the run's number and eight for the cells of a record.
    MSFlexGrid1->setCols(9);
    PosizionaControllo(MSFlexGrid1, GrigliaLeft, GrigliaTop, GrigliaWidth, GrigliaHeight);

    PreparaLayout();
}

void FormReport::Attiva() {
    OccupaSchermo();
    // With a window manager, the title bar also stays on the display.
    if (QWindow* w = windowHandle()) {
        // With null margins, as when no frame is reported, the geometry is left alone.
        const QMargins cornice = w->frameMargins();
        if (!cornice.isNull()) setGeometry(Unita::Schermo().marginsRemoved(cornice));
    }
    Label1->setText(stato.NomeUtente);
    Label1->setAccessibleName(stato.NomeUtente);
    CaricaDati();
}

void FormReport::CaricaDati() {
    const QString percorso = Report::PercorsoReport(stato.NomeUtente);
    if (percorso.isEmpty() || !Cartelle::EsisteFile(percorso)) {
        stato.servizi.messaggi->Avviso(this,
                                       QStringLiteral("Non esistono dati relativi a ") + stato.NomeUtente);
        // The menu is asked for before this window closes, so that the program is not left without
        // a window in between.
        stato.navigatore().Mostra(Schermata::Menu);
        close();
        return;
    }
    TabellaAttivita& tabella = stato.EserciziEseguiti;
    // From here the grid sends no signal per cell: a report of thousands of records costs the view
    // one reset.
    GrigliaFlex::Blocco blocco(*MSFlexGrid1);
    ImpostaGriglia();
    // Rows of an earlier load that the file no longer has do not stay behind.
    tabella.AzzeraEserciziEseguiti();
    // AzzeraEserciziEseguiti clears only the rows up to NumeroEsercizi, so the count may go to
    // zero only after it.
    tabella.NumeroEsercizi = 0;
    // Every record of the file is shown, however many there are.
    Report::LeggiReport(percorso, [&](const RigaAttivita& record) {
        const int k = ++tabella.NumeroEsercizi;
        // The row must exist before its cells are written, since setTextMatrix drops texts for
        // cells outside the grid.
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
    // The widths are made to end slightly short of the grid: with G at 8655, column 0 takes 432
    // and the others trunc(8223 / 8) - 5 = 1022 each, 8608 in all.
    const double colonna0 = std::trunc(G / 20);
    MSFlexGrid1->setColWidth(0, colonna0);
    for (int c = 1; c <= 8; ++c)
        MSFlexGrid1->setColWidth(c, std::trunc((G - colonna0) / 8) - 5);
}

void FormReport::mnuStampa_Click() {
    Messaggi& messaggi = *stato.servizi.messaggi;
    if (!messaggi.Domanda(this, QStringLiteral("Avvio la stampa?"), TitoloEsercizi())) return;
    std::unique_ptr<QPrinter> stampante;
    // A missing printing service and a service without a default printer both leave stampante
    // empty and lead to SalvaPdf.
    if (stato.servizi.stampante) stampante = stato.servizi.stampante->Predefinita();
    if (!stampante) {
        SalvaPdf();
        return;
    }
    messaggi.Avviso(this, QStringLiteral("Stampa avviata"), TitoloEsercizi(), IconaMessaggio::Informazione);
    stampante->setDocName(QStringLiteral("Report di ") + stato.NomeUtente);
    StampaSu(*stampante);
}

void FormReport::SalvaPdf() {
    Messaggi& messaggi = *stato.servizi.messaggi;
    // The path of the PDF also comes from the service, so without it only a warning is possible.
    if (!stato.servizi.stampante) {
        messaggi.Avviso(this, QStringLiteral("Non è installata nessuna stampante."), TitoloEsercizi(),
                        IconaMessaggio::Esclamazione);
        return;
    }
    if (!messaggi.Domanda(this,
                          QStringLiteral("Non è installata nessuna stampante.\n"
                                         "Vuoi salvare il report in un file PDF?"),
                          TitoloEsercizi()))
        return;
    const QString data = stato.servizi.orologio
                             ? stato.servizi.orologio->Adesso().toString(QStringLiteral("yyyy-MM-dd"))
                             : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString nome = QStringLiteral("Report %1 %2.pdf").arg(stato.NomeUtente, data);
    QString percorso = stato.servizi.stampante->SalvaPdf(this, nome);
    if (percorso.isEmpty()) return;
    // A name given without the extension gets it; the comparison ignores case, so a name ending in
    // ".PDF" stays as it is.
    if (!percorso.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) percorso += QStringLiteral(".pdf");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(percorso);
    pdf.setDocName(QStringLiteral("Report di ") + stato.NomeUtente);
    // On failure StampaSu has already told the user.
    if (StampaSu(pdf))
        messaggi.Avviso(this, QStringLiteral("Il report è stato salvato nel file ") + percorso,
                        TitoloEsercizi(), IconaMessaggio::Informazione);
}

bool FormReport::StampaSu(QPrinter& stampante) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EsitoStampa esito = StampaGriglia(stampante, *MSFlexGrid1, 2, 2);
    // The cursor goes back to normal before any message, which would otherwise show the wait
    // cursor while expecting a click.
    QApplication::restoreOverrideCursor();
    if (!esito.riuscita)
        stato.servizi.messaggi->Avviso(this, QStringLiteral("La stampa non è riuscita. ") + esito.errore,
                                       TitoloEsercizi(), IconaMessaggio::Esclamazione);
    return esito.riuscita;
}

void FormReport::mnuEsci_Click() {
    stato.navigatore().Mostra(Schermata::Menu);
    close();
}
