/*
 * Creates a control for each request to the factory; Load builds the single wizard and Item lends
 * it out, so Load must succeed first.
 */
#include "platform/agent/AgenteQt.h"

#include "platform/agent/PersonaggioMago.h"

#include <QFileInfo>

namespace {
const QString NomeMago = QStringLiteral("Merlin");
}

ControlloAgenteQt::ControlloAgenteQt() = default;
// Defined here because the unique_ptr needs the full PersonaggioMago type to delete it.
ControlloAgenteQt::~ControlloAgenteQt() = default;

bool ControlloAgenteQt::Load(const QString& identificatore, const QString& file) {
    const QString nome = QFileInfo(QString(file).replace(u'\\', u'/')).fileName();
    if (identificatore.compare(NomeMago, Qt::CaseInsensitive) != 0 ||
        nome.compare(NomeMago + QStringLiteral(".acs"), Qt::CaseInsensitive) != 0)
        return false;
    // Loading again keeps the same object, so pointers already obtained from Item stay valid.
    if (!mago_) mago_ = std::make_unique<PersonaggioMago>();
    mago_->setProprietario(proprietario_);
    return true;
}

PersonaggioAgente* ControlloAgenteQt::Item(const QString& identificatore) {
    if (!mago_ || identificatore.compare(NomeMago, Qt::CaseInsensitive) != 0) return nullptr;
    return mago_.get();
}

void ControlloAgenteQt::setProprietario(QWidget* schermo) {
    // Remembered so that an owner set before Load reaches the wizard too.
    proprietario_ = schermo;
    if (mago_) mago_->setProprietario(schermo);
}

std::unique_ptr<ControlloAgente> FabbricaAgenteQt::Crea() {
    return std::make_unique<ControlloAgenteQt>();
}
