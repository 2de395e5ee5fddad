/*
 * Counts syllables and words in the groups a pupil read. Completa takes the groups of a reading,
 * passes their texts to Conta and writes the counts back by position; Conta first asks
 * DivisoInSillabe which of two ways of counting suits the whole text. The dictionary must be
 * loaded, or nothing is counted.
 */
#include "records/Fluidita.h"

#include "platform/text/Sillabe.h"

#include <QRegularExpression>
#include <algorithm>

namespace Fluidita {

namespace {

QStringList Parole(const QString& gruppo) {
    static const QRegularExpression blanchi(QStringLiteral("\\s+"));
    QStringList parole;
    // A word holds at least one letter: a dash or quotes standing alone are no word.
    for (const QString& p : gruppo.split(blanchi, Qt::SkipEmptyParts))
        if (std::any_of(p.begin(), p.end(), [](QChar c) { return c.isLetter(); })) parole << p;
    return parole;
}

int SillabeDi(const QString& gruppo, const Lettura::Sillabatore& sillabatore) {
    int n = 0;
    for (const QString& parola : Parole(gruppo))
        for (const QString& s : sillabatore.Sillabe(parola))
            if (std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); })) ++n;
    return n;
}

bool HaLettere(const QString& gruppo) {
    return std::any_of(gruppo.begin(), gruppo.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

// One group with an inner blank or a second syllable makes the whole text undivided; blanks at the
// ends are trimmed first. An empty list counts as divided.
bool DivisoInSillabe(const QStringList& gruppi, const Lettura::Sillabatore& sillabatore) {
    if (!sillabatore.Pronto()) return false;
    for (const QString& g : gruppi) {
        const QString t = g.trimmed();
        if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); })) return false;
        if (SillabeDi(t, sillabatore) > 1) return false;
    }
    return true;
}

std::vector<ConteggioGruppo> Conta(const QStringList& gruppi, const Lettura::Sillabatore& sillabatore) {
    std::vector<ConteggioGruppo> conti;
    if (!sillabatore.Pronto()) return conti;
    const bool sillabe = DivisoInSillabe(gruppi, sillabatore);
    conti.reserve(gruppi.size());
    for (const QString& g : gruppi) {
        ConteggioGruppo c;
        if (sillabe) {
            // A group of punctuation alone counts 0. parole stays empty, which is not the same as
            // 0 words.
            c.sillabe = HaLettere(g) ? 1 : 0;
        } else {
            c.sillabe = SillabeDi(g, sillabatore);
            c.parole = static_cast<int>(Parole(g).size());
        }
        conti.push_back(c);
    }
    return conti;
}

void Completa(std::vector<Prova>& gruppiLetti, const Lettura::Sillabatore* sillabatore) {
    if (!sillabatore || gruppiLetti.empty()) return;
    // One group with a count is enough to leave the whole reading alone, so counts from the log
    // are not mixed with new ones.
    if (std::any_of(gruppiLetti.begin(), gruppiLetti.end(),
                    [](const Prova& p) { return p.sillabe.has_value(); }))
        return;
    QStringList gruppi;
    for (const Prova& p : gruppiLetti)
        gruppi << p.stimolo;
    const std::vector<ConteggioGruppo> conti = Conta(gruppi, *sillabatore);
    // Bounded by conti, not by the groups: it is empty when the dictionary is not loaded, and then
    // nothing is written.
    for (size_t i = 0; i < conti.size(); ++i) {
        gruppiLetti[i].sillabe = conti[i].sillabe;
        gruppiLetti[i].parole = conti[i].parole;
    }
}

} // namespace Fluidita
