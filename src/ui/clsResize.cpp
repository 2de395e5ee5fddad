/*
 * Scales a screen's controls in proportion to the size of the form that holds them.
 * PosizionaControllo marks a control with its rectangle in layout units; Initialise then records
 * the form's size and the marked controls, and ResizeControls multiplies those records by the
 * ratio of the present size to the recorded one. The form must therefore still have its design
 * size when Initialise runs. While the window is minimised the scaling is put off, and an event
 * filter runs it on the window's return.
 */
#include "ui/clsResize.h"

#include "core/Unita.h"

#include <QEvent>
#include <QPainter>
#include <QVariant>
#include <cmath>
#include <functional>

namespace {

// A valid value under this name is what makes Initialise record a widget; the parts inside a
// compound control lack it and are left alone.
const char* const ProprietaDesign = "lumetra_design";

// Whole-number rounding of the platform: halves go to the even neighbour.
int ArrotondaPari(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// Prefers the stored rectangle, which keeps the fractions that whole pixels lose.
QRectF GeometriaUnita(QWidget* w) {
    const QVariant design = w->property(ProprietaDesign);
    if (design.isValid()) return design.toRectF();
    const QRect g = w->geometry();
    return QRectF(Unita::UnitaDaPxX(g.x()), Unita::UnitaDaPxY(g.y()), Unita::UnitaDaPxX(g.width()),
                  Unita::UnitaDaPxY(g.height()));
}

// Lays the screen out again when its window comes back from minimised, since the size it
// was given meanwhile was not applied and the platform need not send a new resize.
class OsservatoreRipristino : public QObject {
public:
    explicit OsservatoreRipristino(std::function<void()> alRipristino)
        : alRipristino_(std::move(alRipristino)) {}
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // Maximising sends this event too, so the callback itself checks whether a layout is
        // pending.
        if (evento->type() == QEvent::WindowStateChange) {
            auto* finestra = static_cast<QWidget*>(oggetto);
            if (!finestra->isMinimized()) alRipristino_();
        }
        return false;
    }

private:
    std::function<void()> alRipristino_;
};

} // namespace

void PosizionaControllo(QWidget* controllo, double left, double top, double width, double height) {
    // Each rescaling overwrites this value, so it holds the current rectangle; the design one
    // survives only in the records.
    controllo->setProperty(ProprietaDesign, QRectF(left, top, width, height));
    controllo->setGeometry(Unita::RettangoloPx(left, top, width, height));
}

LineaControllo::LineaControllo(QWidget* contenitore) : QWidget(contenitore) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The empty rectangle only marks the line as taking part. Its endpoints live in members,
    // because a rectangle would lose the line's direction.
    setProperty(ProprietaDesign, QRectF());
}

void LineaControllo::ImpostaEstremi(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const double l = std::min(x1, x2), t = std::min(y1, y2);
    // One pixel of room on each side, so that a horizontal or vertical line has an area.
    QRect r = Unita::RettangoloPx(l, t, std::abs(x2 - x1), std::abs(y2 - y1)).adjusted(-1, -1, 1, 1);
    setGeometry(r);
    update();
}

void LineaControllo::setColore(const QColor& c) {
    colore_ = c;
    update();
}

void LineaControllo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(colore_);
    // Endpoints are in the container's coordinates, painting in the widget's own: an endpoint at
    // pixel 10, in a widget whose left edge is at 9, is drawn at 1.
    const QPointF origine = geometry().topLeft();
    p.drawLine(QPointF(Unita::PxDaUnitaX(x1_), Unita::PxDaUnitaY(y1_)) - origine,
               QPointF(Unita::PxDaUnitaX(x2_), Unita::PxDaUnitaY(y2_)) - origine);
}

clsResize::clsResize() = default;

clsResize::~clsResize() {
    if (osservata_) osservata_->removeEventFilter(osservatore_.get());
}

void clsResize::OsservaRipristino(QWidget* finestra) {
    if (osservata_ == finestra) return;
    if (!osservatore_) {
        osservatore_ = std::make_unique<OsservatoreRipristino>([this] {
            if (rimandato_) ResizeControls();
        });
    }
    if (osservata_) osservata_->removeEventFilter(osservatore_.get());
    osservata_ = finestra;
    finestra->installEventFilter(osservatore_.get());
}

void clsResize::Initialise() {
    QWidget* form = form_;
    if (!form) return;
    DesignWidth = ArrotondaPari(Unita::UnitaDaPxX(form->width()));
    DesignHeight = ArrotondaPari(Unita::UnitaDaPxY(form->height()));
    records.clear();
    const QList<QWidget*> figli = form->findChildren<QWidget*>();
    for (QWidget* w : figli) {
        if (!w->property(ProprietaDesign).isValid()) continue;
        ControlRecord r;
        r.control = w;
        if (auto* linea = qobject_cast<LineaControllo*>(w)) {
            // For a line the four fields hold both endpoints, so Width and Height are the second
            // point's coordinates, not lengths.
            r.Left = ArrotondaPari(linea->X1());
            r.Top = ArrotondaPari(linea->Y1());
            r.Width = ArrotondaPari(linea->X2());
            r.Height = ArrotondaPari(linea->Y2());
        } else {
            const QRectF g = GeometriaUnita(w);
            r.Left = ArrotondaPari(g.x());
            r.Top = ArrotondaPari(g.y());
            r.Width = ArrotondaPari(g.width());
            r.Height = ArrotondaPari(g.height());
        }
        records.append(r);
    }
    NeedsInit = false;
}

void clsResize::SizeFormToScreen(quint8 p) {
    // Must come before the window is resized, or the new size would be recorded as the design
    // size.
    if (NeedsInit) Initialise();
    QWidget* form = form_;
    if (!form) return;
    QWidget* finestra = form->window();
    const QRect schermo = Unita::Schermo();
    const double altezza = Unita::UnitaDaPxY(schermo.height());
    const double larghezza = Unita::UnitaDaPxX(schermo.width());
    // Rounded down to whole units: 75 % of 16201 is 12150.75, giving 12150 and a top margin of
    // 2025.5.
    const double h = std::floor(p / 100.0 * altezza);
    const double w = std::floor(p / 100.0 * larghezza);
    const double top = (altezza - h) / 2, left = (larghezza - w) / 2;
    finestra->setGeometry(schermo.x() + static_cast<int>(std::lround(Unita::PxDaUnitaX(left))),
                          schermo.y() + static_cast<int>(std::lround(Unita::PxDaUnitaY(top))),
                          static_cast<int>(std::lround(Unita::PxDaUnitaX(w))),
                          static_cast<int>(std::lround(Unita::PxDaUnitaY(h))));
    ResizeControls();
}

void clsResize::ResizeControls() {
    QWidget* form = form_;
    if (!form) return;
    if (form->window()->isMinimized()) {
        rimandato_ = true;
        OsservaRipristino(form->window());
        return;
    }
    rimandato_ = false;
    // The first call only records: the present size becomes the design size, so there is nothing
    // to scale yet.
    if (NeedsInit) {
        Initialise();
        return;
    }
    if (records.isEmpty() || DesignWidth == 0 || DesignHeight == 0) return;
    QWidget* finestra = form->window();
    // Saved so that a caller who had already turned updates off finds them still off afterwards.
    const bool aggiornava = finestra->updatesEnabled();
    finestra->setUpdatesEnabled(false);
    // Ratios start from the recorded size, so rounding does not build up over repeated resizes.
    // With a design width of 12000 and a present one of 9000, rx is 0.75 and a Left of 400 becomes
    // 300.
    const double ry = Unita::UnitaDaPxY(form->height()) / DesignHeight;
    const double rx = Unita::UnitaDaPxX(form->width()) / DesignWidth;
    for (const ControlRecord& r : records) {
        QWidget* w = r.control;
        if (!w) continue;
        QString tag = w->property("Tag").toString().toUpper();
        // A tag starting with @ names the values to scale, in either case: "@l,w" scales left and
        // width, while top and height keep their current values. Other tags scale all four.
        if (tag.isEmpty() || !tag.startsWith(u'@')) tag = QStringLiteral("@L,T,W,H");
        auto* linea = qobject_cast<LineaControllo*>(w);
        QRectF g = GeometriaUnita(w);
        double x1 = linea ? linea->X1() : g.x(), y1 = linea ? linea->Y1() : g.y();
        double x2 = linea ? linea->X2() : g.width(), y2 = linea ? linea->Y2() : g.height();
        if (tag.contains(u'L')) x1 = r.Left * rx;
        if (tag.contains(u'T')) y1 = r.Top * ry;
        if (tag.contains(u'W')) x2 = r.Width * rx;
        if (tag.contains(u'H')) y2 = r.Height * ry;
        if (linea)
            linea->ImpostaEstremi(x1, y1, x2, y2);
        else
            PosizionaControllo(w, x1, y1, x2, y2);
    }
    finestra->setUpdatesEnabled(aggiornava);
}
