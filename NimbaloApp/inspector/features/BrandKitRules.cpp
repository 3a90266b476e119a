#include "NimbaloApp/inspector/features/BrandKitRules.h"

#include "NimbaloApp/model/Look.h"

namespace nimbalo::brandrules {

std::string logoName(const ostrel::BrandKit& kit) { return kit.logo ? kit.logo->filename().string() : std::string(); }

QColor shown(const ostrel::Rgb& colour) { return QColor::fromRgbF(colour.r, colour.g, colour.b, 1.0f); }

ostrel::Rgb stored(const QColor& colour) {
    const QColor c = colour.toRgb();
    return rgb(ModelColor{c.redF(), c.greenF(), c.blueF(), 1});
}

ostrel::Rgb picked(const ostrel::Rgb& held, const QColor& colour) {
    return shown(held).rgba64() == colour.toRgb().rgba64() ? held : stored(colour);
}

}  // namespace nimbalo::brandrules
