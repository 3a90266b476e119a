#pragma once
// The kit's segmented control with the inspector's optional caption above
// it, made from a bound value and its typed choices.
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/kit/widgets/Segmented.h"

namespace nimbalo {

class RowLabel;

class InspectorSegmented : public Segmented {
public:
    InspectorSegmented(std::optional<QString> caption, std::vector<SegmentFace> faces, ChoiceBinding selection,
                       QWidget* parent = nullptr);

    template <class T>
    static InspectorSegmented* make(std::optional<QString> caption, Binding<T> selection,
                                    const std::vector<SegmentItem<T>>& items, QWidget* parent = nullptr) {
        std::vector<SegmentFace> faces;
        for (const auto& item : items)
            faces.push_back({QString::fromStdString(item.title), QString::fromStdString(item.symbol), item.turn});
        return new InspectorSegmented(std::move(caption), std::move(faces),
                                      choiceBinding(std::move(selection), valuesOf(items)), parent);
    }

    RowLabel* caption() const { return caption_; }

private:
    RowLabel* caption_ = nullptr;
};

}  // namespace nimbalo
