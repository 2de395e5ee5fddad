#include "exercises/recognition/SchermoRiconoscimento.h"

#include "core/Stato.h"
#include "core/Unita.h"
#include "exercises/FileEsercizio.h"
#include "platform/text/File.h"
#include "ui/CommDlgs.h"
#include "ui/clsResize.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

// Where a definition comes from: a file opened, a random draw in the generation frame, or the
// teacher's own in the authoring frame, saved as an exercise file.

namespace {

// The authoring frame's stimuli box holds at most this many characters, a line break counting
// as the two characters it takes in the file.
constexpr int MassimoStimoli = 99;

int LunghezzaNelFile(const QString& testo) {
    return static_cast<int>(FileEsercizio::RigheCrLf(testo).size());
}

} // namespace

void SchermoRiconoscimento::Text4_Change() {
    const QString testo = Text4->toPlainText();
    if (LunghezzaNelFile(testo) <= MassimoStimoli) {
        testo4Valido_ = testo;
        return;
    }
    // Over the limit: the box keeps what it held before the change.
    QSignalBlocker blocco(Text4);
    Text4->setPlainText(testo4Valido_);
    Text4->moveCursor(QTextCursor::End);
}

void SchermoRiconoscimento::MostraFrame(QGroupBox* frame) {
    const QWidget* area = Area();
    PosizionaControllo(frame, 0, 0, Unita::UnitaDaPxX(area->width()), Unita::UnitaDaPxY(area->height()));
    frame->raise();
    frame->show();
    ultimoFrame_ = frame;
    FuocoSulPrimo();
}

void SchermoRiconoscimento::Nascondi(QWidget* controllo) {
    controllo->hide();
    // Qt leaves the focus on a hidden control when no visible one can take it; a space typed
    // then would still press that button (a hidden "Conferma" would draw a new exercise).
    // The window's own focus child counts also while another window (the assistant's, a
    // message box) is active: the hidden control would get the keys back on activation.
    const QWidget* fuoco = focusWidget();
    if (fuoco && fuoco != this && !fuoco->isVisible()) FuocoSulPrimo();
}

void SchermoRiconoscimento::NuovaDefinizione(const DefinizioneLetta& definizione, const QString& nome) {
    motore_->ImpostaDefinizione(definizione, nome);
    PreparaEsercizio();
}

void SchermoRiconoscimento::mnuCasuale_Click() {
    MostraFrame(Frame1);
    HScroll1_Change();
}

void SchermoRiconoscimento::HScroll1_Change() {
    Label5->setText(variante_.label5 + QStringLiteral(" = ") + QString::number(HScroll1->value() * 10));
}

void SchermoRiconoscimento::Command2_Click() {
    const QString primo = Text1->text(), secondo = Text2->text();
    if (FileEsercizio::Vuoto(primo) || FileEsercizio::Vuoto(secondo)) {
        stato.servizi.messaggi->Avviso(this, variante_.mancanoElementi);
        return;
    }
    const int numero = HScroll1->value() * 10;
    DefinizioneLetta d;
    d.Bersaglio = primo;
    if (stato.servizi.casuale) d.Stimoli = GeneraStimoli(primo, secondo, numero, *stato.servizi.casuale);
    Nascondi(Frame1);
    NuovaDefinizione(d, QStringLiteral("Casuale - ") + primo + u' ' + secondo);
}

void SchermoRiconoscimento::Command5_Click() {
    Nascondi(Frame1);
}

void SchermoRiconoscimento::mnuCrea_Click() {
    MostraFrame(Frame2);
}

QString SchermoRiconoscimento::Percorso(const QString& nome) const {
    return Cartelle::CartellaEsercizi(variante_.tipo) + nome + QStringLiteral(".es") +
           QString::number(variante_.tipo);
}

void SchermoRiconoscimento::Command3_Click() {
    Messaggi& m = *stato.servizi.messaggi;
    const QString nome = Text5->text();
    if (nome.isEmpty()) {
        m.Avviso(this, MsgNomeFile);
        return;
    }
    if (FileEsercizio::Vuoto(Text3->text()) || FileEsercizio::Vuoto(Text4->toPlainText())) {
        m.Avviso(this, MsgLettere);
        return;
    }
    // A name that would lead outside the exercise folder, or that the file system of the
    // original platform cannot hold, is never used.
    if (!File::NomeFileSicuro(nome)) {
        m.Avviso(this, MsgProblemi);
        return;
    }
    const QString percorso = Percorso(nome);
    if (Cartelle::EsisteFile(percorso)) {
        m.Avviso(this, MsgEsiste);
        return;
    }
    const std::optional<QByteArray> contenuto = variante_.componi(Text3->text(), Text4->toPlainText());
    if (!contenuto || !File::ScriviIntero(File::TrovaSenzaCaso(percorso), *contenuto)) {
        m.Avviso(this, MsgProblemi);
        return;
    }
    m.Avviso(this, MsgSalvato);
}

void SchermoRiconoscimento::Command4_Click() {
    Nascondi(Frame2);
}

void SchermoRiconoscimento::mnuApri_Click() {
    const QString estensione = QStringLiteral("es") + QString::number(variante_.tipo);
    const QString percorso =
        ScegliFile(stato, this, QStringLiteral("Open"), QString(), FiltriEsercizio(variante_.tipo),
                   Cartelle::CartellaEsercizi(variante_.tipo), estensione);
    if (percorso.isEmpty()) return;
    const QString nome = stato.NomeFileScelto;
    std::optional<DefinizioneLetta> d;
    try {
        QByteArray contenuto;
        const FileEsercizio::EsitoLettura esito =
            variante_.soloPrimaRiga
                ? FileEsercizio::LeggiPrimaRiga(percorso, variante_.massimoByte, contenuto)
                : FileEsercizio::LeggiIntero(percorso, variante_.massimoByte, contenuto);
        if (esito == FileEsercizio::EsitoLettura::Letto) d = variante_.leggi(contenuto);
        // Too long for the screen: refused, and the exercise loaded before stays as it was.
        if (esito == FileEsercizio::EsitoLettura::TroppoGrande ||
            (d && d->Stimoli.size() > FileEsercizio::MassimoStimoli)) {
            stato.servizi.messaggi->Avviso(this, variante_.troppoGrande);
            return;
        }
    } catch (const std::bad_alloc&) {
        stato.servizi.messaggi->Avviso(this, MsgMemoria);
        return;
    }
    motore_->FermaPresentazione();
    motore_->NumeroStimoli = 0;
    if (!d) {
        stato.servizi.messaggi->Avviso(this, MsgErroreFile);
        return;
    }
    // The exercise is ready: no frame stays over its start button.
    Nascondi(Frame1);
    Nascondi(Frame2);
    NuovaDefinizione(*d, nome);
}
