#pragma once
// The page of a text title: the presets button, its words and timing, the
// Transform rows, the entry and exit animations, the five appearance
// sections and the delete button. Every control writes the whole title
// through the model's binding; none records a step (the model's watch makes
// one of a drag, a word of typing or a preset). The page follows the title,
// the output shape, the card timing, the selection and the canvas's typing.
#include <QPlainTextEdit>
#include <QWidget>

#include <memory>
#include <vector>

#include "NimbaloApp/inspector/widgets/PanelMakers.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Title.h"

class QFrame;
class QLabel;

namespace nimbalo {

struct Features;
class InspectorDeleteButton;
class InspectorPillButton;
class TitleAnimField;
class TitleAppearance;
class TitlePresetList;
class TitleTransformRows;
class ValueSlider;

// The title's words: 3 to 6 lines high, the whole text written on every
// keystroke, its own typing undo kept; Escape leaves it and ends the
// canvas's typing whatever title it named.
class TitleTextField : public QPlainTextEdit {
public:
    TitleTextField(Features& window, Binding<ostrel::Title> title, QWidget* parent = nullptr);
    // Shows the title's words unless they are already shown (keeping the undo).
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fitLines();

    Features& window_;
    Binding<ostrel::Title> title_;
    bool showing_ = false;
    int lines_ = 3;
};

class TitleInspector : public QWidget {
public:
    // `length`: the video content's length in seconds (at least 0.5). The
    // arrival ("In") and exit ("Out") fields are what `makers` make of the
    // styles' picker; without one a menu stands in (and animIn()/animOut()
    // are that menu, none otherwise).
    TitleInspector(Features& window, const PanelMakers& makers, Binding<ostrel::Title> title, double length,
                   QWidget* parent = nullptr);
    ~TitleInspector() override;

    // The model's binding, told of every change of the title list.
    static Binding<ostrel::Title> observed(Features& window, Binding<ostrel::Title> title);

    QString presetName() const;
    // Opens or closes the presets popover.
    void togglePresets();
    TitlePresetList* presetList() const { return presetList_; }
    bool presetsShown() const;
    TitleTextField* textField() const { return text_; }
    ValueSlider* starts() const { return starts_; }
    ValueSlider* lasts() const { return lasts_; }
    TitleTransformRows* transform() const { return transform_; }
    TitleAnimField* animIn() const { return animIn_; }
    TitleAnimField* animOut() const { return animOut_; }
    TitleAppearance* appearance() const { return appearance_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }
    // Reads the model afresh: preset name, timing ranges, warnings, delete label.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTiming();
    void followTyping();

    Features& window_;
    Binding<ostrel::Title> title_;
    double length_;
    InspectorPillButton* presets_;
    QLabel* presetName_;
    QFrame* popover_ = nullptr;
    TitlePresetList* presetList_ = nullptr;
    TitleTextField* text_;
    QWidget* timingHolder_;
    ValueSlider* starts_ = nullptr;
    ValueSlider* lasts_ = nullptr;
    float builtLead_ = -1;
    TitleTransformRows* transform_;
    TitleAnimField* animIn_;
    TitleAnimField* animOut_;
    TitleAppearance* appearance_;
    InspectorDeleteButton* delete_;
    std::vector<std::shared_ptr<void>> watches_;
};

}  // namespace nimbalo
