#pragma once
// The report viewer's grid: a model over the viewer's own table of records (TabellaReport)
// and the view that shows it, with one fixed header row and one fixed first column (the
// records' numbers), column widths in layout units, and tooltips for cut cells.

#include "report/StampaGriglia.h"
#include "report/TabellaReport.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>
#include <vector>

// The records as the grid shows them: Qt's view shows grid row 0 (the titles) as its horizontal
// header and grid column 0 (the numbers) as its vertical header, which stay in place while the
// other cells scroll. Cells are decoded from the table when they are drawn.
class ModelloReport : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloReport(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Reads the report at percorso in place of what was shown (the view is told once).
    TabellaReport::Esito Carica(const QString& percorso);
    void Svuota();
    const TabellaReport& Tabella() const { return tabella_; }

    // The grid's rows and columns, the fixed ones included, and their texts.
    int Rows() const { return tabella_.Record() + 1; }
    static constexpr int Cols() { return ColonneAttivita + 1; }
    QString TextMatrix(int r, int c) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

private:
    TabellaReport tabella_;
};

// The report grid (MSFlexGrid1): rows and columns, cell texts by row and column, column widths
// in layout units.
class GrigliaFlex : public QTableView, public GrigliaStampabile {
    Q_OBJECT
public:
    explicit GrigliaFlex(QWidget* parent);

    int Rows() const override { return modello_->Rows(); }
    int Cols() const override { return modello_->Cols(); }
    QString TextMatrix(int r, int c) const override { return modello_->TextMatrix(r, c); }
    double ColWidth(int c) const override;
    void setColWidth(int c, double unita);
    QFont Font() const override { return font(); }
    bool ColonnaDiTesto(int c) const override;
    // Columns of free text (names), which may be shortened on paper.
    void setColonneDiTesto(const QList<int>& colonne) { colonneDiTesto_ = colonne; }
    // The grid's own width in layout units.
    double Width() const;

    ModelloReport* Modello() const { return modello_; }

    // The whole text of the cell at a point of the viewport when the cell shows it cut;
    // empty when it shows it whole. What the tooltip says.
    QString TestoTagliato(const QPoint& punto) const;

protected:
    void changeEvent(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void ApplicaLarghezze();
    void AltezzaRighe();
    ModelloReport* modello_;
    std::vector<double> larghezze_ = std::vector<double>(ModelloReport::Cols(), -1);
    QList<int> colonneDiTesto_;
    bool applicando_ = false;
};
