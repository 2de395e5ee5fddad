/*
 * Turns each request made of the assistant into a line of text, and answers the file, colour and
 * font dialogs from queues. The factory passes itself to each control, and a control passes the
 * factory's list on to the character it loads, so the requests of several controls stand in one
 * log in the order they came. Both hold references, so the factory must outlive them. Dialog calls
 * are recorded before an answer is looked for, so cancelled ones are recorded too.
 */
#include "support/Registratori.h"

namespace {

class PersonaggioRegistratore : public PersonaggioAgente {
public:
    PersonaggioRegistratore(QStringList& log, int stile) : log_(log), stile_(stile) {}
    void setLanguageID(int l) override { log_ << QStringLiteral("LanguageID %1").arg(l); }
    // Reading the style leaves no line in the log; only a write does.
    int BalloonStyle() const override { return stile_; }
    void setBalloonStyle(int s) override {
        stile_ = s;
        log_ << QStringLiteral("Style %1").arg(s);
    }
    void setBalloonFontName(const QString& n) override { log_ << QStringLiteral("FontName ") + n; }
    void setBalloonFontSize(int p) override { log_ << QStringLiteral("FontSize %1").arg(p); }
    void Speak(const QString& t) override { log_ << QStringLiteral("Speak ") + t; }
    void Play(const QString& a) override { log_ << QStringLiteral("Play ") + a; }
    void Show() override { log_ << QStringLiteral("Show"); }
    void Hide() override { log_ << QStringLiteral("Hide"); }
    void MoveTo(int x, int y) override { log_ << QStringLiteral("MoveTo %1 %2").arg(x).arg(y); }
    void Stop() override { log_ << QStringLiteral("Stop"); }
    void StopAll() override { log_ << QStringLiteral("StopAll"); }

private:
    QStringList& log_;
    int stile_;
};

class ControlloRegistratore : public ControlloAgente {
public:
    ControlloRegistratore(AgenteRegistratore& f) : f_(f) {}
    // Written while the control is being destroyed, so the log shows when its owner let go of it.
    ~ControlloRegistratore() override { f_.richieste << QStringLiteral("Release"); }
    bool Load(const QString& id, const QString& file) override {
        // Logged before the outcome is decided, so a failed load appears as well.
        f_.richieste << QStringLiteral("Load %1 %2").arg(id, file);
        if (f_.caricamentoFallisce) return false;
        // A second load destroys the previous character, and pointers obtained from Item go with
        // it.
        personaggio_ = std::make_unique<PersonaggioRegistratore>(f_.richieste, f_.stileIniziale);
        return true;
    }
    // Null until a load has succeeded; the name asked for is ignored.
    PersonaggioAgente* Item(const QString&) override { return personaggio_.get(); }

private:
    AgenteRegistratore& f_;
    std::unique_ptr<PersonaggioRegistratore> personaggio_;
};

} // namespace

std::unique_ptr<ControlloAgente> AgenteRegistratore::Crea() {
    return std::make_unique<ControlloRegistratore>(*this);
}

// "Speak Ciao" gives "Ciao": 6 is the length of the prefix with its space. An empty text still
// gives an entry.
QStringList AgenteRegistratore::Parlato() const {
    QStringList out;
    for (const QString& r : richieste)
        if (r.startsWith(QStringLiteral("Speak "))) out << r.mid(6);
    return out;
}

QString DialoghiScriptati::ApriFile(QWidget*, const QString& titolo, const QString& nomeIniziale,
                                    const FiltriFile& filtri, const QString& cartellaIniziale,
                                    const QString& estensionePredefinita) {
    chiamateFile.append({titolo, nomeIniziale, cartellaIniziale, estensionePredefinita, filtri});
    if (file.empty()) return {};
    const QString f = file.front();
    file.pop_front();
    return f;
}

std::optional<QColor> DialoghiScriptati::ScegliColore(QWidget*) {
    ++chiamateColore;
    if (colori.empty()) return std::nullopt;
    const QColor c = colori.front();
    colori.pop_front();
    return c;
}

std::optional<QFont> DialoghiScriptati::ScegliFont(QWidget*, const QFont& attuale) {
    ++chiamateFont;
    // Kept even when the dialog is then cancelled.
    fontIniziali << attuale;
    if (font.empty()) return std::nullopt;
    const QFont f = font.front();
    font.pop_front();
    return f;
}
