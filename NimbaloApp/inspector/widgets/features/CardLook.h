#pragma once
// The one look both cards share: logo, typeface, text size, layout, what
// stands behind them, their own colours and how logo and text arrive. A
// change that moves the card brings the card in view onto the screen.
#include <QWidget>

#include <memory>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

namespace nimbalo {

class Features;
class InspectorColorRow;
class InspectorPicker;
class InspectorSegmented;

class CardLook : public QWidget {
public:
    explicit CardLook(Features& window, QWidget* parent = nullptr);
    // The logo row's control: "Choose…", or the file's name with its remove button.
    QWidget* logo() const { return logo_->current(); }
    InspectorPicker* background() const { return background_; }
    InspectorSegmented* behind() const { return behind_; }
    InspectorColorRow* top() const { return top_; }
    InspectorColorRow* bottom() const { return bottom_; }
    InspectorPicker* logoArrives() const { return logoArrives_; }
    void refresh();

private:
    Features& window_;
    RebuiltPart* logo_;
    InspectorSegmented* behind_;
    InspectorPicker* background_;
    InspectorColorRow* top_;
    InspectorColorRow* bottom_;
    InspectorPicker* logoArrives_;
    PageWatches watches_;
    std::shared_ptr<void> follow_;
};

}  // namespace nimbalo
