#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"

#include <QVBoxLayout>

#include "NimbaloApp/inspector/widgets/InspectorRow.h"

namespace nimbalo {

InspectorSegmented::InspectorSegmented(std::optional<QString> caption, std::vector<SegmentFace> faces,
                                       ChoiceBinding selection, QWidget* parent)
    : Segmented(std::move(faces), std::move(selection), parent) {
    strip()->setAccessibleName(caption.value_or(QString()));
    if (caption) {
        caption_ = new RowLabel(*caption, this);
        column()->insertWidget(0, caption_);
    }
}

}  // namespace nimbalo
