/*
 * Supplies what sets the group exercise apart and hands it to the shared recognition screen, which
 * holds the controls and handlers. Variante fills one record with texts, limits and two file
 * functions. The constructor passes that record to the base class, then sets the object name and
 * window title.
 */
#include "exercises/groups/Form2.h"

#include "exercises/FileEsercizio.h"
#include "exercises/groups/FileEs2.h"

#include <QLocale>

// Static because the constructor needs the record before the base object exists; it is built on
// the first call and shared by later ones.
const VarianteRiconoscimento& Form2::Variante() {
    static const VarianteRiconoscimento v = [] {
        VarianteRiconoscimento v;
        v.tipo = 2;
        v.etichettaTotale = QStringLiteral("Gruppi nell'esercizio = ");
        v.etichettaIndividuati = QStringLiteral("       Gruppi individuati = ");
        v.istruzione = QStringLiteral("Premi spazio tutte le volte che vedi apparire il gruppo '");
        v.detto = QStringLiteral("Premi spazio tutte le volte che vedi apparire il gruppo ");
        v.conIniziale = false;
        v.lunghezzaBersaglio = 5;
        v.label3 = QStringLiteral("Inserisci il gruppo da riconoscere");
        v.label4 = QStringLiteral("Inserisci il secondo gruppo");
        v.label5 = QStringLiteral("Numero gruppi da generare");
        v.label6 = QStringLiteral("Inserisci il gruppo da riconoscere");
        v.label7 = QStringLiteral("Inserisci i gruppi di lettere inserendo un invio tra l'uno e l'altro");
        v.mancanoElementi = QStringLiteral("Devi indicarmi quali gruppi utilizzare");
        v.componi = &FileEs2::Componi;
        v.leggi = &FileEs2::Leggi;
        // This limit alone does not bound the count: one-letter groups on CR LF lines take 3
        // bytes, so 1,048,576 bytes could hold about 349,000 of them. The message below names both
        // limits.
        v.massimoByte = FileEsercizio::MassimoByteGruppi;
        v.troppoGrande = QStringLiteral("Questo esercizio è troppo lungo: un esercizio di gruppi può "
                                        "presentare al massimo %1 gruppi, in un file di al massimo 1 MB.")
                             .arg(QLocale(QLocale::Italian).toString(FileEsercizio::MassimoStimoli));
        return v;
    }();
    return v;
}

Form2::Form2(StatoApplicazione& stato) : SchermoRiconoscimento(stato, Variante()) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("inversioni"));
}
