/*
 * Tells assistive technology what windows and tab lists are. Installa registers Fabbrica with Qt,
 * which then offers it objects that need an accessible interface; Fabbrica answers for windows
 * marked by Finestra and for tab bars, and leaves the rest to Qt. A tab bar gets a ListaSchede,
 * which makes a Scheda for a tab the first time that tab is asked for and hands it to Qt's
 * registry. The Scheda objects hold no copy of the tab's data: they read the bar at each call.
 */
#include "ui/Accessibilita.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>
#include <QWidget>
#include <map>

namespace Accessibilita {

namespace {

// Finestra sets this property and Fabbrica looks for it; the name must be the same on both sides,
// hence the constant.
const char* const ProprietaFinestra = "lumetraFinestra";

// A caption as it is read: "&&" is an ampersand, a single "&" only marks the access key.
QString SenzaAcceleratore(const QString& testo) {
    // "&File" gives "File" and "Suoni && voci" gives "Suoni & voci"; a lone "&" at the end is
    // dropped.
    QString letto;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] != u'&')
            letto += testo[i];
        else if (i + 1 < testo.size() && testo[i + 1] == u'&')
            letto += testo[++i];
    }
    return letto;
}

// One tab of a tab list: no widget of its own, the list's tab at that index.
class Scheda : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Scheda(QTabBar* barra, int indice) : barra_(barra), indice_(indice) {}

    // The QPointer turns null when the bar is destroyed, and the index can fall past the end when
    // tabs are removed. The interface may outlive both, so the methods that read the tab check
    // this first.
    bool isValid() const override { return barra_ && indice_ < barra_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(barra_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return SenzaAcceleratore(barra_->tabText(indice_));
        if (t == QAccessible::Description) return barra_->tabToolTip(indice_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = barra_->tabRect(indice_);
        return QRect(barra_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool corrente = barra_->currentIndex() == indice_;
        s.selectable = true;
        s.focusable = true;
        s.selected = corrente;
        // Keyboard focus belongs to the bar, so the current tab reports it on the bar's behalf, in
        // step with focusChild of the list.
        s.focused = corrente && barra_->hasFocus();
        s.disabled = !barra_->isTabEnabled(indice_);
        s.invisible = !barra_->isVisible() || !barra_->isTabVisible(indice_);
        s.offscreen = s.invisible || !barra_->rect().intersects(barra_->tabRect(indice_));
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType tipo) override {
        // Without this cast Qt would not find the action interface, and the press action could not
        // be offered.
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& azione) override {
        // Not on a disabled list (a box of the screen is open), as for any other control.
        if (isValid() && barra_->isEnabled() && azione == pressAction()) barra_->setCurrentIndex(indice_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> barra_;
    int indice_;
};

// A tab list named by its accessible name (by its current tab only when it has none), whose
// children are its tabs.
class ListaSchede : public QAccessibleWidget {
public:
    explicit ListaSchede(QTabBar* barra) : QAccessibleWidget(barra, QAccessible::PageTabList) {}
    // The tabs were registered with Qt by child(), so they are released through their ids and not
    // with delete.
    ~ListaSchede() override {
        for (const auto& [indice, id] : schede_)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && Barra()->currentIndex() >= 0)
            return SenzaAcceleratore(Barra()->tabText(Barra()->currentIndex()));
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return Barra()->count(); }

    QAccessibleInterface* child(int indice) const override {
        if (indice < 0 || indice >= Barra()->count()) return nullptr;
        // One interface per index, made on first request and reused, so that a client meets the
        // same object each time. The map is mutable because Qt declares child() const.
        auto trovata = schede_.find(indice);
        if (trovata == schede_.end()) {
            auto* s = new Scheda(Barra(), indice);
            trovata = schede_.emplace(indice, QAccessible::registerAccessibleInterface(s)).first;
        }
        return QAccessible::accessibleInterface(trovata->second);
    }

    int indexOfChild(const QAccessibleInterface* figlio) const override {
        for (const auto& [indice, id] : schede_)
            if (QAccessible::accessibleInterface(id) == figlio) return indice;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // tabAt gives -1 where there is no tab, and child() turns that into null.
        const int indice = Barra()->tabAt(Barra()->mapFromGlobal(QPoint(x, y)));
        return child(indice);
    }

    QAccessibleInterface* focusChild() const override {
        return Barra()->hasFocus() ? child(Barra()->currentIndex()) : nullptr;
    }

private:
    QTabBar* Barra() const { return static_cast<QTabBar*>(widget()); }
    mutable std::map<int, QAccessible::Id> schede_;
};

QAccessibleInterface* Fabbrica(const QString&, QObject* oggetto) {
    // Returning null lets Qt go on to its other factories, so ordinary widgets keep their usual
    // interface.
    if (!oggetto || !oggetto->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(oggetto);
    if (w->isWindow() && w->property(ProprietaFinestra).toBool())
        return new QAccessibleWidget(w, QAccessible::Window);
    if (auto* barra = qobject_cast<QTabBar*>(w)) return new ListaSchede(barra);
    return nullptr;
}

} // namespace

void Installa() {
    // A local static is initialised once, so repeated calls to Installa register the factory a
    // single time.
    static const bool installata = [] {
        QAccessible::installFactory(Fabbrica);
        return true;
    }();
    Q_UNUSED(installata);
}

// To be called before anything asks for the window's accessible interface: Qt keeps the interface
// it first makes for an object, and a mark set later would not change it.
void Finestra(QWidget* finestra) {
    Installa();
    finestra->setProperty(ProprietaFinestra, true);
}

} // namespace Accessibilita
