/*
 * Draws the charts of a pupil's runs for one kind of exercise, as widgets ready to be placed in a
 * window. Nuovi picks the charts from the kind and from the figures the runs hold; each chart is a
 * set of named lines, every line with a function that takes its figure from a run's statistics.
 * When LUMETRA_CON_GRAFICI is not defined, the same function returns an empty list, so callers
 * need no condition of their own.
 */
#include "report/GraficiAndamento.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#ifdef LUMETRA_CON_GRAFICI
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#endif

namespace GraficiAndamento {

#ifdef LUMETRA_CON_GRAFICI
namespace {

using Figura = std::function<std::optional<double>(const StatisticheCorsa&)>;

// nome is the text in the legend. figura returns nullopt for a run that lacks the figure, which
// then gets no point.
struct Linea {
    QString nome;
    Figura figura;
};

// One chart: x is the run's place in date order, y one unit for every line.
QWidget* Grafico(const std::vector<Andamento::Corsa>& corse, const QString& titolo, const QString& unita,
                 const QList<Linea>& linee, std::optional<double> massimoFisso, const char* formato,
                 QWidget* contenitore) {
    // Axes and series belong to the chart, the chart passes to the QChartView below, and the view
    // belongs to contenitore, so nothing here needs a delete.
    auto* grafico = new QChart;
    grafico->setTitle(titolo);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    // A single line needs no legend, as the title already says what it is.
    grafico->legend()->setVisible(linee.size() > 1);
    const int n = static_cast<int>(corse.size());
    auto* asseX = new QValueAxis(grafico);
    asseX->setTitleText(QStringLiteral("Esecuzione (in ordine di data)"));
    // At least 1 to 2, since with one run the range would have no width.
    asseX->setRange(1, std::max(n, 2));
    asseX->setLabelFormat(QStringLiteral("%d"));
    // Ticks on whole runs only, at most about ten: evenly spread ticks would fall between runs
    // and their labels, cut to whole numbers, would name the wrong ones.
    asseX->setTickType(QValueAxis::TicksDynamic);
    asseX->setTickAnchor(1);
    // The distance from first to last run, divided by ten and rounded up: 10 runs give 1, and 25
    // give (24 + 9) / 10 = 3, with ticks at 1, 4, 7 and so on to 25. The floor of 1 covers zero or
    // one run.
    asseX->setTickInterval(std::max(1, (n - 1 + 9) / 10));
    grafico->addAxis(asseX, Qt::AlignBottom);
    auto* asseY = new QValueAxis(grafico);
    asseY->setTitleText(unita);
    asseY->setLabelFormat(QString::fromLatin1(formato));
    grafico->addAxis(asseY, Qt::AlignLeft);
    // The highest figure of all the lines, so that one scale holds them all. A highest value of
    // 4.2 sets the top at 5, the ceiling of 4.62, before the rounding; with no points at all the
    // top starts from 1.
    double massimo = 0;
    for (const Linea& l : linee) {
        auto* s = new QLineSeries(grafico);
        s->setName(l.nome);
        s->setPointsVisible(true);
        grafico->addSeries(s);
        // A run without the figure is skipped but keeps its place: if the second of three lacks
        // it, the points stand at 1 and 3 and the line joins them directly.
        for (int i = 0; i < n; ++i)
            if (const std::optional<double> v = l.figura(corse[i].statistiche)) {
                s->append(i + 1, *v);
                massimo = std::max(massimo, *v);
            }
        // The axes and the series must already be in the chart, or they could not be attached.
        s->attachAxis(asseX);
        s->attachAxis(asseY);
    }
    // A scale that starts at zero: a small change never looks like a leap.
    asseY->setRange(0, massimoFisso ? *massimoFisso : std::max(1.0, std::ceil(massimo * 1.1)));
    // Round figures on the scale (0, 200, 400... rather than 0, 215, 430...).
    if (!massimoFisso) asseY->applyNiceNumbers();
    auto* vista = new QChartView(grafico, contenitore);
    vista->setObjectName(QStringLiteral("Grafico"));
    vista->setAccessibleName(titolo);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumHeight(220);
    // A picture that takes no keys: no Tab stop of its own.
    vista->setFocusPolicy(Qt::NoFocus);
    vista->viewport()->setFocusPolicy(Qt::NoFocus);
    return vista;
}

// Turns 0.25 into 25. A missing rate stays missing, so it is not drawn as 0.
std::optional<double> Percento(const std::optional<double>& v) {
    return v ? std::optional<double>(*v * 100) : std::nullopt;
}

} // namespace

QList<QWidget*> Nuovi(const std::vector<Andamento::Corsa>& corse, const QString& tipo, QWidget* contenitore) {
    if (tipo == TipoLettura) {
        // One run with syllables per second is enough to choose that chart, and runs without the
        // figure get no point there. If none has it, seconds per group are drawn instead.
        const bool sillabe = std::any_of(corse.begin(), corse.end(), [](const Andamento::Corsa& c) {
            return c.statistiche.sillabeAlSecondo.has_value();
        });
        if (sillabe)
            return {Grafico(corse, QStringLiteral("Rapidità di lettura"),
                            QStringLiteral("sillabe al secondo"),
                            {{QStringLiteral("Sillabe al secondo"),
                              [](const StatisticheCorsa& s) { return s.sillabeAlSecondo; }}},
                            std::nullopt, "%.1f", contenitore)};
        return {Grafico(corse, QStringLiteral("Tempo per gruppo"), QStringLiteral("secondi"),
                        {{QStringLiteral("Secondi per gruppo"),
                          [](const StatisticheCorsa& s) { return s.secondiPerGruppo; }}},
                        std::nullopt, "%.1f", contenitore)};
    }
    // The two percentages share a chart, with the top fixed at 100 so that charts of different
    // pupils compare at sight. Reaction times have another unit, so they get their own chart and a
    // scale that follows the data.
    return {
        Grafico(corse, QStringLiteral("Risposte"), QStringLiteral("%"),
                {{QStringLiteral("% colpiti"),
                  [](const StatisticheCorsa& s) { return Percento(s.tassoColpiti); }},
                 {QStringLiteral("% falsi allarmi"),
                  [](const StatisticheCorsa& s) { return Percento(s.tassoFalsiAllarmi); }}},
                100.0, "%.0f", contenitore),
        Grafico(corse, QStringLiteral("Tempo di reazione"), QStringLiteral("millisecondi"),
                {{QStringLiteral("TR mediano (ms)"), [](const StatisticheCorsa& s) { return s.medianaMs; }}},
                std::nullopt, "%.0f", contenitore)};
}
#else
QList<QWidget*> Nuovi(const std::vector<Andamento::Corsa>&, const QString&, QWidget*) {
    return {};
}
#endif

} // namespace GraficiAndamento
