/*
 * Splits text into words or syllables and joins the pieces with '#'. Carica turns dictionary
 * patterns into keys of letters, with a list of weights for the gaps around them. Divisioni lays
 * the patterns over a run of letters, keeps the highest weight at each gap and breaks where it is
 * odd; Sillabe maps those breaks back onto the word with its punctuation. Without loaded patterns
 * the words come out whole.
 */
#include "platform/text/Sillabe.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace Lettura {

namespace {

// An apostrophe counts as a letter, so "l'amico" is looked up as one run.
bool Lettera(QChar c) {
    return c.isLetter() || c == u'\'' || c == u'\u2019';
}

QStringList Parole(const QString& testo) {
    static const QRegularExpression separatori(QStringLiteral("[\\s#]+"));
    return testo.split(separatori, Qt::SkipEmptyParts);
}

} // namespace

bool Sillabatore::Carica(const QString& percorso) {
    pattern_.clear();
    lunghezzaMassima_ = 0;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray contenuto = file.readAll();
    const qsizetype fine = contenuto.indexOf('\n');
    // With no line end fine is -1: the encoding is then taken as UTF-8, and mid(0) below decodes
    // the file from its start.
    const QByteArray codifica = contenuto.left(fine < 0 ? 0 : fine).trimmed();
    QStringDecoder decodifica(codifica.isEmpty() ? "UTF-8" : codifica.constData());
    if (!decodifica.isValid()) decodifica = QStringDecoder(QStringDecoder::Utf8);
    const QString testo = decodifica(contenuto.mid(fine + 1));
    for (const QString& grezza : testo.split(u'\n')) {
        const QString riga = grezza.trimmed();
        // Comments, keywords (LEFTHYPHENMIN, NEXTLEVEL...) and non-standard breaks are not patterns.
        if (riga.isEmpty() || riga.startsWith(u'%') || riga.contains(u'/') || riga.contains(u' ') ||
            (riga.at(0).isUpper() && riga.at(0).isLetter()))
            continue;
        QString lettere;
        // Holds one weight more than there are letters: "a1b" gives the key "ab" and the weights
        // 0, 1, 0. A digit sets the gap before the next letter.
        std::vector<quint8> valori(1, 0);
        for (QChar c : riga) {
            if (c.isDigit())
                valori.back() = static_cast<quint8>(c.digitValue());
            else {
                lettere += c;
                valori.push_back(0);
            }
        }
        if (lettere.isEmpty()) continue;
        lunghezzaMassima_ = std::max(lunghezzaMassima_, static_cast<int>(lettere.size()));
        pattern_.insert(lettere, std::move(valori));
    }
    return Pronto();
}

std::vector<int> Sillabatore::Divisioni(const QString& lettere) const {
    const QString s = u'.' + lettere.toLower() + u'.';
    const int n = static_cast<int>(s.size());
    std::vector<quint8> valori(static_cast<size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
        for (int l = 1; l <= lunghezzaMassima_ && i + l <= n; ++l) {
            const auto trovato = pattern_.constFind(s.mid(i, l));
            if (trovato == pattern_.cend()) continue;
            const std::vector<quint8>& p = *trovato;
            for (size_t k = 0; k < p.size(); ++k)
                valori[i + k] = std::max(valori[i + k], p[k]);
        }
    }
    // A break before letter j of the word is the value before character j + 1 of s.
    std::vector<int> divisioni;
    for (int j = 1; j < static_cast<int>(lettere.size()); ++j) {
        // With the pattern a1b, the word "ab" becomes ".ab."; the match at i = 1 puts 1 in
        // valori[2], so j = 1 is a break. A 2 from another pattern at that gap would win and
        // forbid it.
        if (valori[static_cast<size_t>(j) + 1] % 2) divisioni.push_back(j);
    }
    return divisioni;
}

QStringList Sillabatore::Sillabe(const QString& parola) const {
    // Breaks come only from runs of letters; anything else stays with the syllable before it
    // (or, at the start, with the first one).
    std::vector<int> tagli;
    for (int i = 0; i < parola.size();) {
        if (!Lettera(parola.at(i))) {
            ++i;
            continue;
        }
        int fine = i;
        while (fine < parola.size() && Lettera(parola.at(fine)))
            ++fine;
        // Divisioni counts from the start of the run, hence i + d. For "(ab)" with a break at 1 in
        // "ab", the cut is 2 and the pieces are "(a" and "b)".
        for (int d : Divisioni(parola.mid(i, fine - i)))
            tagli.push_back(i + d);
        i = fine;
    }
    QStringList sillabe;
    int inizio = 0;
    for (int t : tagli) {
        sillabe.append(parola.mid(inizio, t - inizio));
        inizio = t;
    }
    sillabe.append(parola.mid(inizio));
    return sillabe;
}

const Sillabatore& Sillabatore::Italiano(const QString& cartellaProgramma) {
    // Built on the first call; the folder given in later calls has no effect. It needs its final
    // separator, as the rest of the path is simply appended.
    static const Sillabatore italiano = [&cartellaProgramma] {
        Sillabatore s;
        for (const QString& percorso : {cartellaProgramma + QStringLiteral("sillabe/hyph_it_IT.dic"),
                                        QStringLiteral("/usr/share/hyphen/hyph_it_IT.dic")}) {
            if (s.Carica(percorso)) break;
        }
        return s;
    }();
    return italiano;
}

QString DividiInParole(const QString& testo) {
    return Parole(testo).join(u'#');
}

QString DividiInSillabe(const QString& testo, const Sillabatore& sillabatore) {
    QStringList sillabe;
    for (const QString& parola : Parole(testo))
        sillabe += sillabatore.Sillabe(parola);
    return sillabe.join(u'#');
}

} // namespace Lettura
