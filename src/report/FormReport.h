#pragma once
// The report viewer: the current user's report file as a grid, one row per recorded exercise
// run under a heading with the user's name; prints the grid as a ruled table.

#include "report/StampaGriglia.h"
#include "ui/Schermo.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QTableView>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;

// The cells of a grid with one fixed header row and one fixed first column. Qt's view shows
// row 0 as its horizontal header and column 0 as its vertical header, which stay in place
// while the other cells scroll.
class ModelloGriglia : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloGriglia(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int Rows() const { return righe_; }
    int Cols() const { return colonne_; }
    void setRows(int n);
    void setCols(int n);
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& testo);

    // While a batch is open, changes are told to the view once, when it is closed: loading a
    // report of a hundred thousand rows costs one refresh of the view, not one per row.
    void ApriBlocco();
    void ChiudiBlocco();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

private:
    void Ridimensiona(int righe, int colonne);
    std::vector<QString> celle_ = std::vector<QString>(1); // row by row
    int righe_ = 1;
    int colonne_ = 1;
    int blocchi_ = 0;
};

// The report grid (MSFlexGrid1): rows and columns, cell texts by row and column, column widths
// in layout units.
class GrigliaFlex : public QTableView, public GrigliaStampabile {
    Q_OBJECT
public:
    explicit GrigliaFlex(QWidget* parent);

    int Rows() const override { return modello_->Rows(); }
    int Cols() const override { return modello_->Cols(); }
    void setRows(int n) { modello_->setRows(n); }
    void setCols(int n);
    QString TextMatrix(int r, int c) const override { return modello_->TextMatrix(r, c); }
    void setTextMatrix(int r, int c, const QString& t) { modello_->setTextMatrix(r, c, t); }
    double ColWidth(int c) const override;
    void setColWidth(int c, double unita);
    QFont Font() const override { return font(); }
    bool ColonnaDiTesto(int c) const override;
    // Columns of free text (names), which may be shortened on paper.
    void setColonneDiTesto(const QList<int>& colonne) { colonneDiTesto_ = colonne; }
    // The grid's own width in layout units.
    double Width() const;

    ModelloGriglia* Modello() const { return modello_; }

    class Blocco {
    public:
        explicit Blocco(GrigliaFlex& g) : m_(*g.modello_) { m_.ApriBlocco(); }
        ~Blocco() { m_.ChiudiBlocco(); }
        Blocco(const Blocco&) = delete;
        Blocco& operator=(const Blocco&) = delete;

    private:
        ModelloGriglia& m_;
    };

    // The whole text of the cell at a point of the viewport when the cell shows it cut;
    // empty when it shows it whole. What the tooltip says.
    QString TestoTagliato(const QPoint& punto) const;

protected:
    void changeEvent(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void ApplicaLarghezze();
    void AltezzaRighe();
    ModelloGriglia* modello_;
    std::vector<double> larghezze_;
    QList<int> colonneDiTesto_;
    bool applicando_ = false;
};

class FormReport : public Schermo {
    Q_OBJECT
public:
    explicit FormReport(StatoApplicazione& stato);
    ~FormReport() override;

    QLabel* Label1 = nullptr;
    GrigliaFlex* MSFlexGrid1 = nullptr;
    QAction* mnuStampa = nullptr;
    QMenu* mnuEsporta = nullptr;
    QAction* mnuEsportaCsv = nullptr;
    QAction* mnuEsportaPdf = nullptr;
    QAction* mnuAndamento = nullptr; // the pupil's progress over time (FormAndamento)
    QAction* mnuClasse = nullptr;    // every pupil at a glance (FormClasse)
    QAction* mnuEsci = nullptr;

    void CaricaDati();
    void ImpostaGriglia();
    void mnuStampa_Click();
    void mnuEsportaCsv_Click();
    void mnuEsportaPdf_Click();
    void mnuAndamento_Click();
    void mnuClasse_Click();
    void mnuEsci_Click();

    // A print or export shows its progress in a window of this name once it has run this long.
    static constexpr int AttesaAvanzamentoMs = 400;

protected:
    void Attiva() override;
    void ChiusuraRichiesta() override;
    // Esc leaves the viewer, as "Esci" does: its menu bar is out of the Tab order.
    bool Esc() override;

private:
    IntestazioneStampa Intestazione() const;
    QDate Oggi() const;
    // Asks where to save the export, proposing "Resoconto <nome> <data>.<estensione>" in the
    // documents folder; empty on cancel.
    QString ChiediFile(const QString& titolo, const QString& filtro, const QString& estensione);
    // Runs a print or a PDF export with a progress window whose "Annulla" stops it; the events
    // go on being handled meanwhile. Tells the user when it fails, beginning with fallito.
    EsitoStampa
    ConAvanzamento(const QString& testo, const QString& fallito,
                   const std::function<EsitoStampa(const std::function<bool(int, int)>&)>& lavoro);
    // Asks for a PDF file and writes the report into it; tells the user where.
    void SalvaPdf();
    bool lavoroInCorso_ = false;
};
