#pragma once
// The two places the cards are edited: the canvas page's compact section
// (switches, words and the shared look) and the item page's inspector of a
// selected card (its style, words and style's fields, the look, and removal).
#include <QWidget>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "OstrelKit/timeline/CardSettings.h"

class QLabel;

namespace nimbalo {

class CardContent;
class CardLook;
class CardWords;
class Features;
class InspectorDeleteButton;
class InspectorPicker;
class InspectorSection;
class InspectorToggleRow;
class ReduceMotion;

class CardsSection : public QWidget {
public:
    CardsSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    QLabel* description() const { return description_; }
    InspectorToggleRow* cardSwitch(ostrel::CardKind kind) const;
    CardWords* words(ostrel::CardKind kind) const;
    CardLook* look() const { return look_; }
    void refresh();

private:
    Features& window_;
    InspectorSection* section_;
    QLabel* description_;
    InspectorToggleRow* introSwitch_;
    InspectorToggleRow* outroSwitch_;
    CardWords* introWords_;
    CardWords* outroWords_;
    QWidget* lookRow_;
    CardLook* look_;
    PageWatches watches_;
};

class CardInspector : public QWidget {
public:
    CardInspector(Features& window, ostrel::CardKind kind, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    InspectorPicker* style() const { return style_; }
    CardWords* words() const { return words_; }
    CardContent* content() const { return content_; }
    InspectorSection* lookSection() const { return lookSection_; }
    InspectorDeleteButton* removeButton() const { return remove_; }

private:
    InspectorSection* section_;
    InspectorPicker* style_;
    CardWords* words_;
    CardContent* content_;
    InspectorSection* lookSection_;
    InspectorDeleteButton* remove_;
};

}  // namespace nimbalo
