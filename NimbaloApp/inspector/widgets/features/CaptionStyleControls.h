#pragma once
// The look of all captions: preset, place, size, the spoken-word highlight
// and its colour (shown while the highlight is on), the text colour and
// upper case.
#include <QWidget>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

namespace nimbalo {

struct Features;
class InspectorPicker;
class InspectorToggleRow;
class SwatchRow;
class ValueSlider;

class CaptionStyleControls : public QWidget {
public:
    explicit CaptionStyleControls(Features& window, QWidget* parent = nullptr);
    InspectorPicker* style() const { return style_; }
    InspectorPicker* position() const { return position_; }
    ValueSlider* size() const { return size_; }
    InspectorToggleRow* highlightWords() const { return highlightWords_; }
    SwatchRow* highlightColour() const { return highlight_; }
    SwatchRow* textColour() const { return text_; }
    InspectorToggleRow* uppercase() const { return uppercase_; }
    void refresh();

private:
    Features& window_;
    InspectorPicker* style_;
    InspectorPicker* position_;
    ValueSlider* size_;
    InspectorToggleRow* highlightWords_;
    SwatchRow* highlight_;
    SwatchRow* text_;
    InspectorToggleRow* uppercase_;
    PageWatches watches_;
};

}  // namespace nimbalo
