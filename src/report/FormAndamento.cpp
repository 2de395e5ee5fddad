/*
 * Shows a pupil's progress in a window with one tab per kind of exercise, and prints or exports
 * the table of the tab in view. The constructor builds the buttons, then loads the report and the
 * log of answers, merges them into runs and makes a page for each kind that has some. The list of
 * kinds runs parallel to the tabs, so the current tab index also gives the kind for headings and
 * file names. The table keeps its own copy of the data and answers the printing code from it,
 * while its widths come from the columns on the screen. Output itself is left to UscitaGriglia.
 */
#include "report/FormAndamento.h"

#include "core/Stato.h"
#include "core/Titolo.h"
#include "core/Unita.h"
#include "platform/print/Stampante.h"
#include "platform/text/Sillabe.h"
#include "records/Report.h"
#include "report/Esportazione.h"
#include "report/GraficiAndamento.h"
#include "report/UscitaGriglia.h"
#include "ui/Accessibilita.h"
#include "ui/Tastiera.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// ---- GrigliaAndamento ----

GrigliaAndamento::GrigliaAndamento(const Andamento::Tabella& tabella, QWidget* contenitore)
    : QTableWidget(static_cast<int>(tabella.righe.size()), static_cast<int>(tabella.titoli.size()) - 1,
                   contenitore),
      tabella_(tabella) {
    // The first column of the data becomes the vertical header, so the widget has one column fewer
    // than the titles: data column c is widget column c - 1. The printing interface below counts
    // the data's columns, with the vertical header as column 0.
    setObjectName(QStringLiteral("Tabella"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move within the table; Tab goes on to the buttons.
    setTabKeyNavigation(false);
    setFont(QFont(QStringLiteral("Arial"), 11));
    setHorizontalHeaderLabels(tabella.titoli.mid(1));
    QStringList numeri;
    for (int r = 0; r < tabella.righe.size(); ++r) {
        // value() gives an empty string when a row is shorter than the titles, so an incomplete
        // row shows blank cells instead of stopping the program.
        numeri << tabella.righe[r].value(0);
        for (int c = 1; c < tabella.titoli.size(); ++c) {
            auto* cella = new QTableWidgetItem(tabella.righe[r].value(c));
            // Data columns from 4 on are aligned right, so that their figures line up; the earlier
            // ones keep the default alignment.
            if (c > 3) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c - 1, cella);
        }
    }
    setVerticalHeaderLabels(numeri);
    for (int c = 1; c < tabella.titoli.size(); ++c)
        if (QTableWidgetItem* titolo = horizontalHeaderItem(c - 1))
            titolo->setToolTip(Andamento::Spiegazione(tabella.titoli[c]));
    // The widths are fitted to the contents once, here, and the user can then drag them. ColWidth
    // reads the current widths, so a dragged column is also passed on at its new width for
    // printing.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    resizeColumnsToContents();
}

// Row 0 is the titles, so record r is at r - 1 in the data: row 1 is the first run. An index out
// of range gives an empty string.
QString GrigliaAndamento::TextMatrix(int r, int c) const {
    if (r == 0) return tabella_.titoli.value(c);
    return tabella_.righe.value(r - 1).value(c);
}

// Column 0 has no widget column of its own; its width is that of the vertical header. Pixels are
// converted to the layout units the printing works in.
double GrigliaAndamento::ColWidth(int c) const {
    const int px = c == 0 ? verticalHeader()->width() : columnWidth(c - 1);
    return Unita::UnitaDaPxX(px);
}

// ---- FormAndamento ----

FormAndamento::FormAndamento(StatoApplicazione& stato, QWidget* proprietario, const QString& alunno)
    : QWidget(proprietario, Qt::Window), stato_(stato),
      alunno_(alunno.isEmpty() ? stato.NomeUtente : alunno) {
    setObjectName(QStringLiteral("FormAndamento"));
    // Closing deletes the window, so it must be created with new, and a pointer to it is no longer
    // valid after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Andamento – ") + alunno_);
    Accessibilita::Finestra(this);
    // Enter on a button presses it; Esc closes the window, as "Chiudi".
    Tastiera::Gestisci(this, [this] { return close(); });
    auto* colonna = new QVBoxLayout(this);
    Label1 = new QLabel(alunno_, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Arial"), 18));
    colonna->addWidget(Label1);
    Schede = new QTabWidget(this);
    Schede->setObjectName(QStringLiteral("Schede"));
    Schede->setAccessibleName(QStringLiteral("Tipi di esercizio"));
    Schede->tabBar()->setAccessibleName(Schede->accessibleName());
    colonna->addWidget(Schede, 1);
    auto* pulsanti = new QHBoxLayout;
    // Creates a button and adds it to the row at once, so the order of the calls below is the
    // order on the screen. The stretch placed before the last call pushes "Chiudi" to the right.
    auto pulsante = [&](const QString& nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        pulsanti->addWidget(b);
        return b;
    };
    Stampa = pulsante(QStringLiteral("Stampa"), QStringLiteral("Stampa"));
    EsportaPdf = pulsante(QStringLiteral("EsportaPdf"), QStringLiteral("Esporta in PDF…"));
    EsportaCsv = pulsante(QStringLiteral("EsportaCsv"), QStringLiteral("Esporta in CSV…"));
    pulsanti->addStretch(1);
    Chiudi = pulsante(QStringLiteral("Chiudi"), QStringLiteral("Chiudi"));
    colonna->addLayout(pulsanti);
    connect(Stampa, &QPushButton::clicked, this, [this] { Stampa_Click(); });
    connect(EsportaPdf, &QPushButton::clicked, this, [this] { EsportaPdf_Click(); });
    connect(EsportaCsv, &QPushButton::clicked, this, [this] { EsportaCsv_Click(); });
    connect(Chiudi, &QPushButton::clicked, this, &QWidget::close);
    // Must come after the buttons are made, because it enables or disables them, and before the
    // tab order is set, because that needs the pages.
    Carica();
    // Tab goes from the tab list to its page's table, then to the buttons below (the pages,
    // made after the buttons, would come last).
    QList<QWidget*> ordine{Schede->tabBar()};
    // The page that only says there are no exercises has neither list nor table; both lookups give
    // nullptr there and are skipped.
    for (int i = 0; i < Schede->count(); ++i)
        for (QWidget* w : {static_cast<QWidget*>(InBreve(i)), static_cast<QWidget*>(Griglia(i))})
            if (w) ordine << w;
    ordine << Stampa << EsportaPdf << EsportaCsv << Chiudi;
    // setTabOrder links one pair at a time, so the chain is built from neighbours in the list:
    // first to second, second to third and so on.
    for (qsizetype i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
}

// Reads the report and the log of answers, joins them into runs and keeps these in corse_, from
// which the pages are made. It appends to the tabs and to tipi_ without clearing them, so it is
// meant to run once per window.
void FormAndamento::Carica() {
    std::vector<RigaAttivita> report;
    Report::LeggiReport(Report::PercorsoReport(alunno_), [&](const RigaAttivita& r) { report.push_back(r); });
    corse_ = Andamento::Corse(report, RegistroProve::LeggiProve(RegistroProve::PercorsoProve(alunno_)),
                              &Lettura::Sillabatore::Italiano(stato_.CartellaProgramma));
    // This order is the order of the tabs. A kind without runs is skipped in both tipi_ and the
    // tabs, so the same index refers to the same kind in each.
    for (const QString& tipo : {TipoLettere, TipoGruppi, TipoLettura}) {
        if (Andamento::DelTipo(corse_, tipo).empty()) continue;
        tipi_ << tipo;
        Schede->addTab(NuovaPagina(tipo), Andamento::NomeTipo(tipo));
    }
    // This page has no entry in tipi_, and the output buttons are disabled below because it has no
    // table to print or export.
    if (tipi_.isEmpty()) {
        auto* vuota = new QLabel(QStringLiteral("Non ci sono esercizi registrati."), Schede);
        vuota->setAlignment(Qt::AlignCenter);
        Schede->addTab(vuota, QStringLiteral("Andamento"));
    }
    for (QPushButton* b : {Stampa, EsportaPdf, EsportaCsv})
        b->setEnabled(!tipi_.isEmpty());
}

// Builds one page from top to bottom: the plain lines, the charts if there are any, and the table,
// all from the same filtered runs. The page is returned without being added to the tabs; the
// caller does that.
QWidget* FormAndamento::NuovaPagina(const QString& tipo) {
    auto* pagina = new QWidget(Schede);
    auto* colonna = new QVBoxLayout(pagina);
    const std::vector<Andamento::Corsa> corse = Andamento::DelTipo(corse_, tipo);
    const QString nome = Andamento::NomeTipo(tipo);
    auto titolo = [&](const QString& testo) {
        auto* l = new QLabel(testo, pagina);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        colonna->addWidget(l);
        return l;
    };
    // First what everybody reads: one plain line per run, the latest last.
    titolo(QStringLiteral("In breve"));
    auto* righe = new QListWidget(pagina);
    righe->setObjectName(QStringLiteral("InBreve"));
    righe->setAccessibleName(QStringLiteral("In breve: ") + nome);
    righe->setFont(QFont(QStringLiteral("Arial"), 12));
    int n = 0;
    // The number is filled in first, and the three texts then go in together in a single call.
    // Chained calls would instead search the inserted texts too, and an exercise name containing
    // something like "%4" would be replaced.
    for (const Andamento::Corsa& c : corse)
        righe->addItem(
            QStringLiteral("%1. %2, %3: %4").arg(++n).arg(c.data, c.esercizio, Andamento::RigaSemplice(c)));
    // The latest runs in view, once the list has its size.
    QTimer::singleShot(0, righe, [righe] { righe->scrollToBottom(); });
    colonna->addWidget(righe, 2);
    // Then the specialist's figures, each column explained when the pointer rests on its title.
    titolo(QStringLiteral(
        "Per lo specialista (fermando il mouse sul titolo di una colonna se ne legge il significato)"));
    // The list may be empty, in which case no row is added and the table follows the heading
    // directly.
    const QList<QWidget*> grafici = GraficiAndamento::Nuovi(corse, tipo, pagina);
    if (!grafici.isEmpty()) {
        auto* fila = new QHBoxLayout;
        for (QWidget* g : grafici)
            fila->addWidget(g, 1);
        colonna->addLayout(fila, 3);
    }
    // The table passed here is a temporary; the grid copies it, so TextMatrix can go on reading it
    // after this line.
    auto* tabella = new GrigliaAndamento(Andamento::TabellaDi(corse, tipo), pagina);
    tabella->setAccessibleName(QStringLiteral("Esecuzioni: ") + nome);
    colonna->addWidget(tabella, 3);
    return pagina;
}

// An index outside the tabs gives no page, and so nullptr. The table is found by its type, which
// relies on a page holding only one.
GrigliaAndamento* FormAndamento::Griglia(int i) const {
    QWidget* pagina = Schede->widget(i);
    return pagina ? pagina->findChild<GrigliaAndamento*>() : nullptr;
}

QWidget* FormAndamento::Grafico(int i) const {
    const QList<QWidget*> tutti = Grafici(i);
    return tutti.isEmpty() ? nullptr : tutti.first();
}

// Charts are recognised by the object name "Grafico" among the page's direct children, so a widget
// of that name nested deeper is not counted. The name is shared by the charts of a page, which is
// why a list is returned.
QList<QWidget*> FormAndamento::Grafici(int i) const {
    QWidget* pagina = Schede->widget(i);
    return pagina ? pagina->findChildren<QWidget*>(QStringLiteral("Grafico"), Qt::FindDirectChildrenOnly)
                  : QList<QWidget*>();
}

QListWidget* FormAndamento::InBreve(int i) const {
    QWidget* pagina = Schede->widget(i);
    return pagina ? pagina->findChild<QListWidget*>(QStringLiteral("InBreve")) : nullptr;
}

GrigliaAndamento* FormAndamento::GrigliaCorrente() const {
    return Griglia(Schede->currentIndex());
}

// Names the pupil and the kind of the tab in view, so it has to be called while the tab being
// printed is still the current one.
IntestazioneStampa FormAndamento::Intestazione() const {
    const QString tipo = tipi_.value(Schede->currentIndex());
    return {alunno_ + QStringLiteral(" – andamento, ") + Andamento::NomeTipo(tipo).toLower(),
            UscitaGriglia::DataStampa(stato_)};
}

QString FormAndamento::ChiediFile(const QString& titolo, const QString& filtro, const QString& estensione) {
    // The application's clock is used when there is one, so the date in the file name follows it;
    // otherwise the system date is taken.
    const QDate oggi =
        stato_.servizi.orologio ? stato_.servizi.orologio->Adesso().date() : QDate::currentDate();
    const QString tipo = Andamento::NomeTipo(tipi_.value(Schede->currentIndex())).toLower();
    return UscitaGriglia::ChiediFile(
        stato_, this, titolo, filtro, estensione,
        QStringLiteral("Andamento %1 %2 %3.%4")
            .arg(alunno_, tipo, oggi.toString(QStringLiteral("yyyy-MM-dd")), estensione));
}

// Does nothing when the current page has no table, which also covers direct calls that do not go
// through the disabled button.
void FormAndamento::Stampa_Click() {
    if (GrigliaAndamento* griglia = GrigliaCorrente())
        UscitaGriglia::Stampa(stato_, this, *griglia, QStringLiteral("Andamento ") + alunno_, Intestazione());
}

// The table is looked up before the user is asked for a file, so no dialog appears when there is
// nothing to export. An empty path means no file was chosen, and nothing is written.
void FormAndamento::EsportaPdf_Click() {
    GrigliaAndamento* griglia = GrigliaCorrente();
    if (!griglia) return;
    const QString percorso = ChiediFile(QStringLiteral("Esporta l'andamento in PDF"),
                                        QStringLiteral("Documenti PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!percorso.isEmpty())
        UscitaGriglia::EsportaPdf(stato_, this, *griglia, percorso, Intestazione(),
                                  QStringLiteral("L'andamento è stato salvato nel file "));
}

// Same steps as for the PDF, but without a heading: the CSV holds only the titles and the rows of
// the table.
void FormAndamento::EsportaCsv_Click() {
    GrigliaAndamento* griglia = GrigliaCorrente();
    if (!griglia) return;
    const QString percorso = ChiediFile(QStringLiteral("Esporta l'andamento in CSV"),
                                        QStringLiteral("File CSV (*.csv)"), QStringLiteral("csv"));
    if (!percorso.isEmpty())
        UscitaGriglia::EsportaCsv(stato_, this, *griglia, percorso,
                                  QStringLiteral("L'andamento è stato salvato nel file "));
}
