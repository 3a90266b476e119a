#pragma once
// The page of the single music track of an older project: its file, volume
// and fades, "Replace…" and "Delete Music"; empty without a music track.
// The sliders write the project's audio in place; "Replace…" and "Delete
// Music" make their own steps.
#include <QWidget>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

namespace nimbalo {

struct Features;
class InspectorDeleteButton;
class InspectorPillButton;
class InspectorValueRow;
class ValueSlider;

class MusicInspector : public QWidget {
public:
    explicit MusicInspector(Features& window, QWidget* parent = nullptr);

    bool shown() const { return content_->current() != nullptr; }
    InspectorValueRow* file() const { return file_; }
    ValueSlider* volume() const { return volume_; }
    ValueSlider* fadeIn() const { return fadeIn_; }
    ValueSlider* fadeOut() const { return fadeOut_; }
    InspectorPillButton* replace() const { return replace_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }
    void refresh();

private:
    QWidget* makeContent(QWidget* parent);

    Features& window_;
    RebuiltPart* content_;
    InspectorValueRow* file_ = nullptr;
    ValueSlider* volume_ = nullptr;
    ValueSlider* fadeIn_ = nullptr;
    ValueSlider* fadeOut_ = nullptr;
    InspectorPillButton* replace_ = nullptr;
    InspectorDeleteButton* delete_ = nullptr;
    PageWatches watches_;
};

}  // namespace nimbalo
