#pragma once
// The fields in which a card is written and switched: a text field bound to
// one text of the cards, the card's on/off switch, its style picker, its
// words (name, line, the hint while it has nothing to show, its length) and
// the fields only some styles have.
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/CardSettings.h"

class QLabel;

namespace nimbalo {

class AppModel;
class ValueSlider;

// A rounded text field over one text; an outside change shows at once,
// without moving the caret of what is being typed when it is the same.
class CardTextField : public QLineEdit {
public:
    CardTextField(Binding<std::string> text, const QString& prompt, QWidget* parent = nullptr);
    void refresh();

private:
    Binding<std::string> text_;
    std::shared_ptr<void> watch_;
};

// A titled row holding `field`, which takes the rest of the width.
QWidget* cardFieldRow(const QString& title, QWidget* field, QWidget* parent);

// "Intro Card" or "Outro Card": switches through the card operation.
InspectorToggleRow* makeCardSwitch(AppModel& model, ostrel::CardKind kind, QWidget* parent);
// "Shows": the card's style; a choice brings the card, in its new style, into view.
InspectorPicker* makeCardStylePicker(AppModel& model, ostrel::CardKind kind, QWidget* parent);

class CardWords : public QWidget {
public:
    CardWords(AppModel& model, ostrel::CardKind kind, QWidget* parent = nullptr);
    CardTextField* nameField() const { return name_; }
    CardTextField* lineField() const { return line_; }
    QLabel* hint() const { return hint_; }
    QWidget* hintRow() const { return hintRow_; }
    ValueSlider* length() const { return length_; }
    // Takes this card's focus request when the view is on screen.
    void focusIfNew();
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppModel& model_;
    ostrel::CardKind kind_;
    QWidget* nameRow_;
    QWidget* lineRow_;
    CardTextField* name_;
    CardTextField* line_;
    QWidget* hintRow_;
    QLabel* hint_;
    ValueSlider* length_;
    PageWatches watches_;
    std::shared_ptr<void> follow_;  // while on screen
};

class CardContent : public QWidget {
public:
    CardContent(AppModel& model, ostrel::CardKind kind, QWidget* parent = nullptr);
    // The text fields shown for the style, top to bottom.
    std::vector<CardTextField*> fields() const;
    void refresh();

private:
    AppModel& model_;
    ostrel::CardKind kind_;
    RebuiltPart* part_;
    PageWatches watches_;
};

}  // namespace nimbalo
