#include "exercises/reading/TestoLettura.h"

#include "core/Cartelle.h"
#include "platform/text/File.h"
#include "platform/text/Testo.h"

#include <QFile>
#include <QFileInfo>

namespace Lettura {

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

QString LeggiPrimaRiga(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray riga;
    constexpr qint64 Blocco = 64 * 1024;
    for (;;) {
        const QByteArray blocco = file.read(Blocco);
        if (blocco.isEmpty()) break;
        qsizetype fine = -1;
        for (qsizetype i = 0; i < blocco.size(); ++i) {
            if (blocco[i] == '\r' || blocco[i] == '\n') {
                fine = i;
                break;
            }
        }
        if (fine >= 0) {
            riga += blocco.left(fine);
            break;
        }
        riga += blocco;
    }
    if (file.error() != QFileDevice::NoError) return {};
    return Testo::DaWindows1252(riga);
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
    contenuto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    bool ok = true;
    const QByteArray byte = Testo::ComponiRighe({contenuto}, &ok);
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
        break;
    }
    return QStringLiteral("File salvato correttamente.");
}

} // namespace Lettura
