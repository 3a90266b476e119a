#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"

#include "NimbaloApp/inspector/widgets/ColorWell.h"

namespace nimbalo {

InspectorColorRow::InspectorColorRow(const QString& title, const QString& spoken, Binding<QColor> selection,
                                     ColorPanelLink* link, QWidget* parent)
    : InspectorRow(title, new ColorWell(title, std::move(selection), ColorWell::Look::square, spoken, link), parent) {}

ColorWell* InspectorColorRow::well() const { return static_cast<ColorWell*>(control()); }

}  // namespace nimbalo
