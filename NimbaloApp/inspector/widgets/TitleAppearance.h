#pragma once
// The five sections under a title's "Appearance" header: Font, Colour,
// Stroke, Shadow and Background, every row bound to the title. The
// Colour section names its first row by the colour mode and adds the
// "Bottom" row for a gradient.
#include <QWidget>

#include <memory>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Title.h"

class QVBoxLayout;

namespace nimbalo {

class AppModel;
class FontPicker;
class InspectorPicker;
class InspectorSection;
class StyleToggle;
class SwatchRow;
class ValueSlider;
class XYPad;

class TitleAppearance : public QWidget {
public:
    TitleAppearance(AppModel& model, Binding<ostrel::Title> title, QWidget* parent = nullptr);

    // Reads true for bold and heavy; writes bold or regular.
    static Binding<bool> boldBinding(Binding<ostrel::Title> title);
    // On while backed; switching on gives a pill.
    static Binding<bool> backingBinding(Binding<ostrel::Title> title);

    InspectorSection* font() const { return font_; }
    InspectorSection* colour() const { return colour_; }
    InspectorSection* stroke() const { return stroke_; }
    InspectorSection* shadow() const { return shadow_; }
    InspectorSection* background() const { return background_; }
    InspectorPicker* weight() const { return weight_; }
    StyleToggle* boldToggle() const { return bold_; }
    ValueSlider* size() const { return size_; }
    // Present only while the title is a gradient.
    SwatchRow* bottomColour() const { return bottomColour_; }
    XYPad* shadowOffset() const { return shadowOffset_; }
    void refresh();

private:
    void buildColourRows(bool gradient);

    AppModel& model_;
    Binding<ostrel::Title> title_;
    InspectorSection* font_;
    InspectorSection* colour_;
    InspectorSection* stroke_;
    InspectorSection* shadow_;
    InspectorSection* background_;
    InspectorPicker* weight_ = nullptr;
    StyleToggle* bold_ = nullptr;
    ValueSlider* size_ = nullptr;
    QWidget* colourRows_ = nullptr;
    SwatchRow* firstColour_ = nullptr;
    SwatchRow* bottomColour_ = nullptr;
    bool builtGradient_ = false;
    XYPad* shadowOffset_ = nullptr;
};

}  // namespace nimbalo
