#pragma once
// The report viewer: the current user's report file as a grid, one row per recorded exercise
// run under a heading with the user's name; prints the grid as a ruled table and exports it
// (FormReportStampa.cpp). The records are read into the grid's own table (GrigliaReport): the
// visit's table of runs is never used for them.

#include "report/GrigliaReport.h"
#include "report/StampaGriglia.h"
#include "ui/Schermo.h"

#include <QDate>
#include <functional>

class QAction;
class QLabel;
class QMenu;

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
