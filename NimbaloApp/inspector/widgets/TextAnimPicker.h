#pragma once
// A row with a menu of the text animations: "None", then each group's
// animations under the group's title. Choosing writes the binding only.
#include <QComboBox>
#include <QString>

#include <memory>
#include <vector>

#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/records/InterfaceTypes.h"

namespace nimbalo {

class TextAnimPicker : public InspectorRow {
public:
    TextAnimPicker(const QString& label, Binding<ostrel::TextAnim> selection, QWidget* parent = nullptr);
    QComboBox* menu() const { return menu_; }
    // The entries that can be chosen, and the group titles over them.
    int entryCount() const;
    QStringList sectionTitles() const;
    void refresh();

private:
    Binding<ostrel::TextAnim> selection_;
    QComboBox* menu_;
    std::vector<std::optional<ostrel::TextAnim>> anims_;  // none: a title
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
