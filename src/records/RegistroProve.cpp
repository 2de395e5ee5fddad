/*
 * Turns the answers of a table's runs into CSV rows appended to a user's log, and parses such a
 * log back into runs. Writing goes from AccodaProve through ComponiRighe, which yields the encoded
 * rows, to one append that also carries the header. Reading goes from LeggiProve through
 * LeggiProveDa, where Righe splits the text into fields and the rows are then regrouped into runs,
 * because no row marks where a run begins. Both directions share the yes and no words, the kind
 * names and the outcome texts, so changing one of them makes rows already written read
 * differently.
 */
#include "records/RegistroProve.h"

#include "platform/text/Accoda.h"
#include "platform/text/File.h"
#include "platform/text/Sillabe.h"
#include "records/Fluidita.h"
#include "records/Report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace RegistroProve {

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";
const QString Si = QStringLiteral("sì");
const QString No = QStringLiteral("no");

// Quotes a field only when it needs it, in the form that Righe undoes: a;b"c is written as
// "a;b""c".
QString Campo(const QString& testo) {
    if (!testo.contains(u';') && !testo.contains(u'"') && !testo.contains(u'\r') && !testo.contains(u'\n'))
        return testo;
    QString t = testo;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// Rounds to whole milliseconds, so 412.6 is written as 413. A missing time becomes an empty field,
// which fails to parse as a number on reading and so comes back as missing, not as zero.
QString Tempo(const std::optional<double>& ms) {
    return ms ? QString::number(std::llround(*ms)) : QString();
}

QString Conto(const std::optional<int>& n) {
    return n ? QString::number(*n) : QString();
}

// value(i) gives an empty text past the end of the row, so a nine-field row simply has no counts.
// A negative or non-numeric field is also taken as no count.
std::optional<int> ContoDa(const QStringList& campi, int i) {
    bool ok = false;
    const int n = campi.value(i).toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

// The fields of each row; quoted fields may hold ";" and line breaks.
std::vector<QStringList> Righe(const QString& testo) {
    std::vector<QStringList> righe;
    QStringList riga;
    QString campo;
    // qualcosa tells an empty row from a blank line: a line holding only "" gives a row with one
    // empty field, a blank line gives none.
    bool virgolette = false, qualcosa = false;
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = testo[i];
        if (virgolette) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one and its second half is skipped; a
                // single quote closes the quoted part. If it is never closed, the rest of the
                // text, line breaks included, ends up in this field.
                if (i + 1 < n && testo[i + 1] == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    virgolette = false;
                }
            } else {
                campo += c;
            }
            continue;
        }
        if (c == u'"') {
            virgolette = true;
            qualcosa = true;
        } else if (c == u';') {
            riga << campo;
            campo.clear();
            qualcosa = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && testo[i + 1] == u'\n') ++i;
            if (qualcosa || !campo.isEmpty()) {
                riga << campo;
                righe.push_back(riga);
            }
            riga.clear();
            campo.clear();
            qualcosa = false;
        } else {
            campo += c;
            qualcosa = true;
        }
    }
    // The last row counts even when no line break follows it.
    if (qualcosa || !campo.isEmpty()) {
        riga << campo;
        righe.push_back(riga);
    }
    return righe;
}

} // namespace

QString Intestazione() {
    return QStringLiteral(
        "Data;Esercizio;Tipo;Prova;Stimolo;Bersaglio;Risposta;Esito;Tempo (ms);Sillabe;Parole");
}

QString PercorsoProve(const QString& nomeUtente) {
    const QString report = Report::PercorsoReport(nomeUtente);
    // An empty report path means the name was refused as a file name, and the refusal is passed on
    // as an empty path here too.
    if (report.isEmpty()) return QString();
    const QFileInfo info(report);
    return File::TrovaSenzaCaso(info.path() + u'/' + nomeUtente + QStringLiteral(".prove.csv"));
}

QString TestoEsito(EsitoProva esito) {
    switch (esito) {
    case EsitoProva::Colpito:
        return QStringLiteral("colpito");
    case EsitoProva::Mancato:
        return QStringLiteral("mancato");
    case EsitoProva::FalsoAllarme:
        return QStringLiteral("falso allarme");
    case EsitoProva::CorrettoRifiuto:
        return QStringLiteral("corretto rifiuto");
    case EsitoProva::Nessuno:
        break;
    }
    return QString();
}

// Searches through TestoEsito, so the texts are written in one place. An outcome missing from this
// list would be read back as Nessuno, as any unknown text is.
EsitoProva EsitoDaTesto(const QString& testo) {
    for (EsitoProva e :
         {EsitoProva::Colpito, EsitoProva::Mancato, EsitoProva::FalsoAllarme, EsitoProva::CorrettoRifiuto})
        if (testo == TestoEsito(e)) return e;
    return EsitoProva::Nessuno;
}

QByteArray ComponiRighe(const TabellaAttivita& tabella, const Lettura::Sillabatore* sillabatore) {
    QString out;
    for (int r = 1; r <= tabella.NumeroEsercizi; ++r) {
        const ProveCorsa* corsa = tabella.ProveDi(r);
        if (!corsa || corsa->tipo.isEmpty()) continue;
        const bool lettura = corsa->tipo == TipoLettura;
        // Date and exercise exactly as the report's record has them, line breaks as blanks.
        QString data = tabella.Cella(r, 0), esercizio = tabella.Cella(r, 1);
        data.replace(u'\r', u' ').replace(u'\n', u' ');
        esercizio.replace(u'\r', u' ').replace(u'\n', u' ');
        // The counts are filled in on a copy, so the table's own answers stay as they were
        // recorded.
        std::vector<Prova> prove = corsa->prove;
        if (lettura) Fluidita::Completa(prove, sillabatore);
        // Numbering restarts at 1 for each run; LeggiProveDa relies on this to separate
        // consecutive runs with the same date, exercise and kind.
        int numero = 0;
        for (const Prova& p : prove) {
            // A reading leaves the target and outcome fields empty instead of dropping them, so
            // that the time stays the ninth field for every kind.
            QStringList campi = {Campo(data),          Campo(esercizio),
                                 corsa->tipo,          QString::number(++numero),
                                 Campo(p.stimolo),     lettura ? QString() : (p.bersaglio ? Si : No),
                                 p.risposta ? Si : No, lettura ? QString() : TestoEsito(p.esito),
                                 Tempo(p.tempoMs)};
            // Only a reading's rows have counts: the others stay as they always were.
            if (lettura) campi << Conto(p.sillabe) << Conto(p.parole);
            out += campi.join(u';') + QStringLiteral("\r\n");
        }
    }
    return out.toUtf8();
}

namespace {

bool Accoda(const QString& nomeUtente, const TabellaAttivita& tabella,
            const Lettura::Sillabatore& sillabatore, QString* motivo) {
    const QByteArray righe = ComponiRighe(tabella, &sillabatore);
    // With no answers to log this succeeds before the path is even looked up, so no file is
    // created.
    if (righe.isEmpty()) return true;
    const QString percorso = PercorsoProve(nomeUtente);
    if (percorso.isEmpty()) {
        if (motivo) *motivo = File::MotivoErrore(percorso, EINVAL);
        return false;
    }
    const File::EsitoAccoda esito =
        File::AccodaSicuro(percorso, Bom + Intestazione().toUtf8() + "\r\n", righe);
    if (!esito.riuscito && motivo) *motivo = esito.motivo;
    return esito.riuscito;
}

} // namespace

bool AccodaProve(const QString& nomeUtente, const TabellaAttivita& tabella, QString* motivo) {
    return Accoda(nomeUtente, tabella,
                  Lettura::Sillabatore::Italiano(QCoreApplication::applicationDirPath() + u'/'), motivo);
}

std::vector<CorsaRegistrata> LeggiProveDa(const QByteArray& contenuto) {
    QByteArray byte = contenuto;
    if (byte.startsWith(Bom)) byte.remove(0, Bom.size());
    std::vector<CorsaRegistrata> corse;
    int ultimaProva = 0;
    for (const QStringList& c : Righe(QString::fromUtf8(byte))) {
        // Nine fields are the least a complete row has, since the two counts are written only for
        // a reading.
        if (c.size() < 9) continue;
        bool ok = false;
        const int numero = c[3].toInt(&ok);
        if (!ok || numero < 1) continue; // the header, or a damaged row
        const QString& tipo = c[2];
        if (tipo != TipoLettere && tipo != TipoGruppi && tipo != TipoLettura) continue;
        // Rows of one date, exercise and kind numbered 1, 2, 3, 1, 2 give two runs, because the
        // second 1 is not above 3. A gap such as 1, 3 does not split a run, so a skipped row costs
        // only its own answer.
        const bool stessa = !corse.empty() && corse.back().data == c[0] && corse.back().esercizio == c[1] &&
                            corse.back().prove.tipo == tipo && numero > ultimaProva;
        if (!stessa) corse.push_back({c[0], c[1], {tipo, {}}});
        ultimaProva = numero;
        Prova p;
        p.stimolo = c[4];
        p.bersaglio = c[5] == Si;
        p.risposta = c[6] == Si;
        p.esito = EsitoDaTesto(c[7]);
        const double ms = c[8].toDouble(&ok);
        if (ok && std::isfinite(ms)) p.tempoMs = ms;
        if (tipo == TipoLettura) {
            p.sillabe = ContoDa(c, 9);
            p.parole = ContoDa(c, 10);
        }
        corse.back().prove.prove.push_back(p);
    }
    return corse;
}

std::vector<CorsaRegistrata> LeggiProve(const QString& percorso) {
    QByteArray contenuto;
    // A log that cannot be read gives the same empty result as one without valid rows; the caller
    // cannot tell them apart.
    if (percorso.isEmpty() || !File::LeggiTraLeAccodature(File::TrovaSenzaCaso(percorso), contenuto))
        return {};
    return LeggiProveDa(contenuto);
}

} // namespace RegistroProve
