#pragma once
// The page of a picture title: which file it shows (with a thumbnail and a
// note when the file has gone) and Replace…, its timing, layering, place,
// position, size and turn, its entry and exit animations, its shadow, and
// the delete button. Every control writes the whole title through the
// model's binding; the model's watch makes one step of a drag or of the two
// writes of a place choice.
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "NimbaloApp/inspector/features/PictureInspectorRules.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/PanelMakers.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Title.h"

class QLabel;
class QVBoxLayout;

namespace nimbalo {

class AppModel;
struct Features;
class IconField;
class InspectorDeleteButton;
class InspectorPillButton;
class InspectorSection;
class InspectorSegmented;
class PositionControl;
class ValueSlider;

class PictureInspector : public QWidget {
public:
    // `length`: the video content's length in seconds (at least 0.5). The
    // arrival ("In") and exit ("Out") fields, offering whole-item moves only,
    // are what `makers` make of the styles' picker; without one a menu of
    // every move stands in.
    PictureInspector(Features& window, const PanelMakers& makers, Binding<ostrel::Title> title, double length,
                     QWidget* parent = nullptr);
    ~PictureInspector() override;


    // "top", "middle", "bottom" and "custom" over x and y; a choice moves the
    // picture for its height in the model's output shape.
    static Binding<TitlePlace> placeBinding(AppModel& model, Binding<ostrel::Title> title);

    QLabel* fileName() const { return name_; }
    QLabel* missingNote() const { return note_; }
    // Whether the thumbnail square shows the missing-picture symbol.
    bool showsPlaceholder() const;
    const picturepage::Thumbnail& thumbnail() const { return *thumbnail_; }
    InspectorPillButton* replaceButton() const { return replace_; }
    ValueSlider* starts() const { return starts_; }
    ValueSlider* lasts() const { return lasts_; }
    InspectorSegmented* layering() const { return layering_; }
    InspectorSegmented* place() const { return place_; }
    PositionControl* position() const { return position_; }
    ValueSlider* size() const { return size_; }
    IconField* rotation() const { return rotation_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }
    // Reads the model afresh: the file row, timing range, pad shape, delete label.
    void refresh();

private:
    void buildTiming();
    void buildPosition();

    Features& window_;
    Binding<ostrel::Title> title_;
    double length_;
    std::unique_ptr<picturepage::Thumbnail> thumbnail_;
    QWidget* thumb_;
    QLabel* name_;
    QLabel* note_;
    InspectorPillButton* replace_;
    QWidget* timingHolder_;
    ValueSlider* starts_ = nullptr;
    ValueSlider* lasts_ = nullptr;
    float builtLead_ = -1;
    QVBoxLayout* transformRows_;
    InspectorSegmented* layering_;
    InspectorSegmented* place_;
    PositionControl* position_ = nullptr;
    double padAspect_ = 0;
    ValueSlider* size_;
    IconField* rotation_;
    InspectorSection* shadow_;
    InspectorDeleteButton* delete_;
    PageWatches watches_;
};

}  // namespace nimbalo
