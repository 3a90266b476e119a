#pragma once
// A row whose control is a pop-up menu of choices, at most 150 points wide;
// choosing an entry writes its value.
#include <QComboBox>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"

namespace nimbalo {

class InspectorPicker : public InspectorRow {
public:
    InspectorPicker(const QString& title, const QStringList& entries, ChoiceBinding selection,
                    QWidget* parent = nullptr);

    template <class T>
    static InspectorPicker* make(const QString& title, Binding<T> selection, const std::vector<PickerItem<T>>& items,
                                 QWidget* parent = nullptr) {
        QStringList entries;
        for (const auto& item : items) entries << QString::fromStdString(item.title);
        return new InspectorPicker(title, entries, choiceBinding(std::move(selection), valuesOf(items)), parent);
    }

    QComboBox* menu() const { return menu_; }
    void refresh();

private:
    ChoiceBinding selection_;
    QComboBox* menu_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
