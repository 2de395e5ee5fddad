/*
 * Converts between Windows-1252 bytes and text, splits and joins lines, and reads comma-separated
 * fields in sequence. The conversions go through CodePagina, and the line functions build on them,
 * splitting the raw bytes before decoding. LettoreCampi holds its own text and a position that
 * only moves forward, so one reader makes one pass.
 */
#include "platform/text/Testo.h"

#include "platform/text/CodePagina.h"

namespace Testo {

QString DaWindows1252(const QByteArray& bytes) {
    return CodePagina::Da1252(bytes);
}

QByteArray AWindows1252(const QString& text, bool* ok) {
    return CodePagina::A1252(text, ok);
}

bool RappresentabileWindows1252(const QString& text) {
    bool ok = false;
    AWindows1252(text, &ok);
    return ok;
}

QList<QByteArray> RigheDiByte(const QByteArray& bytes) {
    QList<QByteArray> righe;
    qsizetype inizio = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        righe.append(bytes.mid(inizio, i - inizio));
        // For "a\r\nb" the CR at 1 closes "a", the LF at 2 is skipped and the next line starts at
        // 3; without the skip an empty line would appear between them.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        inizio = i + 1;
    }
    if (inizio < n) righe.append(bytes.mid(inizio));
    return righe;
}

QStringList Righe(const QByteArray& bytes) {
    QStringList out;
    for (const QByteArray& r : RigheDiByte(bytes))
        out.append(DaWindows1252(r));
    return out;
}

QByteArray ComponiRighe(const QStringList& righe, bool* ok) {
    bool tutto = true;
    QByteArray out;
    for (const QString& r : righe) {
        bool riga = true;
        out += AWindows1252(r, &riga);
        out += "\r\n";
        // One failing line makes the whole result false, yet the lines after it are still encoded
        // and returned.
        tutto = tutto && riga;
    }
    if (ok) *ok = tutto;
    return out;
}

LettoreCampi::LettoreCampi(const QString& testo) : testo_(testo) {}

bool LettoreCampi::Finito() const {
    return pos_ >= testo_.size();
}

bool LettoreCampi::Prossimo(QString& campo) {
    campo.clear();
    const qsizetype n = testo_.size();
    if (pos_ >= n) return false;
    auto fineRiga = [&](qsizetype i) { return testo_[i] == u'\r' || testo_[i] == u'\n'; };
    auto consumaFineRiga = [&]() {
        if (pos_ < n && testo_[pos_] == u'\r') ++pos_;
        if (pos_ < n && testo_[pos_] == u'\n') ++pos_;
    };
    while (pos_ < n && (testo_[pos_] == u' ' || testo_[pos_] == u'\t'))
        ++pos_;
    if (pos_ < n && testo_[pos_] == u'"') {
        // A quoted field may hold commas and line ends, and without a closing quote it takes the
        // rest of the text. A doubled quote is no escape: the next quote met closes the field.
        const qsizetype chiusura = testo_.indexOf(u'"', pos_ + 1);
        const qsizetype fine = chiusura < 0 ? n : chiusura;
        campo = testo_.mid(pos_ + 1, fine - pos_ - 1);
        pos_ = chiusura < 0 ? n : chiusura + 1;
        // Anything between the closing quote and the separator is dropped.
        while (pos_ < n && testo_[pos_] != u',' && !fineRiga(pos_))
            ++pos_;
        if (pos_ < n && testo_[pos_] == u',')
            ++pos_;
        else
            consumaFineRiga();
        return true;
    }
    // "1,,2" gives "1", an empty field and "2"; "1," gives one field, because the position is then
    // at the end.
    const qsizetype inizio = pos_;
    while (pos_ < n && testo_[pos_] != u',' && !fineRiga(pos_))
        ++pos_;
    campo = testo_.mid(inizio, pos_ - inizio);
    if (pos_ < n && testo_[pos_] == u',')
        ++pos_;
    else
        consumaFineRiga();
    return true;
}

} // namespace Testo
