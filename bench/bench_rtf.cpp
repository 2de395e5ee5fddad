// The help viewer's RTF reader: time to read a document into a QTextDocument and to lay it out
// at the width of a full-screen viewer, for the shipped help documents, a document written by
// LibreOffice, a large document, a long table and a long list, and damaged input.
#include "platform/rtf/LettoreRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A file that can't be opened gives an empty array, which main reports as a "missing" row instead
// of stopping; an empty file looks the same.
QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Misura {
    double lettura = 0, impaginazione = 0;
    int blocchi = 0;
};

// Each call fills a new document, so no content or layout carries over from the run before.
Misura Misura1(const QByteArray& rtf) {
    QTextDocument d;
    QElapsedTimer t;
    t.start();
    Rtf::LeggiRtf(rtf, d);
    Misura m;
    m.lettura = t.nsecsElapsed() / 1e6;
    t.restart();
    // Setting the width alone may leave the layout to be done later; asking for the document's
    // size just below forces it to finish inside the timed span.
    d.setTextWidth(1900);
    (void)d.documentLayout()->documentSize();
    m.impaginazione = t.nsecsElapsed() / 1e6;
    m.blocchi = d.blockCount();
    return m;
}

// Takes its own copy, so sorting leaves the caller's vector in order. The vector must not be
// empty.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed. With
    // "offscreen" the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString build = QStringLiteral(LUMETRA_BUILD_DIR "/");
    // The fixture beside the RTF reader's tests, found from this source file.
    const QString sorgenti = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../tests/platform/rtf/";

    struct Caso {
        const char* nome;
        QByteArray dati;
    };
    std::vector<Caso> casi;
    casi.push_back({"documentazione.rtf", Leggi(build + "documentazione.rtf")});
    casi.push_back({"uso.rtf", Leggi(build + "uso.rtf")});
    casi.push_back({"libreoffice.rtf (fixture)", Leggi(sorgenti + "libreoffice.rtf")});
    QByteArray grande = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    // The size is tested before each addition, so the text passes 4 MiB by less than one
    // paragraph.
    while (grande.size() < 4 * 1024 * 1024)
        grande += "{\\pard\\qj\\li720\\sa120 Testo {\\b in grassetto}, {\\i corsivo} e accenti: perch\\'e9 "
                  "citt\\'e0 \\u8364?.\\par}\n";
    grande += "}";
    casi.push_back({"4 MiB of paragraphs", grande});
    QByteArray tabella = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    // Each row declares five cell edges with \cellx and then closes five cells with \cell; the two
    // counts have to agree. In all there are 10,000 cells.
    for (int r = 0; r < 2000; ++r) {
        tabella +=
            "\\trowd\\clbrdrb\\brdrs\\cellx2000\\cellx4000\\cellx6000\\cellx8000\\cellx10000\\pard\\intbl ";
        for (int c = 0; c < 5; ++c)
            tabella += "Riga " + QByteArray::number(r) + " colonna " + QByteArray::number(c) + "\\cell ";
        tabella += "\\row\n";
    }
    casi.push_back({"table of 2 000 rows x 5", tabella + "}"});
    // One list with two levels, the first numbered and the second bulleted. The paragraphs below
    // name \ls1, which the override table ties to \listid1.
    QByteArray elenco = "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
                        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid1}}"
                        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";
    // Item 0 is at level 0, items 1 to 9 at level 1, item 10 at level 0 again, and so on: 20,000 /
    // 10 = 2,000 outer items, each followed by a sub-list of nine.
    for (int i = 0; i < 20000; ++i)
        elenco += "\\pard\\ls1\\ilvl" + QByteArray::number(i % 10 == 0 ? 0 : 1) +
                  " Voce dell'elenco numero " + QByteArray::number(i) + "\\par\n";
    casi.push_back({"list of 20 000 items, 2 000 sub-lists", elenco + "}"});
    // Every brace opens a group and none is closed, which tests how the reader copes with extreme
    // nesting.
    casi.push_back({"4 MiB of '{'", "{\\rtf1 " + QByteArray(4 * 1024 * 1024, '{')});
    // 4 MiB / 4 = 1,048,576 letters, each replaced by a four-byte escape, which brings the data
    // back to 4 MiB.
    casi.push_back(
        {"4 MiB of \\'hh", "{\\rtf1 " + QByteArray(4 * 1024 * 1024 / 4, 'x').replace("x", "\\'e9") + "}"});

    std::printf("| document | bytes | paragraphs | read ms | layout ms |\n|---|---:|---:|---:|---:|\n");
    for (const Caso& c : casi) {
        if (c.dati.isEmpty()) {
            std::printf("| %s | missing | | | |\n", c.nome);
            continue;
        }
        // Documents above 1 MiB are measured 3 times instead of 21 to keep the total time down.
        // Both counts are odd, so Mediana returns a true middle value.
        const int volte = c.dati.size() > 1024 * 1024 ? 3 : 21;
        std::vector<double> lettura, impaginazione;
        int blocchi = 0;
        for (int i = 0; i < volte; ++i) {
            const Misura m = Misura1(c.dati);
            lettura.push_back(m.lettura);
            impaginazione.push_back(m.impaginazione);
            blocchi = m.blocchi;
        }
        std::printf("| %s | %lld | %d | %.2f | %.2f |\n", c.nome, static_cast<long long>(c.dati.size()),
                    blocchi, Mediana(lettura), Mediana(impaginazione));
    }
    return 0;
}
