#include "exercises/reading/Form3.h"

#include "core/Pausa.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "exercises/FileEsercizio.h"
#include "platform/text/Sillabe.h"
#include "ui/CommDlgs.h"
#include "ui/Navigatore.h"
#include "ui/ProssimoPasso.h"
#include "ui/Salvataggio.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// No font grows past this while the instruction is fitted, whatever the button's width.
constexpr double PuntiMassimi = 1000;

} // namespace

QString Form3::Istruzione() {
    return QString::fromUtf8(
        "Leggi bene senza fare errori, il più velocemente possibile: ogni volta che non vedi "
        "scorrere l'evidenziatura rileggi poiché il trainer ti sta avvertendo che hai letto "
        "male.");
}

bool Form3::TestoMostrato() const {
    // The authoring frame covers the text: typing a blank there never moves the reading.
    return motore_.TestoMostrato() && Frame2->isHidden();
}

void Form3::ControlliRidimensionati() {
    LiberaDalPersonaggio({Command1});
}

void Form3::Attiva() {
    OccupaSchermo();
    merlino_.ImpostaMerlino();
    Frame1->hide();
    motore_.Azzera();
}

void Form3::Scarica() {
    // Command1_Click looks at this after its pause and gives up the start if the screen was
    // unloaded meanwhile.
    scaricato_ = true;
    Timer1->stop();
    merlino_.ChiudiMerlino();
}

// Shows the instruction on the start button in a size fitted to the button's width. The hidden
// LabelDimensionaFont does the measuring, since its size hint gives the width of the text on one
// line.
void Form3::PreparaEsercizio() {
    const QString istruzione = Istruzione();
    Command1->setText(istruzione);
    Command1->setAccessibleDescription(istruzione);
    LabelDimensionaFont->setText(u' ' + istruzione + u' ');
    // Fitted with the pupil's spacing, which grows with the size.
    const OpzioniPresentazione& spazi = stato.ProfiloUtente.Presentazione;
    QFont f = LabelDimensionaFont->font();
    f.setFamily(stato.ProfiloUtente.NomeFont);
    LabelDimensionaFont->setFont(Opzioni::ConSpaziatura(f, spazi));
    // Grows by one point until the line is at least as wide as the button: from 14.25 it tries
    // 15.25, 16.25 and so on. The size kept is the first that reaches the width; the button can
    // hold it because it wraps its text. PuntiMassimi ends the loop for a very wide button.
    while (LabelDimensionaFont->sizeHint().width() < Command1->width() && f.pointSizeF() < PuntiMassimi) {
        f.setPointSizeF(f.pointSizeF() + 1);
        LabelDimensionaFont->setFont(Opzioni::ConSpaziatura(f, spazi));
    }
    QFont bottone = Command1->font();
    bottone.setFamily(stato.ProfiloUtente.NomeFont);
    bottone.setPointSizeF(f.pointSizeF());
    Command1->setFont(Opzioni::ConSpaziatura(bottone, spazi));
    merlino_.DiciIstruzione(istruzione);
    Scelte->hide();
    Command1->show();
    Command1->raise();
    // Comes after show(), because PrimoControllo offers Command1 only while it is visible.
    FuocoSulPrimo();
}

void Form3::RiempiBarra() {
    Label1->setText(motore_.TestoBarra());
}

void Form3::Command1_Click() {
    if (avvioInAttesa_) return;
    avvioInAttesa_ = true;
    const unsigned generazione = generazione_;
    QPointer<Form3> io(this);
    merlino_.FermaMerlino();
    Command1->hide();
    const std::shared_ptr<Orologio> orologio = stato.servizi.orologio;
    Pausa(2.0, *orologio);
    // Menu commands are handled during the pause: after leaving or loading another text the
    // rest of this start no longer applies.
    if (!io || scaricato_ || generazione != generazione_) return;
    avvioInAttesa_ = false;

    CentraLabel();
    motore_.Avvia(Testo);
}

void Form3::Timer1_Timer() {
    motore_.Tick();
}

void Form3::Form_KeyUp(int codiceTasto, std::optional<double> rilasciato) {
    if (codiceTasto != MotoreLettura::TastoSpazio || !TestoMostrato()) return;
    motore_.Tasto(codiceTasto, rilasciato);
}

void Form3::MostraBarra(const QString& testo) {
    Label1->setText(testo);
}

void Form3::ImpostaTimer(bool attivo) {
    if (attivo)
        Timer1->start();
    else
        Timer1->stop();
}

void Form3::Evidenzia(int, bool primo) {
    if (primo)
        Shape1->show();
    else
        RiposizionaEtichette();
    PosizionaEvidenziatura();
}

void Form3::LetturaFinita() {
    Frame1->hide();
    merlino_.FaiComplimenti();
    Scelte->Mostra(BottoneRipeti, true);
    if (Frame2->isVisible()) Frame2->raise();
}

void Form3::LetturaInterrotta() {
    Frame1->hide();
    Shape1->hide();
}

bool Form3::eventFilter(QObject* oggetto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    // Widgets of other windows, such as a message box, keep their space bar. The check for a
    // widget comes before the cast, because a filter can also receive events of objects that are
    // not widgets.
    if ((tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) && oggetto->isWidgetType() &&
        static_cast<QWidget*>(oggetto)->window() == this) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        // While the text is shown the space bar belongs to the reading alone: no control
        // reacts to it. Held down, it advances once, on release.
        if (tasto->key() == Qt::Key_Space && TestoMostrato()) {
            // A held key sends repeated releases marked as auto-repeat; they are swallowed like
            // the presses, and only the real one at the end counts.
            if (tipo == QEvent::KeyRelease && !tasto->isAutoRepeat())
                Form_KeyUp(MotoreLettura::TastoSpazio,
                           stato.servizi.orologio->SecondiEvento(tasto->timestamp()));
            return true;
        }
    }
    return Schermo::eventFilter(oggetto, evento);
}

void Form3::ChiudiLetturaInCorso() {
    // A reading that goes on ends unfinished: its row keeps "no" and "0".
    motore_.Interrompi();
    // A start waiting in its pause is called off.
    avvioInAttesa_ = false;
    ++generazione_;
}

void Form3::mnuApri_Click() {
    const QString percorso = ScegliFile(stato, this, QStringLiteral("Open"), QString(), FiltriEsercizio(3),
                                        Cartelle::CartellaEsercizi(3), QStringLiteral("es3"));
    // Giving up the choice returns before anything is touched, so a reading under way continues.
    if (percorso.isEmpty()) return;
    CaricaTesto(percorso, stato.NomeFileScelto);
}

void Form3::CaricaTesto(const QString& percorso, const QString& nomeEsercizio) {
    try {
        bool troppoLungo = false;
        const QString riga = Lettura::LeggiPrimaRiga(percorso, &troppoLungo);
        // Longer than the screen presents: refused, and the text loaded before stays.
        if (troppoLungo || Lettura::TroppiGruppi(riga)) {
            stato.servizi.messaggi->Avviso(this, MsgTestoTroppoLungo());
            return;
        }
        ChiudiLetturaInCorso();
        // The text is ready to read: the authoring frame no longer covers its start button.
        Frame2->hide();
        Lettura::DividiInGruppi(riga, Testo);
        while (Label2.size() <= Testo.UltimoGruppo)
            NuovaEtichetta(static_cast<int>(Label2.size()));
    } catch (const std::bad_alloc&) {
        Lettura::DividiInGruppi(QString(), Testo);
        stato.servizi.messaggi->Avviso(
            this, QStringLiteral("Non c'è abbastanza memoria per caricare questo testo."));
    }
    RiempiBarra();
    PreparaEsercizio();
    Testo.NomeEsercizio = nomeEsercizio;
}

QString Form3::MsgTestoTroppoLungo() {
    const QLocale italiano(QLocale::Italian);
    return QStringLiteral("Questo testo è troppo lungo: un testo da leggere può avere al massimo %1 gruppi, "
                          "in un file di al massimo 1 MB.")
        .arg(italiano.toString(FileEsercizio::MassimoGruppi));
}

// Uses the groups already in Testo without reading the file again; the start button will then open
// a new row for the repeated reading.
void Form3::Ripeti_Click() {
    RiempiBarra();
    PreparaEsercizio();
}

void Form3::Dividi(bool sillabe) {
    const QString testo = Text4->toPlainText();
    QString diviso;
    if (!sillabe) {
        diviso = Lettura::DividiInParole(testo);
    } else {
        const Lettura::Sillabatore& sillabatore = Lettura::Sillabatore::Italiano(stato.CartellaProgramma);
        // Without the dictionary the teacher gets a message and the text stays as typed. Division
        // into words does not need it.
        if (!sillabatore.Pronto()) {
            stato.servizi.messaggi->Avviso(
                this, QStringLiteral("Per dividere in sillabe serve il dizionario italiano di sillabazione "
                                     "(hyph_it_IT.dic, pacchetto hyphen-it), che non è installato."));
            return;
        }
        diviso = Lettura::DividiInSillabe(testo, sillabatore);
    }
    // An unchanged text is not written back, which would add an empty step to the undo history.
    if (diviso == testo) return;
    // Through the cursor, so that Ctrl+Z gives the teacher's own text back.
    QTextCursor cursore(Text4->document());
    cursore.select(QTextCursor::Document);
    cursore.insertText(diviso);
    Text4->setFocus();
}

void Form3::mnuCrea_Click() {
    // Sized to the whole area each time it opens, so it covers the text and the start button. A
    // reading underneath is not stopped, but TestoMostrato() is false while the frame is open, so
    // the space bar goes to the editor.
    Frame2->setGeometry(0, 0, Area()->width(), Area()->height());
    Frame2->raise();
    Frame2->show();
    Text4->setFocus();
}

void Form3::Command4_Click() {
    Frame2->hide();
    FuocoSulPrimo();
}

// Returns true only when it had a frame to close; false tells the caller that the key was not used
// here.
bool Form3::Esc() {
    if (!Frame2->isVisible()) return false;
    Command4_Click();
    return true;
}

QWidget* Form3::FrameAperto() const {
    return Frame2->isVisible() ? Frame2 : nullptr;
}

QWidget* Form3::PrimoControllo() const {
    if (Command1->isVisible()) return Command1;
    return motore_.TestoMostrato() ? Frame1 : nullptr;
}

void Form3::Command3_Click() {
    // The frame stays open whatever the outcome, so the teacher can correct the name or text and
    // save again.
    const Lettura::EsitoSalvataggio esito = Lettura::SalvaTesto(Text5->text(), Text4->toPlainText());
    stato.servizi.messaggi->Avviso(this, Lettura::MessaggioSalvataggio(esito));
}

// Closed from the window system: "Esci", with its question and the runs saved on Yes.
void Form3::ChiusuraRichiesta() {
    mnuEsci_Click();
}

void Form3::mnuEsci_Click() {
    // Remembered because the timer stands still while the question is open: after a No it is
    // started again only if it was running, and its next tick comes a full second later.
    const bool attivo = Timer1->isActive();
    Timer1->stop();
    if (stato.servizi.messaggi->Domanda(this, stato.MessaggioUscita, TitoloEsercizi())) {
        stato.navigatore().Mostra(Schermata::Menu);
        if (stato.ProfiloUtente.SalvaUtente) Salvataggio::SalvaReport(stato, this);
        close();
        return;
    }
    if (attivo) Timer1->start();
}
