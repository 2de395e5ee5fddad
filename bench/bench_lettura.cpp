// The reading exercise with long texts: loading a text of 1 000 to 20 000 groups (the longest
// the screen takes), laying it out and painting it for the first time (the start), and what a
// space press costs while reading it, on the real Form3 (offscreen platform unless
// QT_QPA_PLATFORM says otherwise).
#include "Schermate.h"
#include "ServiziReali.h"
#include "core/Cartelle.h"
#include "core/Stato.h"
#include "exercises/reading/Form3.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Taken from nanoseconds to keep the fractions: a press may cost less than the whole millisecond
// that elapsed() counts in.
double Ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// sendEvent runs the handlers before it returns, so their cost falls inside the caller's timing.
// It does not take ownership either, which is why the events can live on the stack.
void Spazio(QWidget* w) {
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent su(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(w, &giu);
    QApplication::sendEvent(w, &su);
}

struct Misura {
    int gruppi = 0;
    double carica = 0, impagina = 0, dipinto = 0, pressione = 0, pressioneMax = 0;
    int righeScorse = 0;
};

Misura Misura1(StatoApplicazione& stato, const QString& cartella, int gruppi) {
    Misura m;
    m.gruppi = gruppi;
    QStringList parti;
    for (int i = 0; i < gruppi; ++i)
        parti << QStringLiteral("parola%1").arg(i);
    // The file holds a single line, parola0#parola1#..., with one separator fewer than the groups.
    // It is closed before the form loads it, so no text is left in the buffer.
    const QString percorso = cartella + QStringLiteral("/lungo%1.es3").arg(gruppi);
    QFile file(percorso);
    file.open(QIODevice::WriteOnly);
    file.write(parti.join(u'#').toLatin1() + "\r\n");
    file.close();

    auto* f = new Form3(stato);
    f->show();
    // The empty window is shown and its pending events are handled before the clock starts, so
    // they do not count as loading.
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    f->CaricaTesto(percorso, QStringLiteral("lungo.es3"));
    m.carica = Ms(t);
    // The clock restarts at each stage, so load, layout and first paint do not overlap and main
    // can add them up as the start total.
    t.restart();
    f->CentraLabel(); // what the start does after its pause
    m.impagina = Ms(t);
    t.restart();
    f->repaint();
    QApplication::processEvents();
    m.dipinto = Ms(t);
    // 400 presses, each painted before the next, as the trainer reads along.
    const int pressioni = 400;
    std::vector<double> costi;
    for (int i = 0; i < pressioni; ++i) {
        t.restart();
        // The key goes straight to Frame1, so the measure does not depend on which widget has the
        // focus.
        Spazio(f->Frame1);
        f->repaint();
        QApplication::processEvents();
        costi.push_back(Ms(t));
    }
    // Sorted for the maximum, which is then the last element; the mean does not need the order.
    std::sort(costi.begin(), costi.end());
    for (double c : costi)
        m.pressione += c;
    m.pressione /= costi.size();
    m.pressioneMax = costi.back();
    m.righeScorse = f->RigheScorse;
    f->close();
    delete f;
    return m;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is built, so the default must be in place before
    // that. A value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir radice;
    qputenv("XDG_DATA_HOME", radice.path().toLocal8Bit());
    QApplication app(argc, argv);
    StatoApplicazione stato;
    PreparaNavigazione(stato);
    InstallaServiziReali(stato.servizi);
    stato.CartellaProgramma = QStringLiteral(LUMETRA_BUILD_DIR) + u'/';
    Cartelle::CreaCartelle();

    std::vector<int> misure{1000, 2000, 5000, 10000, 20000};
    // Sizes given as arguments replace the default list. The closing ratio is printed only if both
    // 2000 and 20000 are among them.
    if (argc > 1) {
        misure.clear();
        for (int i = 1; i < argc; ++i)
            misure.push_back(QByteArray(argv[i]).toInt());
    }
    std::printf("Reading texts of many groups on the real Form3 (platform %s), ms\n\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf(
        "| groups | load | layout (start) | first paint | start total | press mean | press max | lines "
        "scrolled in 400 presses |\n|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::vector<Misura> tutte;
    for (int n : misure) {
        const Misura m = Misura1(stato, radice.path(), n);
        tutte.push_back(m);
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.3f | %.3f | %d |\n", m.gruppi, m.carica, m.impagina,
                    m.dipinto, m.carica + m.impagina + m.dipinto, m.pressione, m.pressioneMax, m.righeScorse);
        // Shows each row as soon as it is measured, even when the output goes to a file or a pipe.
        std::fflush(stdout);
    }
    // The pointer leads into tutte, so it holds only because no row is added after this point.
    const auto trova = [&](int n) -> const Misura* {
        for (const Misura& m : tutte)
            if (m.gruppi == n) return &m;
        return nullptr;
    };
    // Ten times the groups should take about ten times as long: 5 ms against 50 gives 10.0, while
    // a quadratic step would tend towards 100. For the press a ratio near 1 means that its cost
    // does not grow with the text.
    if (const Misura* a = trova(2000), *b = trova(20000); a && b) {
        std::printf("\nRatio 20 000 / 2 000 groups (linear is about 10): load + layout + first paint %.1f, "
                    "press %.1f\n",
                    (b->carica + b->impagina + b->dipinto) / (a->carica + a->impagina + a->dipinto),
                    b->pressione / a->pressione);
    }
    return 0;
}
