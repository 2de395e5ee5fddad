/*
 * Lists a class's pupils in a sortable table and opens, prints or exports what it shows. The
 * window reads the pupils once, into classe_, and the table copies them into cells that carry a
 * sort key beside their text. Sorting moves the cells but not classe_, so after it a row number
 * counts in the table alone and a pupil is found by the name in column 0. Print and exports
 * receive the table itself, under a heading made of a fixed title and the date.
 */
#include "report/FormClasse.h"

#include "core/Cartelle.h"
#include "core/Stato.h"
#include "core/Unita.h"
#include "platform/text/Sillabe.h"
#include "report/FormAndamento.h"
#include "report/UscitaGriglia.h"
#include "ui/Accessibilita.h"
#include "ui/Tastiera.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A cell that sorts by its own key (a number, a date, a name without regard to case), not by
// the text it shows.
class Cella : public QTableWidgetItem {
public:
    // The key sits under Qt::UserRole, apart from the shown text, so a cell can display a
    // formatted date and still be compared as a number.
    Cella(const QString& testo, QVariant chiave) : QTableWidgetItem(testo) {
        setData(Qt::UserRole, std::move(chiave));
    }
    bool operator<(const QTableWidgetItem& altra) const override {
        const QVariant a = data(Qt::UserRole), b = altra.data(Qt::UserRole);
        if (a.typeId() == QMetaType::QString)
            return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
        return a.toDouble() < b.toDouble();
    }
};

// Rows without a figure go first when rising, last when falling.
constexpr double Nessuno = -1e300;

// The order of these names must match that of Alunno::tipi, since the same k indexes both. A k
// outside 0 to 2 gives an empty string.
QString TitoloTipo(int k) {
    return QStringList{QStringLiteral("Lettere"), QStringLiteral("Gruppi"), QStringLiteral("Lettura")}.value(
        k);
}

} // namespace

// ---- GrigliaClasse ----

QStringList GrigliaClasse::Titoli() {
    // The order here fixes the column numbers used by the constructor: four columns, then a pair
    // for each kind at 4 + 2k and 5 + 2k, then the notes, 4 + 6 + 1 = 11 in all. A title added
    // before the notes shifts the literal 10 used for them.
    QStringList t{QStringLiteral("Alunno"), QStringLiteral("Questa settimana"), QStringLiteral("In tutto"),
                  QStringLiteral("Ultimo esercizio")};
    for (int k = 0; k < 3; ++k)
        t << TitoloTipo(k) + QStringLiteral(": ultimo") << TitoloTipo(k) + QStringLiteral(": ultimi cinque");
    t << QStringLiteral("Note");
    return t;
}

GrigliaClasse::GrigliaClasse(const std::vector<Classe::Alunno>& classe, QWidget* contenitore)
    : QTableWidget(static_cast<int>(classe.size()), static_cast<int>(Titoli().size()), contenitore) {
    setObjectName(QStringLiteral("Tabella"));
    setAccessibleName(QStringLiteral("Alunni della classe"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control instead of from cell to cell, so the keyboard can reach the
    // buttons.
    setTabKeyNavigation(false);
    setFont(QFont(QStringLiteral("Arial"), 11));
    setHorizontalHeaderLabels(Titoli());
    const QStringList spiegazioni = {
        QStringLiteral("Il nome dell'alunno; doppio clic o Invio su una riga apre il suo andamento"),
        QStringLiteral("Esercizi registrati da lunedì a oggi"),
        QStringLiteral("Esercizi registrati nel resoconto"),
        QStringLiteral("Giorno e ora dell'ultimo esercizio registrato"),
    };
    // The header items exist once setHorizontalHeaderLabels has run; before that
    // horizontalHeaderItem would return null.
    for (int c = 0; c < spiegazioni.size(); ++c)
        horizontalHeaderItem(c)->setToolTip(spiegazioni[c]);
    for (int k = 0; k < 3; ++k) {
        const bool lettura = k == 2;
        horizontalHeaderItem(4 + 2 * k)->setToolTip(
            lettura ? QStringLiteral("L'ultima lettura: sillabe lette, tempo e sillabe al secondo")
                    : QStringLiteral("L'ultimo esercizio: bersagli trovati su quelli mostrati, errori "
                                     "(bersagli lasciati passare e spazi premuti per sbaglio) su 100 "
                                     "stimoli"));
        horizontalHeaderItem(5 + 2 * k)->setToolTip(
            lettura ? QStringLiteral("Sillabe al secondo delle ultime cinque letture, dalla più vecchia; "
                                     "↑ in crescita, ↓ in calo, = stabile")
                    : QStringLiteral("Percentuale di bersagli trovati negli ultimi cinque esercizi, dal "
                                     "più vecchio; ↑ in crescita, ↓ in calo, = stabile"));
    }
    horizontalHeaderItem(10)->setToolTip(QStringLiteral("Che cosa manca o non si è potuto leggere"));
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    for (int r = 0; r < static_cast<int>(classe.size()); ++r) {
        const Classe::Alunno& a = classe[r];
        // setItem hands the cell to the table, which deletes it. The row r is the pupil's index in
        // classe, which holds while sorting is still off.
        auto metti = [&](int c, const QString& testo, QVariant chiave, bool numero = false) {
            auto* cella = new Cella(testo, std::move(chiave));
            if (numero) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, cella);
        };
        metti(0, a.nome, a.nome);
        metti(1, QString::number(a.settimana), a.settimana, true);
        metti(2, QString::number(a.totale), a.totale, true);
        // The key is the time in milliseconds, because the shown text would sort by day first:
        // 02/03/2024 would come before 15/01/2024. A pupil without a last run gets Nessuno and an
        // empty cell.
        metti(3,
              a.ultima.isValid() ? italiano.toString(a.ultima, QStringLiteral("dd/MM/yyyy HH:mm"))
                                 : QString(),
              a.ultima.isValid() ? double(a.ultima.toMSecsSinceEpoch()) : Nessuno);
        for (int k = 0; k < 3; ++k) {
            const Classe::UltimiDelTipo& t = a.tipi[k];
            // Three levels of key: the figure itself, Nessuno / 2 for a pupil who has runs but no
            // figure, and Nessuno for one with no runs. When rising, those who never did the
            // exercise come first, then those without a figure, then the figures from the lowest.
            metti(4 + 2 * k, t.ultimo, t.valore.value_or(t.esecuzioni ? Nessuno / 2 : Nessuno));
            // Sorted by the number in pendenza, not by the text of Tendenza().
            metti(5 + 2 * k, t.Tendenza(), t.pendenza.value_or(Nessuno));
        }
        metti(10, a.nota, a.nota);
        if (!a.nota.isEmpty()) item(r, 10)->setToolTip(a.nota);
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSortIndicatorShown(true);
    // Sorting is turned on after the last cell is set. Were it on during the filling, setting a
    // cell in the sorted column could move its row, and the pupil's remaining cells would land in
    // another row.
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    resizeColumnsToContents();
}

// Reads the name from the cell, so it follows the current order. A row that does not exist, such
// as the -1 of currentRow() with nothing chosen, has no cell and gives an empty string.
QString GrigliaClasse::Alunno(int r) const {
    const QTableWidgetItem* cella = item(r, 0);
    return cella ? cella->text() : QString();
}

// On paper there is one more row and one more column than on the screen: row 0 holds the titles
// and column 0 the row's place, with an empty corner. Cell (3, 1) is thus the name in the third
// row shown, item(2, 0).
QString GrigliaClasse::TextMatrix(int r, int c) const {
    if (r == 0) return c == 0 ? QString() : Titoli().value(c - 1);
    if (c == 0) return QString::number(r);
    const QTableWidgetItem* cella = item(r - 1, c - 1);
    return cella ? cella->text() : QString();
}

// Shifted by one like TextMatrix: column 0 takes the width of the row header, column c that of
// table column c - 1. Widths are converted from pixels, so a column the user has resized changes
// here too.
double GrigliaClasse::ColWidth(int c) const {
    const int px = c == 0 ? verticalHeader()->width() : columnWidth(c - 1);
    return Unita::UnitaDaPxX(px);
}

// ---- FormClasse ----

FormClasse::FormClasse(StatoApplicazione& stato, QWidget* proprietario)
    : QWidget(proprietario, Qt::Window), stato_(stato) {
    setObjectName(QStringLiteral("FormClasse"));
    // The window deletes itself when closed, so whoever opens it with new needs no delete and must
    // not keep the pointer past the closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Classe"));
    Accessibilita::Finestra(this);
    Tastiera::Gestisci(this, [this] { return close(); });
    // The services' clock comes before the system date, and the day it gives is the one
    // LeggiClasse receives.
    const QDate oggi =
        stato.servizi.orologio ? stato.servizi.orologio->Adesso().date() : QDate::currentDate();
    // Must come before the widgets: the label, the table and the enabled state of the buttons all
    // depend on classe_. It is not read again while the window is open.
    classe_ = Classe::LeggiClasse(Cartelle::CartellaUtenti(), oggi,
                                  &Lettura::Sillabatore::Italiano(stato.CartellaProgramma));

    auto* colonna = new QVBoxLayout(this);
    Label1 = new QLabel(classe_.empty() ? QStringLiteral("Classe: non ci sono alunni.")
                                        : QStringLiteral("Classe: %1 alunni").arg(classe_.size()),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Arial"), 18));
    colonna->addWidget(Label1);
    Griglia = new GrigliaClasse(classe_, this);
    colonna->addWidget(Griglia, 1);
    auto* pulsanti = new QHBoxLayout;
    // Buttons appear in the order of the calls, and the stretch added before "Chiudi" pushes that
    // one to the far end.
    auto pulsante = [&](const QString& nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        pulsanti->addWidget(b);
        return b;
    };
    ApriAndamento = pulsante(QStringLiteral("ApriAndamento"), QStringLiteral("Andamento dell'alunno"));
    Stampa = pulsante(QStringLiteral("Stampa"), QStringLiteral("Stampa"));
    EsportaPdf = pulsante(QStringLiteral("EsportaPdf"), QStringLiteral("Esporta in PDF…"));
    EsportaCsv = pulsante(QStringLiteral("EsportaCsv"), QStringLiteral("Esporta in CSV…"));
    pulsanti->addStretch(1);
    Chiudi = pulsante(QStringLiteral("Chiudi"), QStringLiteral("Chiudi"));
    colonna->addLayout(pulsanti);
    // "Chiudi" is left out, so an empty class can still be closed.
    for (QPushButton* b : {ApriAndamento, Stampa, EsportaPdf, EsportaCsv})
        b->setEnabled(!classe_.empty());
    connect(ApriAndamento, &QPushButton::clicked, this, [this] { ApriAndamentoDi(Griglia->currentRow()); });
    connect(Griglia, &QTableWidget::cellActivated, this, [this](int r, int) { ApriAndamentoDi(r); });
    connect(Stampa, &QPushButton::clicked, this, [this] { Stampa_Click(); });
    connect(EsportaPdf, &QPushButton::clicked, this, [this] { EsportaPdf_Click(); });
    connect(EsportaCsv, &QPushButton::clicked, this, [this] { EsportaCsv_Click(); });
    connect(Chiudi, &QPushButton::clicked, this, &QWidget::close);
    // With a current row from the start, "Andamento dell'alunno" works before the user has chosen
    // anyone.
    if (!classe_.empty()) Griglia->setCurrentCell(0, 0);
}

// Serves both the button and the activation of a row. An empty name stands for no row, so nothing
// opens. The new window gets this one as owner and covers the same place on the screen.
QWidget* FormClasse::ApriAndamentoDi(int r) {
    const QString nome = Griglia->Alunno(r);
    if (nome.isEmpty()) return nullptr;
    auto* andamento = new FormAndamento(stato_, this, nome);
    andamento->setGeometry(geometry());
    andamento->show();
    return andamento;
}

IntestazioneStampa FormClasse::Intestazione() const {
    return {QStringLiteral("Classe"), UscitaGriglia::DataStampa(stato_)};
}

// Proposes a name such as "Classe 2024-03-05.pdf", with year, month and day in an order that sorts
// by date. The date is asked for again at each call, so a window left open past midnight proposes
// the new day.
QString FormClasse::ChiediFile(const QString& titolo, const QString& filtro, const QString& estensione) {
    const QDate oggi =
        stato_.servizi.orologio ? stato_.servizi.orologio->Adesso().date() : QDate::currentDate();
    return UscitaGriglia::ChiediFile(
        stato_, this, titolo, filtro, estensione,
        QStringLiteral("Classe %1.%2").arg(oggi.toString(QStringLiteral("yyyy-MM-dd")), estensione));
}

// The button is disabled for an empty class, but the method is public and can be called without
// it, so it checks again; the two exports do the same.
void FormClasse::Stampa_Click() {
    if (!classe_.empty())
        UscitaGriglia::Stampa(stato_, this, *Griglia, QStringLiteral("Classe"), Intestazione());
}

void FormClasse::EsportaPdf_Click() {
    if (classe_.empty()) return;
    const QString percorso = ChiediFile(QStringLiteral("Esporta la classe in PDF"),
                                        QStringLiteral("Documenti PDF (*.pdf)"), QStringLiteral("pdf"));
    // An empty path means that no file was chosen, and nothing is written.
    if (!percorso.isEmpty())
        UscitaGriglia::EsportaPdf(stato_, this, *Griglia, percorso, Intestazione(),
                                  QStringLiteral("La classe è stata salvata nel file "));
}

void FormClasse::EsportaCsv_Click() {
    if (classe_.empty()) return;
    const QString percorso = ChiediFile(QStringLiteral("Esporta la classe in CSV"),
                                        QStringLiteral("File CSV (*.csv)"), QStringLiteral("csv"));
    if (!percorso.isEmpty())
        UscitaGriglia::EsportaCsv(stato_, this, *Griglia, percorso,
                                  QStringLiteral("La classe è stata salvata nel file "));
}
