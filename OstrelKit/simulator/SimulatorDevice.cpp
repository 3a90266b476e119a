#include "OstrelKit/simulator/SimulatorDevice.h"

#include <QString>

namespace ostrel {

bool namesDuo(const std::string& name) {
    return QString::fromStdString(name).contains(QStringLiteral("duo"), Qt::CaseInsensitive);
}

bool SimulatorDevice::isDuo() const { return namesDuo(name); }

}  // namespace ostrel
