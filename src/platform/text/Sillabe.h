#pragma once
// Dividing a reading text for the teacher: into words, or into syllables by the Italian
// hyphenation patterns of a hyphenation dictionary (Debian's hyphen-it: its encoding on the
// first line, then one pattern a line, digits between the letters). Every break the patterns
// allow is taken, a single letter at either end of a word included, as a syllable division
// asks; a word is never divided inside a run of non-letters.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace Lettura {

class Sillabatore {
public:
    // Reads the patterns of a dictionary; false (and no patterns) when it cannot be read.
    bool Carica(const QString& percorso);
    bool Pronto() const { return !pattern_.isEmpty(); }

    // The syllables of one word, in order; together they give the word back unchanged.
    QStringList Sillabe(const QString& parola) const;

    // The Italian dictionary: beside the program (cartellaProgramma + "sillabe/"), else the
    // system's (/usr/share/hyphen). Loaded once; Pronto() is false when neither is there.
    static const Sillabatore& Italiano(const QString& cartellaProgramma);

private:
    // Positions (0 = before the first letter) where the word of dotted letters may break.
    std::vector<int> Divisioni(const QString& lettere) const;

    QHash<QString, std::vector<quint8>> pattern_;
    int lunghezzaMassima_ = 0;
};

// The words of testo (split at blanks, line breaks and any "#" already there) joined by "#".
QString DividiInParole(const QString& testo);
// The syllables of every word of testo joined by "#".
QString DividiInSillabe(const QString& testo, const Sillabatore& sillabatore);

} // namespace Lettura
