#pragma once
// The "Andamento" page of the report viewer: for each kind of exercise the pupil has done, first
// one plain line per run ("9 su 10 trovate, 1 errore"), then the specialist's figures: charts of
// one unit each over the runs in date order and a table of each run's figures, every column
// explained on its title. The table of the page shown is printed, or exported as PDF and CSV, as
// the report is.

#include "records/Andamento.h"
#include "report/StampaGriglia.h"

#include <QTableWidget>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class StatoApplicazione;

// The figures of one kind's runs, shown and printable like the report's grid.
class GrigliaAndamento : public QTableWidget, public GrigliaStampabile {
    Q_OBJECT
public:
    GrigliaAndamento(const Andamento::Tabella& tabella, QWidget* contenitore);

    int Rows() const override { return static_cast<int>(tabella_.righe.size()) + 1; }
    int Cols() const override { return static_cast<int>(tabella_.titoli.size()); }
    QString TextMatrix(int r, int c) const override;
    double ColWidth(int c) const override;
    // On paper a little smaller than on the screen: at 9 points all fifteen columns of the
    // letters' figures fit a landscape sheet whole, dates and numbers included.
    QFont Font() const override { return QFont(QStringLiteral("Arial"), 9); }
    bool ColonnaDiTesto(int c) const override { return c == 2; } // "Esercizio"

private:
    Andamento::Tabella tabella_;
};

class FormAndamento : public QWidget {
    Q_OBJECT
public:
    // The report and log of alunno (the current user when empty), read afresh.
    FormAndamento(StatoApplicazione& stato, QWidget* proprietario, const QString& alunno = QString());

    QLabel* Label1 = nullptr; // the pupil's name
    QTabWidget* Schede = nullptr;
    QPushButton* Stampa = nullptr;
    QPushButton* EsportaPdf = nullptr;
    QPushButton* EsportaCsv = nullptr;
    QPushButton* Chiudi = nullptr;

    // The kinds shown, one page each, in the order of the pages.
    QStringList Tipi() const { return tipi_; }
    const QString& Alunno() const { return alunno_; }
    // The table of page i (nullptr when there is none).
    GrigliaAndamento* Griglia(int i) const;
    // The first chart of page i (nullptr without charts), and all of them.
    QWidget* Grafico(int i) const;
    QList<QWidget*> Grafici(int i) const;
    // The plain lines of page i, one per run.
    QListWidget* InBreve(int i) const;
    const std::vector<Andamento::Corsa>& Corse() const { return corse_; }

    void Stampa_Click();
    void EsportaPdf_Click();
    void EsportaCsv_Click();

private:
    void Carica();
    QWidget* NuovaPagina(const QString& tipo);
    IntestazioneStampa Intestazione() const;
    QString ChiediFile(const QString& titolo, const QString& filtro, const QString& estensione);
    GrigliaAndamento* GrigliaCorrente() const;

    StatoApplicazione& stato_;
    QString alunno_;
    std::vector<Andamento::Corsa> corse_;
    QStringList tipi_;
};
