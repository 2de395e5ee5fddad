#pragma once
// Windows code pages, decoded alike on every system. Windows-1252, the code page of every file
// the program writes, goes through a table of our own, so it needs neither ICU nor the system;
// the other pages an RTF document may name go through the system's own converter (the code-page
// API on Windows, Qt's converters elsewhere).

#include <QByteArray>
#include <QString>
#include <memory>

namespace CodePagina {

// Windows-1252 to text. The five bytes Windows leaves undefined (81, 8D, 8F, 90, 9D) become the
// control characters of the same number, as the system's own conversion does.
QString Da1252(const QByteArray& byte);
// Text to Windows-1252; a character the page cannot hold becomes '?' and clears *ok.
QByteArray A1252(const QString& testo, bool* ok = nullptr);

// Decodes the bytes of one code page (a Windows code-page number, as RTF documents name them);
// a page the system does not know is read as Windows-1252.
class Decodificatore {
public:
    explicit Decodificatore(int codePagina);
    ~Decodificatore();
    Decodificatore(Decodificatore&&) noexcept;
    Decodificatore& operator=(Decodificatore&&) noexcept;
    QString Decodifica(const QByteArray& byte);
    // The page actually used: 1252 when the one asked for is unknown.
    int CodePaginaUsata() const { return usata_; }

private:
    struct Sistema;
    int usata_;
    std::unique_ptr<Sistema> sistema_;
};

} // namespace CodePagina
