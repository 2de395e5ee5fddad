#pragma once
// The activity table: one row per exercise run of the current visit to an exercise screen
// (or per record of the report being viewed). Row 0 holds no record; records occupy rows
// 1 to NumeroEsercizi. Every cell is a string. The table grows as needed, so no run of a
// visit is ever dropped.

#include "records/Prova.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int ColonneAttivita = 8;
using RigaAttivita = std::array<QString, ColonneAttivita>;

struct TabellaAttivita {
    TabellaAttivita() : righe(101) {}

    // Rows 0 .. at least 100, as the table of the original design; grows past 100.
    std::vector<RigaAttivita> righe;
    // A plain int: a report being viewed may hold far more than 32767 records.
    int NumeroEsercizi = 0;
    // The answers of each run, by row, for the per-answer log.
    std::vector<ProveCorsa> prove;

    // The answers of row r; created on demand.
    ProveCorsa& Prove(int r) {
        if (r >= static_cast<int>(prove.size())) prove.resize(r + 1);
        return prove[r];
    }
    const ProveCorsa* ProveDi(int r) const {
        return r >= 0 && r < static_cast<int>(prove.size()) ? &prove[r] : nullptr;
    }

    // Cell (r, c); the row is created on demand.
    QString& operator()(int r, int c) {
        if (r >= static_cast<int>(righe.size())) righe.resize(r + 1);
        return righe[r][c];
    }
    QString Cella(int r, int c) const { return r < static_cast<int>(righe.size()) ? righe[r][c] : QString(); }

    // Empties every cell of rows 0 .. NumeroEsercizi; NumeroEsercizi is left as it is.
    void AzzeraEserciziEseguiti() {
        for (int r = 0; r <= NumeroEsercizi && r < static_cast<int>(righe.size()); ++r)
            for (QString& cella : righe[r])
                cella.clear();
        prove.clear();
    }

    // Starts a record: NumeroEsercizi + 1, then columns 0 to 4 and 7 ("no") of the new row.
    // Returns the new row's index.
    int NuovaRiga(const QString& data, const QString& esercizio, const QString& velocita, const QString& font,
                  const QString& stimoli) {
        ++NumeroEsercizi;
        const int r = NumeroEsercizi;
        (*this)(r, 0) = data;
        (*this)(r, 1) = esercizio;
        (*this)(r, 2) = velocita;
        (*this)(r, 3) = font;
        (*this)(r, 4) = stimoli;
        (*this)(r, 7) = QStringLiteral("no");
        Prove(r) = ProveCorsa();
        return r;
    }
};
