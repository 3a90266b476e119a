#pragma once
// The device the scene draws around the recording: a "Model" menu of the
// built-in devices the recorded kind offers and the installed model files,
// and for a model file of several colours a "Colour" menu. Both write the
// look's device fields; the model's watch makes one step of a choice.
#include <QComboBox>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/DeviceModelMenus.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

namespace nimbalo {

struct Features;
class InspectorRow;

class DeviceModelPicker : public QWidget {
public:
    // `installed`: the model files; the folder's, read once per process, unless given.
    DeviceModelPicker(Features& window, std::optional<std::string> genericName,
                      std::optional<DeviceModelChoice::Families> installed = std::nullopt, QWidget* parent = nullptr);

    QComboBox* modelMenu() const { return models_; }
    // Hidden unless a model file of several colours is chosen.
    InspectorRow* colourRow() const { return colourRow_; }
    QComboBox* colourMenu() const { return colours_; }
    // The tag of the entry shown as chosen.
    std::string shownTag() const;
    void refresh();

private:
    Features& window_;
    std::optional<std::string> genericName_;
    DeviceModelChoice::Families installed_;
    std::vector<DeviceModelChoice::Entry> modelEntries_;
    std::vector<DeviceModelChoice::Entry> colourEntries_;
    QComboBox* models_;
    InspectorRow* colourRow_;
    QComboBox* colours_;
    PageWatches watches_;
};

}  // namespace nimbalo
