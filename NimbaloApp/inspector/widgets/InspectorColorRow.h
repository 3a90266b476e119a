#pragma once
// A row whose control is a square colour well on the shared colour panel.
#include <QColor>
#include <QString>

#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class ColorPanelLink;
class ColorWell;

class InspectorColorRow : public InspectorRow {
public:
    // `spoken` names the colour for accessibility; without a link the well
    // uses the shared one.
    InspectorColorRow(const QString& title, const QString& spoken, Binding<QColor> selection,
                      ColorPanelLink* link = nullptr, QWidget* parent = nullptr);
    ColorWell* well() const;
};

}  // namespace nimbalo
