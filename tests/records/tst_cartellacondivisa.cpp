// Two computers on one shared folder: two programs with different host names append records
// of varied sizes to the same report and rows to the same per-answer log hundreds of times at
// the same moment, and save and read back the same pupil's profile. Afterwards every record
// and every row is in the file once, whole, in each computer's own order; every profile read
// back had the options saved with it; no temporary file is left. Where the system lets a test
// give a process a host name (and process numbering) of its own, each program runs in one, so
// both are process 1 of their computer as two real computers may be.
#include "core/Cartelle.h"
#include "platform/text/Temporanei.h"
#include "profile/PerIni.h"
#include "records/condivisa/Scritture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <set>

namespace {

constexpr long Accodature = 300;
const QList<QByteArray> Macchine = {"aula-1", "aula-2"};

struct Conti {
    long attesi = 0, trovati = 0, persi = 0, doppi = 0, spostati = 0, fuoriOrdine = 0;
    QString Testo(const char* cosa) const {
        return QStringLiteral("%1: %2 attesi, %3 trovati, %4 persi, %5 doppi, %6 spostati o danneggiati, "
                              "%7 fuori ordine")
            .arg(cosa)
            .arg(attesi)
            .arg(trovati)
            .arg(persi)
            .arg(doppi)
            .arg(spostati)
            .arg(fuoriOrdine);
    }
    bool Perfetti() const { return persi == 0 && doppi == 0 && spostati == 0 && fuoriOrdine == 0; }
};

// A unit of one computer's appends: (append, record or row).
using Chiave = std::pair<long, int>;

// Checks the units read from a file, given for each one its computer, its key and whether its
// bytes are exactly those written; counts what is missing against attesi.
struct Verifica {
    std::map<QByteArray, std::set<Chiave>> visti;
    std::map<QByteArray, Chiave> ultimo;
    Conti conti;
    void Unita(const QByteArray& macchina, Chiave chiave, bool intatta) {
        ++conti.trovati;
        if (!intatta || !Macchine.contains(macchina)) {
            ++conti.spostati;
            return;
        }
        if (!visti[macchina].insert(chiave).second) ++conti.doppi;
        if (ultimo.count(macchina) && !(ultimo[macchina] < chiave)) ++conti.fuoriOrdine;
        ultimo[macchina] = chiave;
    }
    void Attesi(const std::function<int(const QByteArray&, long)>& quante) {
        for (const QByteArray& m : Macchine)
            for (long n = 1; n <= Accodature; ++n)
                for (int k = 0; k < quante(m, n); ++k) {
                    ++conti.attesi;
                    if (!visti[m].count({n, k})) ++conti.persi;
                }
    }
};

Conti VerificaReport(const QByteArray& contenuto) {
    Verifica v;
    QList<QByteArray> righe = contenuto.split('\n');
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    if (righe.size() % 8 != 0) ++v.conti.spostati;
    for (qsizetype i = 0; i + 8 <= righe.size(); i += 8) {
        const QList<QByteArray> campi = righe[i].split('|');
        const QByteArray macchina = campi.value(0);
        const long n = campi.value(1).toLong();
        const int r = campi.value(2).toInt();
        bool intatta = campi.size() == 5;
        for (int c = 0; c < 8 && intatta; ++c)
            intatta = righe[i + c] == Condivisa::Cella(macchina, n, r, c) + '\r';
        v.Unita(macchina, {n, r}, intatta);
    }
    v.Attesi(Condivisa::Record);
    return v.conti;
}

Conti VerificaRegistro(const QByteArray& contenuto) {
    Verifica v;
    QList<QByteArray> righe = contenuto.split('\n');
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    if (righe.value(0) != "intestazione\r") ++v.conti.spostati;
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const QList<QByteArray> campi = righe[i].split(';');
        const QByteArray macchina = campi.value(0);
        const long n = campi.value(1).toLong();
        const int r = campi.value(2).toInt();
        v.Unita(macchina, {n, r}, righe[i] == Condivisa::Riga(macchina, n, r) + '\r');
    }
    v.Attesi(Condivisa::Righe);
    return v.conti;
}

// Whether this system lets an unprivileged test run a program with a host name and process
// numbering of its own.
bool MacchineSeparate() {
    QProcess prova;
    prova.start("unshare", {"--user", "--map-root-user", "--uts", "--pid", "--fork", "sh", "-c",
                            "hostname aula-0 && test \"$(hostname)\" = aula-0"});
    return prova.waitForFinished(10000) && prova.exitStatus() == QProcess::NormalExit &&
           prova.exitCode() == 0;
}

} // namespace

class TestCartellaCondivisa : public QObject {
    Q_OBJECT
private slots:
    void dueComputer_nessunRecordPersoSpostatoODoppio();
};

void TestCartellaCondivisa::dueComputer_nessunRecordPersoSpostatoODoppio() {
    QTemporaryDir dir;
    // The integration script gives the same network folder as mounted twice, one mount for
    // each computer; the files are checked through the first.
    QStringList cartelle = qEnvironmentVariable("LUMETRA_CARTELLE_CONDIVISE").split(u':', Qt::SkipEmptyParts);
    if (cartelle.size() != 2) cartelle = {dir.path(), dir.path()};
    qInfo("cartelle: %s", qPrintable(cartelle.join(" e ")));
    const QDir cartella(cartelle[0]);
    const bool separate = MacchineSeparate();
    qInfo("%s", separate
                    ? "ogni programma con un nome di computer e una numerazione dei processi sua (unshare)"
                    : "nome di computer dato al programma (unshare non permesso qui)");
    std::vector<std::unique_ptr<QProcess>> computer;
    for (const QByteArray& m : Macchine) {
        auto p = std::make_unique<QProcess>();
        const QStringList argomenti = {cartelle[computer.size()], separate ? "-" : QString::fromLatin1(m),
                                       QString::number(Accodature)};
        if (separate)
            p->start("unshare", QStringList{"--user", "--map-root-user", "--uts", "--pid", "--fork", "sh",
                                            "-c", "hostname \"$0\" && exec \"$@\"", QString::fromLatin1(m),
                                            QStringLiteral(LUMETRA_ACCODATURE)} +
                                    argomenti);
        else
            p->start(QStringLiteral(LUMETRA_ACCODATURE), argomenti);
        QVERIFY(p->waitForStarted(10000));
        computer.push_back(std::move(p));
    }
    ScriviFile(cartella.filePath("via"), "");
    QStringList rapporti;
    for (auto& p : computer) {
        if (!p->waitForFinished(120000)) p->kill();
        p->waitForFinished(5000);
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                 p->readAllStandardError().constData());
        rapporti << QString::fromLatin1(p->readAllStandardOutput()).trimmed();
    }

    const Conti report = VerificaReport(LeggiFile(cartella.filePath("Anna.rpt")));
    const Conti registro = VerificaRegistro(LeggiFile(cartella.filePath("Anna.prove.csv")));
    qInfo("%d computer, %ld accodature ciascuno", int(Macchine.size()), Accodature);
    qInfo("%s", qPrintable(report.Testo("record del resoconto")));
    qInfo("%s", qPrintable(registro.Testo("righe del registro")));
    // Each computer under the name it was given, and none read back a profile mixed with
    // another save's options.
    QCOMPARE(rapporti, (QStringList{"aula-1 0", "aula-2 0"}));
    QVERIFY2(report.Perfetti() && report.trovati == report.attesi, qPrintable(report.Testo("resoconto")));
    QVERIFY2(registro.Perfetti() && registro.trovati == registro.attesi,
             qPrintable(registro.Testo("registro")));

    ProfiloUtente ultimo;
    PerIni::CaricaProfilo(ultimo, cartella.filePath("Anna.ini"));
    QVERIFY2(Condivisa::Coerente(ultimo), qPrintable(ultimo.NomeFont));
    QCOMPARE(cartella.entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestCartellaCondivisa)
#include "tst_cartellacondivisa.moc"
