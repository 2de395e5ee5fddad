#include "report/TabellaReport.h"

#include "platform/lock/BloccoIntervallo.h"
#include "platform/text/File.h"
#include "platform/text/Testo.h"

#include <QFile>
#include <QFileInfo>
#include <limits>
#include <new>

namespace {
// Cells are found by 32-bit offsets into the text.
constexpr qint64 MassimoTesto = std::numeric_limits<std::uint32_t>::max();
} // namespace

void TabellaReport::Svuota() {
    QByteArray().swap(testo_);
    std::vector<std::uint32_t>(1, 0).swap(inizi_);
    lineaAperta_ = dopoCr_ = tagliato_ = false;
}

TabellaReport::Esito TabellaReport::Leggi(const QString& percorso) {
    Svuota();
    if (percorso.isEmpty()) return Esito::Mancante;
    QFile file(File::TrovaSenzaCaso(percorso));
    if (!QFileInfo(file.fileName()).isFile()) return Esito::Mancante;
    if (!file.open(QIODevice::ReadOnly)) return Esito::Illeggibile;
    if (file.size() > MassimoTesto) return Esito::TroppoGrande;
    // Read while no append is under way, as the report's own reader does: another computer's
    // half-written record is never shown; a lock never freed costs a short wait only.
    BloccoIntervallo blocco(file);
    blocco.Prendi(std::chrono::milliseconds(2000), false);
    try {
        // The text is at most the file's size: one allocation, never grown by doubling.
        testo_.reserve(file.size());
        constexpr qint64 Blocco = 1 << 20;
        QByteArray blocco;
        for (;;) {
            blocco = file.read(Blocco);
            if (blocco.isEmpty()) break;
            Aggiungi(blocco);
            // A file that grows while it is read is read up to the size the offsets can hold.
            if (testo_.size() + Blocco > MassimoTesto) break;
        }
        if (file.error() != QFileDevice::NoError) {
            Svuota();
            return Esito::Illeggibile;
        }
        Concludi();
    } catch (const std::bad_alloc&) {
        Svuota();
        return Esito::TroppoGrande;
    }
    return Esito::Letto;
}

void TabellaReport::LeggiByte(QByteArrayView contenuto) {
    Svuota();
    testo_.reserve(contenuto.size());
    Aggiungi(contenuto);
    Concludi();
}

void TabellaReport::Aggiungi(QByteArrayView blocco) {
    const char* p = blocco.data();
    const char* const fine = p + blocco.size();
    if (dopoCr_ && p < fine && *p == '\n') ++p;
    dopoCr_ = false;
    while (p < fine) {
        const char* q = p;
        while (q < fine && *q != '\r' && *q != '\n')
            ++q;
        if (q > p) {
            testo_.append(p, q - p);
            lineaAperta_ = true;
        }
        if (q == fine) break;
        ChiudiCella();
        if (*q == '\r') {
            if (q + 1 == fine)
                dopoCr_ = true;
            else if (q[1] == '\n')
                ++q;
        }
        p = q + 1;
    }
}

void TabellaReport::ChiudiCella() {
    inizi_.push_back(static_cast<std::uint32_t>(testo_.size()));
    lineaAperta_ = false;
}

void TabellaReport::Concludi() {
    // A last line without its end is a cell too.
    if (lineaAperta_) ChiudiCella();
    tagliato_ = (inizi_.size() - 1) % ColonneAttivita != 0;
    while ((inizi_.size() - 1) % ColonneAttivita != 0)
        inizi_.push_back(static_cast<std::uint32_t>(testo_.size()));
    inizi_.shrink_to_fit();
}

QString TabellaReport::Cella(int r, int colonna) const {
    if (r < 0 || r >= Record() || colonna < 0 || colonna >= ColonneAttivita) return {};
    const std::size_t j = static_cast<std::size_t>(r) * ColonneAttivita + colonna;
    const std::uint32_t a = inizi_[j], b = inizi_[j + 1];
    return Testo::DaWindows1252(QByteArray::fromRawData(testo_.constData() + a, b - a));
}
