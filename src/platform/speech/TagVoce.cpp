#include "platform/speech/TagVoce.h"

#include <algorithm>

namespace {

bool SoloCifre(const QString& s) {
    if (s.isEmpty() || s.size() > 6) return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Index just past the tag that opens at `da` (a backslash), or -1 when it is never closed.
// Quoted values such as \Map="a\b"="c"\ may hold backslashes.
qsizetype FineTag(const QString& t, qsizetype da) {
    bool virgolette = false;
    for (qsizetype i = da + 1; i < t.size(); ++i) {
        if (t[i] == u'"')
            virgolette = !virgolette;
        else if (t[i] == u'\\' && !virgolette)
            return i + 1;
    }
    return -1;
}

// An unclosed tag: its name and value run up to the next blank.
qsizetype FineTagAperto(const QString& t, qsizetype da) {
    qsizetype i = da + 1;
    while (i < t.size() && !t[i].isSpace())
        ++i;
    return i;
}

} // namespace

TestoVoce AnalizzaTag(const QString& testo) {
    TestoVoce out;
    QString parlato;
    parlato.reserve(testo.size());
    qsizetype i = 0;
    while (i < testo.size()) {
        const QChar c = testo[i];
        if (c != u'\\') {
            parlato += c;
            ++i;
            continue;
        }
        if (i + 1 < testo.size() && testo[i + 1] == u'\\') {
            // "\\" written where a tag would open is a backslash of the text.
            parlato += u'\\';
            i += 2;
            continue;
        }
        qsizetype fine = FineTag(testo, i);
        const bool chiuso = fine > 0;
        if (!chiuso) fine = FineTagAperto(testo, i);
        const QString corpo = testo.mid(i + 1, fine - i - (chiuso ? 2 : 1));
        i = fine;
        if (!chiuso) continue;
        // Rate and pitch count only before the first spoken word: they set the whole utterance.
        if (!parlato.trimmed().isEmpty()) continue;
        const qsizetype uguale = corpo.indexOf(u'=');
        if (uguale < 0) continue;
        const QString nome = corpo.left(uguale).trimmed();
        const QString valore = corpo.mid(uguale + 1).trimmed();
        if (!SoloCifre(valore)) continue;
        const int n = valore.toInt();
        if (nome.compare(QLatin1String("Spd"), Qt::CaseInsensitive) == 0)
            out.velocita = std::clamp(n, 50, 450);
        else if (nome.compare(QLatin1String("Pit"), Qt::CaseInsensitive) == 0)
            out.tono = std::clamp(n, 50, 400);
        else if (nome.compare(QLatin1String("Vol"), Qt::CaseInsensitive) == 0)
            out.volume = std::clamp(n, 0, 65535);
    }
    out.testo = parlato.simplified();
    return out;
}
