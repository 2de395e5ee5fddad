#pragma once
// The records of a report file as the viewer holds them, apart from any widget: the bytes of
// every cell (Windows-1252, as in the file) one after the other in one buffer, and where each
// cell begins. A record costs its text and four bytes a cell, so a report of a million records
// stays near the size of its file. The reading rule is the report file's: a line ends at
// CR LF, a lone CR or a lone LF; eight lines make a record; a last record with fewer lines has
// its missing cells empty.

#include "records/Attivita.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

class TabellaReport {
public:
    enum class Esito { Letto, Mancante, Illeggibile, TroppoGrande };

    // Reads the report at percorso (found without regard to letter case) block by block. A
    // failure leaves the table empty; TroppoGrande also when memory runs out.
    Esito Leggi(const QString& percorso);
    // The same over a report's bytes.
    void LeggiByte(QByteArrayView contenuto);
    void Svuota();

    int Record() const { return static_cast<int>((inizi_.size() - 1) / ColonneAttivita); }
    // Cell colonna (0 .. 7) of record r (0 = the oldest).
    QString Cella(int r, int colonna) const;
    // The file ended inside its last record (a save cut short).
    bool UltimoTagliato() const { return tagliato_; }
    // Bytes held, for the measures.
    std::size_t Memoria() const { return testo_.capacity() + inizi_.capacity() * sizeof(std::uint32_t); }

private:
    void Aggiungi(QByteArrayView blocco);
    void ChiudiCella();
    void Concludi();
    QByteArray testo_;
    std::vector<std::uint32_t> inizi_{0}; // cell j spans inizi_[j] .. inizi_[j + 1]
    bool lineaAperta_ = false;            // bytes read since the last line's end
    bool dopoCr_ = false;                 // a block ended with CR: a LF next ends nothing
    bool tagliato_ = false;
};
