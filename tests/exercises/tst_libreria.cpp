// The exercise library shipped with the program: every file is byte for byte what the
// program's own writers produce, and every file runs to its end through the real screens
// after start-up has copied the library into the settings tree.

#include "AiutoSchermo.h"
#include "exercises/groups/FileEs2.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/FileEs1.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"

#include <QDir>
#include <QRegularExpression>

namespace {

QString Libreria() {
    return QStringLiteral(LUMETRA_SOURCE_DIR) + QStringLiteral("/data/");
}

QStringList FileDellaLibreria(int tipo) {
    const QDir cartella(Libreria() + QStringLiteral("esercizi/es%1").arg(tipo));
    return cartella.entryList({QStringLiteral("*.es%1").arg(tipo)}, QDir::Files, QDir::Name);
}

void TabellaFile(int tipo) {
    QTest::addColumn<QString>("nome");
    for (const QString& nome : FileDellaLibreria(tipo))
        QTest::newRow(qPrintable(nome)) << nome;
}

// Presses space on every target while the run lasts; returns the presses.
int CorsaConRisposteGiuste(SchermoRiconoscimento& s, Ambiente& amb) {
    Avvia(s, amb);
    MotoreRiconoscimento& m = s.Motore();
    int premuti = 0;
    for (int passi = 0; s.Timer1->isActive() && passi < 1000; ++passi) {
        s.Timer1_Timer();
        if (!s.Label2->text().trimmed().isEmpty() &&
            s.Label2->text().compare(m.Bersaglio, Qt::CaseInsensitive) == 0) {
            Spazio(s);
            ++premuti;
        }
    }
    return premuti;
}

// Loads a library file from the settings tree through the screen's open dialog.
void CaricaDallAlbero(SchermoRiconoscimento& s, Ambiente& amb, int tipo, const QString& nome) {
    amb.dialoghi->file.push_back(Cartelle::CartellaEsercizi(tipo) + nome);
    s.mnuApri->trigger();
}

} // namespace

class TestLibreria : public QObject {
    Q_OBJECT
private slots:
    void init();
    void quantitaEAlbero();
    void lettere_data() { TabellaFile(1); }
    void lettere();
    void gruppi_data() { TabellaFile(2); }
    void gruppi();
    void letture_data() { TabellaFile(3); }
    void letture();
    void lettureGraduateEDivisioneCoerente();

private:
    std::unique_ptr<Ambiente> amb_;
};

void TestLibreria::init() {
    amb_.reset(); // the old one first: it puts back the environment it changed
    amb_ = std::make_unique<Ambiente>();
    amb_->stato->ProfiloUtente.TipoCarattere = 2;
    // As at start-up: building the tree copies the library into it.
    Cartelle::CreaCartelle(Libreria());
}

void TestLibreria::quantitaEAlbero() {
    QVERIFY(FileDellaLibreria(1).size() >= 12);
    QVERIFY(FileDellaLibreria(2).size() >= 12);
    QVERIFY(FileDellaLibreria(3).size() >= 16);
    for (int tipo = 1; tipo <= 3; ++tipo) {
        const QStringList copiati = QDir(Cartelle::CartellaEsercizi(tipo)).entryList(QDir::Files, QDir::Name);
        QCOMPARE(copiati, FileDellaLibreria(tipo));
    }
}

void TestLibreria::lettere() {
    QFETCH(QString, nome);
    const QByteArray byte = LeggiFile(Cartelle::CartellaEsercizi(1) + nome);
    const std::optional<DefinizioneLetta> d = FileEs1::Leggi(byte);
    QVERIFY(d);
    QCOMPARE(FileEs1::Componi(d->Bersaglio, d->Stimoli.join(QString())).value_or(QByteArray()), byte);
    // A pair of letters: the target and the one it is confused with, both present.
    QCOMPARE(d->Bersaglio, nome.left(1));
    const QString altra = nome.mid(2, 1);
    QVERIFY(d->Stimoli.size() >= 20 && d->Stimoli.size() <= 99);
    QVERIFY(d->Stimoli.contains(d->Bersaglio) && d->Stimoli.contains(altra));
    for (const QString& s : d->Stimoli)
        QVERIFY(s == d->Bersaglio || s == altra);

    Form1 f(*amb_->stato);
    Apri(f);
    CaricaDallAlbero(f, *amb_, 1, nome);
    QCOMPARE(f.Motore().NumeroStimoli, d->Stimoli.size());
    QCOMPARE(f.Motore().NomeEsercizio, nome);
    QVERIFY(f.Command1->isVisible());
    const int premuti = CorsaConRisposteGiuste(f, *amb_);
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(premuti, d->Stimoli.count(d->Bersaglio));
    QCOMPARE(f.Motore().Individuati, premuti);
    QCOMPARE(f.Motore().Errori, 0);
    QCOMPARE(amb_->stato->EserciziEseguiti.Cella(1, 7), QStringLiteral("sì"));
}

void TestLibreria::gruppi() {
    QFETCH(QString, nome);
    const QByteArray byte = LeggiFile(Cartelle::CartellaEsercizi(2) + nome);
    const std::optional<DefinizioneLetta> d = FileEs2::Leggi(byte);
    QVERIFY(d);
    QCOMPARE(FileEs2::Componi(d->Bersaglio, d->Stimoli.join(u'\n')).value_or(QByteArray()), byte);
    const QStringList coppia = QFileInfo(nome).baseName().split(u'_');
    QCOMPARE(coppia.size(), 2);
    QCOMPARE(d->Bersaglio, coppia[0]);
    QVERIFY(d->Stimoli.size() >= 12 && d->Stimoli.size() <= 100);
    QVERIFY(d->Stimoli.contains(coppia[0]) && d->Stimoli.contains(coppia[1]));
    for (const QString& s : d->Stimoli)
        QVERIFY(coppia.contains(s));

    Form2 f(*amb_->stato);
    Apri(f);
    CaricaDallAlbero(f, *amb_, 2, nome);
    QCOMPARE(f.Motore().NumeroStimoli, d->Stimoli.size());
    const int premuti = CorsaConRisposteGiuste(f, *amb_);
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(premuti, d->Stimoli.count(d->Bersaglio));
    QCOMPARE(f.Motore().Errori, 0);
    QCOMPARE(amb_->stato->EserciziEseguiti.Cella(1, 7), QStringLiteral("sì"));
}

void TestLibreria::letture() {
    QFETCH(QString, nome);
    const QString percorso = Cartelle::CartellaEsercizi(3) + nome;
    const QByteArray byte = LeggiFile(percorso);
    // One line of Windows-1252 text ended by CR LF, groups without blanks of their own.
    QVERIFY(byte.endsWith("\r\n"));
    QCOMPARE(byte.count('\n'), 1);
    const QString riga = Lettura::LeggiPrimaRiga(percorso);
    QCOMPARE(riga.size(), byte.size() - 2);
    for (const QString& gruppo : riga.split(u'#')) {
        QVERIFY2(!gruppo.isEmpty(), qPrintable(riga));
        QVERIFY2(!gruppo.contains(QRegularExpression(QStringLiteral("\\s"))), qPrintable(gruppo));
    }

    Form3 f(*amb_->stato);
    f.show();
    QCoreApplication::processEvents();
    amb_->dialoghi->file.push_back(percorso);
    f.mnuApri->trigger();
    QCOMPARE(f.Testo.UltimoGruppo, static_cast<int>(riga.count(u'#')));
    QCOMPARE(f.Testo.NomeEsercizio, nome);
    QVERIFY(f.Command1->isVisible());
    amb_->orologio->passoPerLettura = 0.25;
    f.Command1->click();
    amb_->orologio->passoPerLettura = 0;
    // The trainer moves the highlight over every group and the reading ends after the last.
    for (int i = 0; i <= f.Testo.UltimoGruppo; ++i) {
        amb_->orologio->secondi += 1;
        QTest::keyClick(&f, Qt::Key_Space);
        QCOMPARE(f.Motore().GruppoCorrente(), i);
        QVERIFY(f.Shape1->isVisible() && f.Label2[i]->isVisible());
        QVERIFY(f.Label2[i]->geometry().bottom() <= f.Area()->height());
    }
    QVERIFY(f.Timer1->isActive());
    QTest::keyClick(&f, Qt::Key_Space);
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(amb_->stato->EserciziEseguiti.Cella(1, 7), QStringLiteral("sì"));
    QCOMPARE(amb_->stato->EserciziEseguiti.Cella(1, 1), nome);
}

void TestLibreria::lettureGraduateEDivisioneCoerente() {
    // Each text comes divided into words and, as <nome>_sill, into syllables of the same text;
    // sorted by name the texts grow longer.
    int paroleprima = 0;
    int testi = 0;
    for (const QString& nome : FileDellaLibreria(3)) {
        if (nome.endsWith(QStringLiteral("_sill.es3"))) continue;
        ++testi;
        const QString sillabe = QString(nome).replace(QStringLiteral(".es3"), QStringLiteral("_sill.es3"));
        QVERIFY2(FileDellaLibreria(3).contains(sillabe), qPrintable(sillabe));
        const QStringList parole = Lettura::LeggiPrimaRiga(Libreria() + "esercizi/es3/" + nome).split(u'#');
        const QStringList divise =
            Lettura::LeggiPrimaRiga(Libreria() + "esercizi/es3/" + sillabe).split(u'#');
        QCOMPARE(divise.join(QString()), parole.join(QString()));
        QVERIFY(divise.size() > parole.size());
        QVERIFY2(parole.size() > paroleprima, qPrintable(nome));
        paroleprima = static_cast<int>(parole.size());
    }
    QVERIFY(testi >= 8);
}

QTEST_MAIN(TestLibreria)
#include "tst_libreria.moc"
