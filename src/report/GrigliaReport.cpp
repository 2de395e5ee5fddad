/*
 * Shows the report's records in a table view, with a model that answers cell and header requests
 * straight from the table it owns. Grid coordinates count the title row and the number column, so
 * they run one ahead of the model's own rows and columns, and the code shifts by one wherever the
 * two meet. Loading or clearing resets the model, and that reset makes the view put its column
 * widths back. Widths are kept in layout units and turned into pixels only when applied, while a
 * column dragged by the user is converted the other way.
 */
#include "report/GrigliaReport.h"

#include "core/Unita.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <cmath>

namespace {

// Indexed by grid column minus one with only Cols() as the bound, so there must be a title for
// each of the ColonneAttivita columns, in the order of the table's cells.
const char* const Titoli[] = {"Data",     "Esercizio", "Velocità",  "Font", "Stimoli presentati",
                              "Corretti", "Scorretti", "Completato"};

} // namespace

// ---- ModelloReport ----

TabellaReport::Esito ModelloReport::Carica(const QString& percorso) {
    beginResetModel();
    const TabellaReport::Esito esito = tabella_.Leggi(percorso);
    // Reached whatever the outcome of the reading, since each beginResetModel() needs its matching
    // end.
    endResetModel();
    return esito;
}

void ModelloReport::Svuota() {
    beginResetModel();
    tabella_.Svuota();
    endResetModel();
}

QString ModelloReport::TextMatrix(int r, int c) const {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return {};
    if (r == 0) return c == 0 ? QString() : QString::fromUtf8(Titoli[c - 1]);
    // Grid row 1 is record 0 of the table, so the number shown is the grid row itself.
    if (c == 0) return QString::number(r);
    return tabella_.Cella(r - 1, c - 1);
}

int ModelloReport::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : tabella_.Record();
}

int ModelloReport::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColonneAttivita;
}

QVariant ModelloReport::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid()) return {};
    if (ruolo == Qt::DisplayRole || ruolo == Qt::AccessibleTextRole)
        return tabella_.Cella(indice.row(), indice.column());
    return {};
}

QVariant ModelloReport::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    // A title cut by its narrow column is read whole in its tooltip.
    if (ruolo != Qt::DisplayRole && ruolo != Qt::AccessibleTextRole && ruolo != Qt::ToolTipRole) return {};
    // Horizontal section 0 is grid column 1, "Data"; vertical section 0 is grid row 1, numbered
    // "1".
    return orientamento == Qt::Horizontal ? TextMatrix(0, sezione + 1) : TextMatrix(sezione + 1, 0);
}

// ---- GrigliaFlex ----

GrigliaFlex::GrigliaFlex(QWidget* parent) : QTableView(parent), modello_(new ModelloReport(this)) {
    // Comes before the modelReset connection below: slots run in the order they were connected, so
    // the headers reset first and the widths are applied after.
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
    // With no minimum, a column can be set as narrow as asked, down to zero.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    // A reset of the model gives the headers their default section sizes back.
    connect(modello_, &QAbstractItemModel::modelReset, this, &GrigliaFlex::ApplicaLarghezze);
    // A column the user widens keeps its new width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int sezione, int, int px) {
        // Widths applied by ApplicaLarghezze also arrive here; storing them would replace the
        // exact units with values rounded to pixels.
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
        // The event ends here, so the base class shows no tooltip of its own.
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

double GrigliaFlex::ColWidth(int c) const {
    if (c < 0 || c >= Cols()) return 0;
    if (larghezze_[c] >= 0) return larghezze_[c];
    // A width never set is the one the view shows.
    const int px = c == 0 ? verticalHeader()->width() : columnWidth(c - 1);
    return Unita::UnitaDaPxX(px);
}

void GrigliaFlex::setColWidth(int c, double unita) {
    if (c < 0 || c >= Cols()) return;
    // A negative width marks a column as never set, so a request of -5 is stored as 0.
    larghezze_[c] = std::max(0.0, unita);
    ApplicaLarghezze();
}

double GrigliaFlex::Width() const {
    return Unita::UnitaDaPxX(width());
}

void GrigliaFlex::ApplicaLarghezze() {
    applicando_ = true;
    for (int c = 0; c < Cols(); ++c) {
        // Columns never set keep the width the header gives them.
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
    // Row heights come from the font's metrics, so they are worked out again when it changes.
    if (e->type() == QEvent::FontChange) AltezzaRighe();
}
