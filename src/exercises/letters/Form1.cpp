/*
 * Sets up letter recognition by configuration alone, overriding no handler. The record from
 * Variante carries the wording, the one-character target and the FileEs1 functions that write and
 * read the file; the constructor gives it to the base screen before naming the window.
 */
#include "exercises/letters/Form1.h"

#include "exercises/FileEsercizio.h"
#include "exercises/letters/FileEs1.h"

#include <QLocale>

const VarianteRiconoscimento& Form1::Variante() {
    static const VarianteRiconoscimento v = [] {
        VarianteRiconoscimento v;
        v.tipo = 1;
        v.etichettaTotale = QStringLiteral("Lettere nell'esercizio = ");
        v.etichettaIndividuati = QStringLiteral("       Lettere individuate = ");
        // Ends on an open quote: the target and the closing quote are left to the code that uses
        // the text.
        v.istruzione = QStringLiteral("Premi spazio tutte le volte che vedi apparire una '");
        v.detto = QStringLiteral("Premi spazio tutte le volte che vedi apparire l'iniziale della parola ");
        v.conIniziale = true;
        v.dettoSenzaParola = QStringLiteral("Premi spazio tutte le volte che vedi apparire la lettera ");
        v.lunghezzaBersaglio = 1;
        v.label3 = QStringLiteral("Inserisci la lettera da riconoscere");
        v.label4 = QStringLiteral("Inserisci la seconda lettera");
        v.label5 = QStringLiteral("Numero lettere da generare");
        v.label6 = QStringLiteral("Inserisci la lettera da riconoscere");
        v.label7 = QStringLiteral("Inserisci la stringa");
        v.mancanoElementi = QStringLiteral("Devi indicarmi quali lettere utilizzare");
        v.componi = &FileEs1::Componi;
        v.leggi = &FileEs1::Leggi;
        v.soloPrimaRiga = true;
        // The sum is 10,003 bytes; as each stimulus takes exactly one, this byte limit is also the
        // limit on stimuli.
        v.massimoByte = 3 + FileEsercizio::MassimoStimoli; // "[", target, "]", one byte a stimulus
        // %1 becomes 10.000, with the Italian thousands separator.
        v.troppoGrande = QStringLiteral("Questo esercizio è troppo lungo: un esercizio di lettere può "
                                        "presentare al massimo %1 lettere.")
                             .arg(QLocale(QLocale::Italian).toString(FileEsercizio::MassimoStimoli));
        return v;
    }();
    return v;
}

Form1::Form1(StatoApplicazione& stato) : SchermoRiconoscimento(stato, Variante()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("sostituzioni di lettere simili"));
}
