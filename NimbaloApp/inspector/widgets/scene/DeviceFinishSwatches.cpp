#include "NimbaloApp/inspector/widgets/scene/DeviceFinishSwatches.h"

#include <QVBoxLayout>

#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/widgets/InspectorSwatches.h"
#include "NimbaloApp/inspector/widgets/SwatchChip.h"

namespace nimbalo {

DeviceFinishSwatches::DeviceFinishSwatches(Binding<DeviceFinish> finish, Binding<QColor> clayColor, bool flat,
                                           bool hasFrameColours, std::vector<ostrel::DeviceColor> colors,
                                           ostrel::Rgb clayRgb, OnHover onHover, QWidget* parent,
                                           Scheduler& scheduler)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const auto items =
        DeviceFinishes::swatches({finish.get(), flat, hasFrameColours, std::move(colors), clayRgb});
    swatches_ = InspectorSwatches::make<DeviceFinish>(QStringLiteral("Finish"), std::move(finish), items,
                                                      InspectorSwatches::Look{24, true}, std::move(clayColor),
                                                      std::move(onHover), scheduler, nullptr, this);
    swatches_->setToolTip(DeviceFinishes::kHelp);
    column->addWidget(swatches_);
}

void DeviceFinishSwatches::setClayRgb(const ostrel::Rgb& rgb) {
    if (swatches_->count() > 0) swatches_->chip(swatches_->count() - 1)->setColor(SwatchColors::color(rgb));
}

}  // namespace nimbalo
