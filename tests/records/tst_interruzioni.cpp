// Saves killed at random moments: a program that saves without end is killed hundreds of times
// (SIGKILL: no handler, no clean-up), and after each kill every save it had finished is in the
// file byte for byte; the next save completes whatever the kill cut, so that the report stays
// aligned on its eight-line records and a profile with its options file is always one whole
// save.
#include "platform/lock/BloccoNome.h"
#include "profile/PerIni.h"
#include "records/Report.h"
#include "records/interruzioni/Contenuti.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>
#include <thread>

namespace {

constexpr int UccisioniReport = 300;
constexpr int UccisioniProfilo = 100;

// Independent of the code under test: what completes the last record of a report.
QByteArray Completamento(const QByteArray& c) {
    if (c.isEmpty()) return {};
    qint64 righe = 0;
    for (qsizetype i = 0; i < c.size(); ++i)
        if (c[i] == '\r' || (c[i] == '\n' && (i == 0 || c[i - 1] != '\r'))) ++righe;
    QByteArray out;
    if (c.endsWith('\r')) {
        out = "\n";
    } else if (!c.endsWith('\n')) {
        out = "\r\n";
        ++righe;
    }
    for (; righe % 8 != 0; ++righe)
        out += "\r\n";
    return out;
}

qint64 Righe(QByteArrayView c) {
    return c.count("\r\n");
}

// Starts the saving program from save primo, lets it finish at least one save, waits a random
// moment and kills it. Returns the numbers of the saves it had finished.
QList<long> AvviaEUccidi(const QString& tipo, const QString& file, long primo, QRandomGenerator& caso) {
    QProcess p;
    p.setProgram(QStringLiteral(LUMETRA_SALVATAGGI));
    p.setArguments({tipo, file, QString::number(primo)});
    p.start();
    if (!p.waitForStarted(10000)) return {};
    // Killed at once about one time in four, else after a few saves and a random part of one.
    if (caso.bounded(4) != 0) {
        p.waitForReadyRead(10000);
        std::this_thread::sleep_for(std::chrono::microseconds(caso.bounded(3000)));
    }
    p.kill(); // SIGKILL: no handler runs, nothing is flushed or cleaned up
    p.waitForFinished(10000);
    QList<long> finiti;
    for (const QByteArray& riga : p.readAllStandardOutput().split('\n'))
        if (!riga.isEmpty()) finiti << riga.toLong();
    return finiti;
}

} // namespace

class TestInterruzioni : public QObject {
    Q_OBJECT
private slots:
    void report_ogniSalvataggioFinitoRestaEIlFileSiRiallinea();
    void profilo_sempreUnSalvataggioIntero();

private:
    QRandomGenerator caso_{Seme()};
    static quint32 Seme() {
        const quint32 s = qEnvironmentVariableIsSet("LUMETRA_SEME")
                              ? qEnvironmentVariableIntValue("LUMETRA_SEME")
                              : QRandomGenerator::global()->generate();
        qInfo("seme %u (LUMETRA_SEME=%u lo ripete)", s, s);
        return s;
    }
};

void TestInterruzioni::report_ogniSalvataggioFinitoRestaEIlFileSiRiallinea() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Anna.rpt");
    QByteArray base; // the file as the last kill left it
    long prossimo = 1;
    int tagliati = 0;
    // Where each finished save's records start, and which save they came from.
    QList<QPair<qsizetype, long>> inizi;
    for (int u = 0; u < UccisioniReport; ++u) {
        const QList<long> finiti = AvviaEUccidi("report", file, prossimo, caso_);
        const QByteArray ora = LeggiFile(file);
        // Every finished save, after the completion of what the last kill cut, byte for byte
        // (killed before its first save, the program may have added nothing at all).
        QByteArray atteso = finiti.isEmpty() ? base : base + Completamento(base);
        for (long n = prossimo; !finiti.isEmpty() && n <= finiti.last(); ++n) {
            inizi.append({atteso.size(), n});
            atteso += Interruzioni::RecordDelSalvataggio(n);
        }
        QVERIFY2(ora.startsWith(atteso),
                 qPrintable(QStringLiteral("uccisione %1: %2 byte attesi, %3 nel file")
                                .arg(u)
                                .arg(atteso.size())
                                .arg(ora.size())));
        // Killed before its first save, the program may leave an earlier cut record as it was.
        if (!finiti.isEmpty()) QCOMPARE(Righe(atteso) % 8, 0);
        if (!Completamento(ora).isEmpty()) ++tagliati;
        if (!finiti.isEmpty()) prossimo = finiti.last() + 1;
        base = ora;
    }
    // One save to the end: the file is aligned again, and every finished save reads back whole,
    // at its place, not shifted.
    QProcess ultimo;
    ultimo.start(QStringLiteral(LUMETRA_SALVATAGGI), {"report", file, QString::number(prossimo), "una"});
    QVERIFY(ultimo.waitForFinished(10000));
    QCOMPARE(ultimo.exitCode(), 0);
    const QByteArray fine = LeggiFile(file);
    QVERIFY(fine.startsWith(base + Completamento(base)));
    inizi.append({base.size() + Completamento(base).size(), prossimo});
    QVERIFY(Completamento(fine).isEmpty());
    QList<RigaAttivita> letti;
    Report::LeggiRecord(fine, [&](const RigaAttivita& r) { letti.append(r); });
    QCOMPARE(letti.size(), Righe(fine) / 8);
    qsizetype contatoFinoA = 0;
    qint64 righePrima = 0;
    for (const auto& [inizio, n] : inizi) {
        // The starts grow, so the lines before each are counted once.
        righePrima += Righe(QByteArrayView(fine).sliced(contatoFinoA, inizio - contatoFinoA));
        contatoFinoA = inizio;
        QCOMPARE(righePrima % 8, 0);
        const qint64 indice = righePrima / 8;
        for (int r = 0; r < Interruzioni::RecordInSalvataggio(n); ++r)
            for (int c = 0; c < 8; ++c)
                QCOMPARE(letti[indice + r][c].toLatin1(), Interruzioni::Cella(n, r, c));
    }
    qInfo("%d uccisioni, %lld salvataggi finiti, %d file lasciati con un record tagliato", UccisioniReport,
          static_cast<long long>(inizi.size()), tagliati);
}

void TestInterruzioni::profilo_sempreUnSalvataggioIntero() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Anna.ini");
    long ultimo = 0;
    QVERIFY(PerIni::SalvaProfilo(Interruzioni::ProfiloDelSalvataggio(0), file));
    for (int u = 0; u < UccisioniProfilo; ++u) {
        const QList<long> finiti = AvviaEUccidi("profilo", file, ultimo + 1, caso_);
        if (!finiti.isEmpty()) ultimo = finiti.last();
        // The last finished save, or the one under way if its rename was done: never a mix.
        const QByteArray ora = LeggiFile(file);
        const bool finito = ora == PerIni::ComponiProfilo(Interruzioni::ProfiloDelSalvataggio(ultimo));
        const bool seguente = ora == PerIni::ComponiProfilo(Interruzioni::ProfiloDelSalvataggio(ultimo + 1));
        QVERIFY2(finito || seguente, qPrintable(QStringLiteral("uccisione %1: %2").arg(u).arg(QString(ora))));
        if (seguente) ++ultimo;
        // The options file read with it is that same save's, wherever the kill fell between
        // the two files.
        ProfiloUtente letto;
        PerIni::CaricaProfilo(letto, file);
        QVERIFY2(letto == Interruzioni::ProfiloDelSalvataggio(ultimo),
                 qPrintable(QStringLiteral("uccisione %1: spaziature %2/%3 con il profilo %4")
                                .arg(u)
                                .arg(letto.Presentazione.SpaziaturaLettere)
                                .arg(letto.Presentazione.SpaziaturaParole)
                                .arg(ultimo)));
    }
    // What killed saves left beside the profile goes at the next start; the profile stays.
    const int avanzi = PerIni::RimuoviTemporanei(dir.path());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{BloccoNome::NomeFile(), "Anna.ini", "Anna.opzioni.ini"}));
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, file);
    QCOMPARE(letto, Interruzioni::ProfiloDelSalvataggio(ultimo));
    qInfo("%d uccisioni, %d file temporanei lasciati", UccisioniProfilo, avanzi);
}

QTEST_GUILESS_MAIN(TestInterruzioni)
#include "tst_interruzioni.moc"
