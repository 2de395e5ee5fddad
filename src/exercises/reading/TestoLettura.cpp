/*
 * Loads, splits and saves reading texts. Loading decodes a file's first line, which can be checked
 * with TroppiGruppi and then split into groups; saving checks the name, the existing files and the
 * encoding before it writes anything. Each outcome of a save has a message for the user.
 */
#include "exercises/reading/TestoLettura.h"

#include "core/Cartelle.h"
#include "exercises/FileEsercizio.h"
#include "platform/text/File.h"
#include "platform/text/Testo.h"

#include <QFile>
#include <QFileInfo>

namespace Lettura {

// Replaces any earlier groups but leaves NomeEsercizio alone. "ca#sa" gives "ca" and "sa" with
// UltimoGruppo 1, always one less than the number of groups.
void DividiInGruppi(const QString& riga, TestoLettura& testo) {
    testo.Gruppi.assign(1, QString());
    testo.UltimoGruppo = 0;
    for (QChar c : riga) {
        if (c == u'#') {
            ++testo.UltimoGruppo;
            testo.Gruppi.emplace_back();
        } else {
            testo.Gruppi.back().append(c);
        }
    }
}

QString LeggiPrimaRiga(const QString& percorso, bool* troppoLungo) {
    QByteArray riga;
    const FileEsercizio::EsitoLettura esito =
        FileEsercizio::LeggiPrimaRiga(percorso, FileEsercizio::MassimoByteTesto, riga);
    if (troppoLungo) *troppoLungo = esito == FileEsercizio::EsitoLettura::TroppoGrande;
    return Testo::DaWindows1252(riga);
}

bool TroppiGruppi(const QString& riga) {
    // A line has one group more than its dividers, so reaching the maximum in dividers already
    // exceeds it in groups.
    return riga.count(u'#') >= FileEsercizio::MassimoGruppi;
}

QString PercorsoTesto(const QString& nome) {
    return Cartelle::CartellaEsercizi(3) + nome + QStringLiteral(".es3");
}

EsitoSalvataggio SalvaTesto(const QString& nome, const QString& testo) {
    if (nome.isEmpty()) return EsitoSalvataggio::NomeMancante;
    // A typed name never leads outside the folder of reading texts.
    if (!File::NomeFileSicuro(nome)) return EsitoSalvataggio::Problemi;
    const QString percorso = PercorsoTesto(nome);
    // Any entry counts, hidden files and folders included: nothing is ever replaced.
    if (QFileInfo::exists(File::TrovaSenzaCaso(percorso))) return EsitoSalvataggio::Esistente;
    QString contenuto = testo;
    // Expects bare "\n" breaks; a "\r\n" already in the text would become "\r\r\n".
    contenuto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    bool ok = true;
    const QByteArray byte = Testo::ComponiRighe({contenuto}, &ok);
    // Encoding is finished before the file is touched, so a text that can't be encoded leaves no
    // file behind.
    if (!ok) return EsitoSalvataggio::Problemi;
    if (!File::ScriviIntero(percorso, byte)) return EsitoSalvataggio::Problemi;
    return EsitoSalvataggio::Salvato;
}

QString MessaggioSalvataggio(EsitoSalvataggio esito) {
    switch (esito) {
    case EsitoSalvataggio::NomeMancante:
        return QStringLiteral("Indica con quale nome salvare il file");
    case EsitoSalvataggio::Esistente:
        return QString::fromUtf8("Un file con questo nome esiste già");
    case EsitoSalvataggio::Problemi:
        return QStringLiteral("Problemi nel salvataggio del file.");
    case EsitoSalvataggio::Salvato:
        // Leaving the switch means success, so a new outcome needs its own case.
        break;
    }
    return QStringLiteral("File salvato correttamente.");
}

} // namespace Lettura
