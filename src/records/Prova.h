#pragma once
// One answer of a run, as the per-answer log beside the report keeps it: each stimulus shown by
// a letter or group run, each group read in a reading run.

#include <QString>
#include <optional>
#include <vector>

enum class EsitoProva {
    Nessuno,        // not scored: removed by another key, by "Interrompi", or the last target left
    Colpito,        // space on a target
    Mancato,        // a target left unanswered, counted as an error
    FalsoAllarme,   // space on a stimulus that is not the target
    CorrettoRifiuto // a stimulus that is not the target, left alone
};

struct Prova {
    QString stimolo; // as it was shown
    bool bersaglio = false;
    bool risposta = false; // the space bar was pressed on it (reading: the group was read)
    EsitoProva esito = EsitoProva::Nessuno;
    // Letters and groups: from the stimulus's onset to the press; reading: how long the group
    // stayed highlighted. Milliseconds on the monotonic clock.
    std::optional<double> tempoMs;
    // Onset of the stimulus on the monotonic clock, in seconds (not written to the log).
    double comparsa = 0;
    // Reading: the syllables and words of the group (words are not known in a text divided
    // into syllables; neither is known without the hyphenation dictionary).
    std::optional<int> sillabe = {};
    std::optional<int> parole = {};
};

// The log's names of the exercise kinds.
inline const QString TipoLettere = QStringLiteral("lettere");
inline const QString TipoGruppi = QStringLiteral("gruppi");
inline const QString TipoLettura = QStringLiteral("lettura");

// The answers of one run.
struct ProveCorsa {
    QString tipo; // TipoLettere, TipoGruppi, TipoLettura; empty while nothing is recorded
    std::vector<Prova> prove;
};
