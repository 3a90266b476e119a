#pragma once
// The device look section's frame picker: "Model" (the simple drawn device
// or a frame, by category) and, for a frame that comes in several colours,
// "Colour". Reloads its list whenever device frames are added or removed.
#include <QWidget>

#include <memory>
#include <string>

#include "NimbaloApp/inspector/features/BezelPickerRules.h"
#include "NimbaloApp/kit/Watches.h"

class QComboBox;

namespace nimbalo {

class InspectorRow;

class BezelPicker : public QWidget {
public:
    BezelPicker(AppModel& model, std::string drawnName, BezelPickerRules::Load load = {},
                QWidget* parent = nullptr);
    ~BezelPicker() override;

    BezelPickerRules& rules() { return rules_; }
    QComboBox* modelMenu() const { return models_; }
    QComboBox* colourMenu() const { return colours_; }
    InspectorRow* colourRow() const { return colourRow_; }
    void refresh();

private:
    BezelPickerRules rules_;
    std::string drawnName_;
    QComboBox* models_;
    QComboBox* colours_;
    InspectorRow* colourRow_;
    bool filling_ = false;
    Watches watches_;
    std::shared_ptr<void> heard_;
};

}  // namespace nimbalo
