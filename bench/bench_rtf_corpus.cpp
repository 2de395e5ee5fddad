// The RTF reader on a folder of documents written by other programs: for each file, what the
// reader kept (words, tables, list items, pictures drawn and boxed, notes) and the time to read
// it. bench/rtf-corpus compares these figures with LibreOffice's reading of the same files.
// Without an argument it reads the reader's own test fixtures.
//   bench_rtf_corpus [folder] [--testi DIR]   (--testi: each file's plain text into DIR/NAME.txt)
#include "platform/rtf/LettoreRtf.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace {

struct Conteggio {
    int parole = 0, tabelle = 0, voci = 0, disegnate = 0, riquadri = 0, note = 0;
};

// childFrames gives only direct children, so the function calls itself on each frame: a table
// inside another table's cell counts as a second one. It adds to n, which the caller must set to
// zero first.
void Tabelle(QTextFrame* cornice, int& n) {
    for (QTextFrame* f : cornice->childFrames()) {
        if (qobject_cast<QTextTable*>(f)) ++n;
        Tabelle(f, n);
    }
}

Conteggio Conta(const QTextDocument& d) {
    Conteggio c;
    // Besides ordinary white space, words end at line separators, no-break spaces and the
    // character that stands for an embedded object, so a picture alone is not counted as a word.
    static const QRegularExpression spazi(QStringLiteral("[\\s\\x{2028}\\x{00A0}\\x{FFFC}]+"));
    c.parole = int(d.toPlainText().split(spazi, Qt::SkipEmptyParts).size());
    Tabelle(d.rootFrame(), c.tabelle);
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b.textList()) ++c.voci;
        // Counts paragraphs that carry the property, so a note with two such paragraphs adds two.
        if (b.blockFormat().hasProperty(Rtf::ProprietaNota)) ++c.note;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Neighbouring pictures with equal formats share one fragment, one character each, so
            // the fragment's length is added: three in a row add 3. A tooltip marks a picture as
            // boxed.
            if (!f.isImageFormat()) continue;
            (f.toolTip().isEmpty() ? c.disegnate : c.riquadri) += it.fragment().length();
        }
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList argomenti = app.arguments().mid(1);
    QString testi;
    if (const qsizetype t = argomenti.indexOf(QStringLiteral("--testi"));
        t >= 0 && t + 1 < argomenti.size()) {
        testi = argomenti[t + 1];
        // Removes the option together with its value, so that the first argument left, if there is
        // one, is the folder.
        argomenti.remove(t, 2);
    }
    const QString cartella =
        argomenti.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../tests/platform/rtf"
                            : argomenti.first();
    const QFileInfoList file = QDir(cartella).entryInfoList({"*.rtf", "*.RTF"}, QDir::Files, QDir::Name);
    std::printf("| file | bytes | words | tables | list items | pictures drawn | boxed | notes | read ms |\n"
                "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::vector<double> tempi;
    for (const QFileInfo& info : file) {
        QFile f(info.filePath());
        // An unreadable file gets no row and is left out of the final median and count.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray dati = f.readAll();
        QTextDocument d;
        QElapsedTimer orologio;
        double migliore = 1e30;
        // Keeps the shortest of three readings, since other work on the machine can only lengthen
        // them. All three fill the same document, so the counts rely on LeggiRtf replacing what it
        // held.
        for (int volta = 0; volta < 3; ++volta) {
            orologio.start();
            Rtf::LeggiRtf(dati, d);
            migliore = std::min(migliore, orologio.nsecsElapsed() / 1e6);
        }
        tempi.push_back(migliore);
        const Conteggio c = Conta(d);
        if (!testi.isEmpty()) {
            // The suffix is added to the full name: a.rtf becomes a.rtf.txt. The folder must
            // already exist, because QFile doesn't create it; if opening fails, the row is still
            // printed.
            QFile out(testi + "/" + info.fileName() + ".txt");
            if (out.open(QIODevice::WriteOnly)) out.write(d.toPlainText().toUtf8());
        }
        std::printf("| %s | %lld | %d | %d | %d | %d | %d | %d | %.2f |\n", qPrintable(info.fileName()),
                    static_cast<long long>(dati.size()), c.parole, c.tabelle, c.voci, c.disegnate, c.riquadri,
                    c.note, migliore);
    }
    // With no times there is no element to index. For an even number of files the upper middle is
    // taken: 4 files give index 2, the third smallest.
    if (!tempi.empty()) {
        std::sort(tempi.begin(), tempi.end());
        std::printf("\n%zu files, read ms per file: median %.2f, max %.2f\n", tempi.size(),
                    tempi[tempi.size() / 2], tempi.back());
    }
    return 0;
}
