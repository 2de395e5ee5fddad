// The report reader, and the completion of a cut last record that comes before an append.
#include "Bersaglio.h"
#include "records/Report.h"

#include <QList>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

namespace {
QList<RigaAttivita> Record(const QByteArray& contenuto) {
    QList<RigaAttivita> out;
    Report::LeggiRecord(contenuto, [&](const RigaAttivita& r) { out.append(r); });
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray contenuto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    const QList<RigaAttivita> letti = Record(contenuto);

    // Counting in two blocks, split anywhere (also between CR and LF), gives the same answer.
    Report::ContaRighe intero;
    intero.Aggiungi(contenuto);
    const qsizetype taglio =
        contenuto.isEmpty() ? 0 : static_cast<unsigned char>(contenuto[0]) % (contenuto.size() + 1);
    Report::ContaRighe aBlocchi;
    aBlocchi.Aggiungi(QByteArrayView(contenuto).first(taglio));
    aBlocchi.Aggiungi(QByteArrayView(contenuto).sliced(taglio));
    const QByteArray completamento = intero.Completamento();
    if (completamento != aBlocchi.Completamento()) Violazione();

    // Completed, the file ends on a record's boundary: its records read as before (a short last
    // one with the same empty cells) and one appended record reads back whole, not shifted.
    RigaAttivita nuovo;
    for (int c = 0; c < ColonneAttivita; ++c)
        nuovo[c] = QStringLiteral("cella %1").arg(c);
    const QByteArray aggiunto =
        "cella 0\r\ncella 1\r\ncella 2\r\ncella 3\r\ncella 4\r\ncella 5\r\ncella 6\r\ncella 7\r\n";
    const QList<RigaAttivita> dopo = Record(contenuto + completamento + aggiunto);
    if (dopo.size() != letti.size() + 1 || dopo.back() != nuovo) Violazione();
    for (qsizetype i = 0; i < letti.size(); ++i)
        if (dopo[i] != letti[i]) Violazione();
    Report::ContaRighe completato;
    completato.Aggiungi(contenuto + completamento);
    if (!completato.Completamento().isEmpty()) Violazione();
    return 0;
}
