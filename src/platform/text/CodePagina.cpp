/*
 * Converts between bytes of one code page and Unicode text. A single 32-entry table serves both
 * directions of Windows-1252: decoding indexes it by byte, encoding searches it by character. The
 * decoder class settles its page at construction, where an unusable number becomes 1252, and
 * decoding then goes through either the table or the system's converter, held behind Sistema where
 * one is needed.
 */
#include "platform/text/CodePagina.h"

#include <array>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#endif

namespace CodePagina {

namespace {
// Windows-1252 from 80 to 9F; every other byte is the Unicode character of the same number.
constexpr std::array<char16_t, 32> Da80A9F = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Leaves b untouched on failure, which is how A1252 keeps its '?'. U+20AC is found at i = 0 and
// gives byte 80; U+2122 is found at i = 25 and gives 99. U+0080 is in neither range nor table, so
// it fails.
bool Byte1252(char16_t u, char& b) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        b = char(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (Da80A9F[i] == u) {
            b = char(0x80 + i);
            return true;
        }
    }
    return false;
}

#ifndef Q_OS_WIN
QByteArray NomeQt(int codePagina) {
    switch (codePagina) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    // The Mac code pages of RTF documents written on a Mac (\ansicpg100xx, \fcharset77-89).
    case 10001:
        return "Shift_JIS";
    case 10002:
        return "Big5";
    case 10003:
        return "EUC-KR";
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10008:
        return "GB2312";
    case 10029:
        return "x-mac-centraleurroman";
    case 10081:
        return "x-mac-turkish";
    case 65001:
        return "UTF-8";
    default:
        return "windows-" + QByteArray::number(codePagina);
    }
}
#endif
} // namespace

QString Da1252(const QByteArray& byte) {
    QString out(byte.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < byte.size(); ++i) {
        const auto b = static_cast<unsigned char>(byte[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? Da80A9F[b - 0x80] : char16_t(b);
    }
    return out;
}

QByteArray A1252(const QString& testo, bool* ok) {
    QByteArray out(testo.size(), Qt::Uninitialized);
    bool tutto = true;
    qsizetype n = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        // A character beyond the 16-bit plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) ++i;
        char b = '?';
        if (!Byte1252(c.unicode(), b)) tutto = false;
        out[n++] = b;
    }
    // A surrogate pair takes two units of testo but one byte of out, so n can end below the size
    // reserved.
    out.truncate(n);
    if (ok) *ok = tutto;
    return out;
}

#ifdef Q_OS_WIN
struct Decodificatore::Sistema {};

Decodificatore::Decodificatore(int codePagina) : usata_(codePagina) {
    // Zero is refused because Windows reads it as the system's default ANSI page, not as a page
    // number.
    if (codePagina <= 0 || codePagina > 65535 || !IsValidCodePage(UINT(codePagina))) usata_ = 1252;
}

QString Decodificatore::Decodifica(const QByteArray& byte) {
    if (usata_ == 1252 || byte.isEmpty()) return Da1252(byte);
    // The first call only measures; with an explicit byte count no terminating null is added, so n
    // is the exact string length.
    const int n = MultiByteToWideChar(UINT(usata_), 0, byte.constData(), int(byte.size()), nullptr, 0);
    if (n <= 0) return Da1252(byte);
    QString out(n, Qt::Uninitialized);
    MultiByteToWideChar(UINT(usata_), 0, byte.constData(), int(byte.size()),
                        reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}
#else
struct Decodificatore::Sistema {
    QStringDecoder qt;
};

Decodificatore::Decodificatore(int codePagina) : usata_(codePagina) {
    if (codePagina == 1252) return;
    QStringDecoder qt(NomeQt(codePagina).constData());
    if (qt.isValid())
        sistema_ = std::make_unique<Sistema>(Sistema{std::move(qt)});
    else
        usata_ = 1252;
}

// A null sistema_ stands for page 1252, asked for or fallen back to. The Qt decoder keeps its
// state between calls, so a multi-byte character cut at the end of one call is completed by the
// next.
QString Decodificatore::Decodifica(const QByteArray& byte) {
    if (!sistema_) return Da1252(byte);
    return sistema_->qt.decode(byte);
}
#endif

// Defined here, where Sistema is complete, because unique_ptr has to be able to delete it.
Decodificatore::~Decodificatore() = default;
Decodificatore::Decodificatore(Decodificatore&&) noexcept = default;
Decodificatore& Decodificatore::operator=(Decodificatore&&) noexcept = default;

} // namespace CodePagina
