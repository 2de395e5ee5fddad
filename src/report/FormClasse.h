#pragma once
// The "Classe" window of the report viewer: one row per pupil of the users folder with the
// runs of this week and in all, the last run's date, and for each kind of exercise the latest
// result and how it went over the last five runs. Any column sorts the rows; a row opens that
// pupil's "Andamento". The table, in the order shown, is printed or exported as PDF and CSV as
// the report is.

#include "records/Classe.h"
#include "report/StampaGriglia.h"

#include <QTableWidget>
#include <QWidget>

class QLabel;
class QPushButton;
class StatoApplicazione;

// The class as shown, printable like the report's grid; column 0 on paper is the row's place.
class GrigliaClasse : public QTableWidget, public GrigliaStampabile {
    Q_OBJECT
public:
    GrigliaClasse(const std::vector<Classe::Alunno>& classe, QWidget* contenitore);

    static QStringList Titoli();
    // The pupil of row r as shown (after sorting).
    QString Alunno(int r) const;

    int Rows() const override { return rowCount() + 1; }
    int Cols() const override { return columnCount() + 1; }
    QString TextMatrix(int r, int c) const override;
    double ColWidth(int c) const override;
    QFont Font() const override { return QFont(QStringLiteral("Arial"), 9); }
    bool ColonnaDiTesto(int c) const override { return c >= 5; }
};

class FormClasse : public QWidget {
    Q_OBJECT
public:
    FormClasse(StatoApplicazione& stato, QWidget* proprietario);

    QLabel* Label1 = nullptr;
    GrigliaClasse* Griglia = nullptr;
    QPushButton* ApriAndamento = nullptr;
    QPushButton* Stampa = nullptr;
    QPushButton* EsportaPdf = nullptr;
    QPushButton* EsportaCsv = nullptr;
    QPushButton* Chiudi = nullptr;

    const std::vector<Classe::Alunno>& Alunni() const { return classe_; }

    // Opens the "Andamento" of the pupil of row r as shown; returns it (nullptr for no row).
    QWidget* ApriAndamentoDi(int r);
    void Stampa_Click();
    void EsportaPdf_Click();
    void EsportaCsv_Click();

private:
    IntestazioneStampa Intestazione() const;
    QString ChiediFile(const QString& titolo, const QString& filtro, const QString& estensione);

    StatoApplicazione& stato_;
    std::vector<Classe::Alunno> classe_;
};
