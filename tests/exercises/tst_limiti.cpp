// Exercise files are bounded by the largest exercise the screens present: a file at the limit
// loads, one past it is refused with a message before it is read whole, and the exercise
// loaded before stays. Huge files are sparse here, so a reader that read them whole would run
// out of memory or time instead of failing an assertion.
#include "core/Cartelle.h"
#include "exercises/FileEsercizio.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QtTest>

namespace {

constexpr qint64 Enorme = 8LL * 1024 * 1024 * 1024; // 8 GiB, sparse

// A file holding inizio, then zero bytes (no line break) up to dimensione bytes.
QString File(int tipo, const QString& nome, const QByteArray& inizio, qint64 dimensione = 0) {
    const QString p = Cartelle::CartellaEsercizi(tipo) + nome;
    ScriviFile(p, inizio);
    if (dimensione > inizio.size()) {
        QFile f(p);
        if (!f.resize(dimensione)) qWarning("cannot make a sparse file here");
    }
    return p;
}

QByteArray Lettere(int n) {
    return "[b]" + QByteArray(n, 'd') + "\r\n";
}

QByteArray Gruppi(int n) {
    QByteArray b = "[il]\r\n";
    for (int i = 0; i < n; ++i)
        b += i % 2 ? "il\r\n" : "li\r\n";
    return b;
}

QByteArray Testo(int gruppi) {
    QByteArray b;
    for (int i = 0; i < gruppi; ++i)
        b += i ? "#a" : "a";
    return b + "\r\n";
}

template <typename F> void Carica(F& f, Ambiente& amb, const QString& percorso) {
    amb.dialoghi->file.push_back(percorso);
    f.mnuApri->trigger();
}

} // namespace

class TestLimiti : public QObject {
    Q_OBJECT
private slots:
    void riconoscimento_data();
    void riconoscimento();
    void lettura_data();
    void lettura();
};

void TestLimiti::riconoscimento_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("inizio");
    QTest::addColumn<qint64>("dimensione");
    QTest::addColumn<int>("stimoli"); // -1: refused
    const int m = FileEsercizio::MassimoStimoli;
    QTest::newRow("lettere al limite") << 1 << Lettere(m) << qint64(0) << m;
    QTest::newRow("lettere oltre") << 1 << Lettere(m + 1) << qint64(0) << -1;
    QTest::newRow("lettere, riga di 8 GiB") << 1 << QByteArray("[b]") << Enorme << -1;
    // Only the first line counts: what follows it, however big, is never read.
    QTest::newRow("lettere, coda di 8 GiB") << 1 << QByteArray("[b]bd\r\n") << Enorme << 2;
    QTest::newRow("gruppi al limite") << 2 << Gruppi(m) << qint64(0) << m;
    QTest::newRow("gruppi oltre") << 2 << Gruppi(m + 1) << qint64(0) << -1;
    QTest::newRow("gruppi, file oltre 1 MB")
        << 2 << QByteArray("[il]\r\nli\r\n") << FileEsercizio::MassimoByteGruppi + 1 << -1;
    QTest::newRow("gruppi, 8 GiB") << 2 << QByteArray("[il]\r\n") << Enorme << -1;
}

void TestLimiti::riconoscimento() {
    QFETCH(int, tipo);
    QFETCH(QByteArray, inizio);
    QFETCH(qint64, dimensione);
    QFETCH(int, stimoli);
    Ambiente amb;
    amb.CreaAlbero();
    std::unique_ptr<SchermoRiconoscimento> f;
    if (tipo == 1)
        f = std::make_unique<Form1>(*amb.stato);
    else
        f = std::make_unique<Form2>(*amb.stato);
    f->show();
    QCoreApplication::processEvents();
    // An exercise already loaded, which a refused file leaves in place.
    Carica(*f, amb,
           File(tipo, "prima.es" + QString::number(tipo), tipo == 1 ? "[b]bdb\r\n" : "[il]\r\nil\r\nli\r\n"));
    const int prima = f->Motore().NumeroStimoli;
    QCOMPARE(prima, tipo == 1 ? 3 : 2);
    amb.messaggi->mostrati.clear();

    Carica(*f, amb, File(tipo, "prova.es" + QString::number(tipo), inizio, dimensione));
    if (stimoli >= 0) {
        QVERIFY2(amb.messaggi->mostrati.isEmpty(), qPrintable(amb.messaggi->Testi().join('|')));
        QCOMPARE(f->Motore().NumeroStimoli, stimoli);
    } else {
        QCOMPARE(amb.messaggi->mostrati.size(), 1);
        const QString testo = amb.messaggi->mostrati.first().testo;
        QVERIFY2(testo.contains("troppo lungo") && testo.contains("10.000"), qPrintable(testo));
        QCOMPARE(f->Motore().NumeroStimoli, prima);
    }
}

void TestLimiti::lettura_data() {
    QTest::addColumn<QByteArray>("inizio");
    QTest::addColumn<qint64>("dimensione");
    QTest::addColumn<int>("gruppi"); // -1: refused
    const int m = FileEsercizio::MassimoGruppi;
    QTest::newRow("al limite") << Testo(m) << qint64(0) << m;
    QTest::newRow("un gruppo oltre") << Testo(m + 1) << qint64(0) << -1;
    QTest::newRow("riga di 8 GiB") << QByteArray("a#b") << Enorme << -1;
    QTest::newRow("coda di 8 GiB") << QByteArray("a#b\r\n") << Enorme << 2;
}

void TestLimiti::lettura() {
    QFETCH(QByteArray, inizio);
    QFETCH(qint64, dimensione);
    QFETCH(int, gruppi);
    const int gruppiMassimi = FileEsercizio::MassimoGruppi;
    Ambiente amb;
    amb.CreaAlbero();
    Form3 f(*amb.stato);
    f.show();
    QCoreApplication::processEvents();
    Carica(f, amb, File(3, "prima.es3", "il gatto#mangia#il topo\r\n"));
    QCOMPARE(f.Testo.UltimoGruppo, 2);

    Carica(f, amb, File(3, "prova.es3", inizio, dimensione));
    if (gruppi >= 0) {
        QVERIFY2(amb.messaggi->mostrati.isEmpty(), qPrintable(amb.messaggi->Testi().join('|')));
        QCOMPARE(f.Testo.UltimoGruppo + 1, gruppi);
    } else {
        QCOMPARE(amb.messaggi->Testi(), QStringList{Form3::MsgTestoTroppoLungo()});
        QVERIFY(Form3::MsgTestoTroppoLungo().contains(QLocale(QLocale::Italian).toString(gruppiMassimi)));
        QCOMPARE(f.Testo.UltimoGruppo, 2);
        QCOMPARE(f.Testo.Gruppi[1], QStringLiteral("mangia"));
        QCOMPARE(f.Testo.NomeEsercizio, QStringLiteral("prima.es3"));
    }
}

QTEST_MAIN(TestLimiti)
#include "tst_limiti.moc"
