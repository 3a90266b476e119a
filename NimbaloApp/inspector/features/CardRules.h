#pragma once
// The rules of the card views, apart from their widgets: which words field
// takes the focus when a card is switched on, what the fields and the hint
// say, how a feature line is written into the list, the custom-colours
// switch, the "Logo arrives" choices and which changes bring the card into
// view in the preview.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

class AppModel;

namespace cardrules {

enum class WordsField { name, line };

// ---- the words of a card
// The field to focus on a card just switched on: the first with no
// characters at all (a name of spaces counts as written); none when both are.
std::optional<WordsField> firstEmpty(const ostrel::CardSettings& cards, ostrel::CardKind kind);
// Takes the one-shot focus request when it is this card's: clears it and
// answers the field to focus (none when both are written). None, with the
// request left alone, when it names the other card or nothing.
std::optional<WordsField> takeFocus(AppModel& model, ostrel::CardKind kind);
// "intro" or "outro".
std::string kindName(ostrel::CardKind kind);
// Shown while the card has nothing to show.
std::string hint(ostrel::CardStyle style, ostrel::CardKind kind);
std::string lineLabel(ostrel::CardKind kind);
std::string namePrompt(const ostrel::CardSettings& cards, ostrel::CardKind kind);
std::string linePrompt(ostrel::CardKind kind);
std::string lengthHelp(ostrel::CardKind kind);
std::string switchHelp(ostrel::CardKind kind);
// The name and the line of a kind as stored (the outro's own, not its headline).
Binding<std::string> name(AppModel& model, ostrel::CardKind kind);
Binding<std::string> line(AppModel& model, ostrel::CardKind kind);
Binding<float> length(AppModel& model, ostrel::CardKind kind);
// The card's name or line differ between the two settings.
bool wordsDiffer(const ostrel::CardSettings& a, const ostrel::CardSettings& b, ostrel::CardKind kind);

// ---- feature lines
inline constexpr size_t kFeatureFields = 4;
std::string featureLine(const std::vector<std::string>& lines, size_t i);
// Entry i set to `text`, padded with empty entries before it; empty entries
// at the end dropped, those between written ones kept.
std::vector<std::string> withFeatureLine(std::vector<std::string> lines, size_t i, const std::string& text);
// Field i of the feature list: writes and brings the card into view.
Binding<std::string> featureField(AppModel& model, ostrel::CardKind kind, size_t i);

// ---- the shared look
inline constexpr ostrel::CardColors kDefaultColours{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
// The gradient "Custom" starts from: the palette when it holds exactly two
// colours, else the default.
ostrel::CardColors customColours(const std::vector<ostrel::Rgb>& palette);
// On: the palette's two colours or the default; off: the video's colours.
Binding<bool> customSwitch(AppModel& model);
const std::vector<PickerItem<ostrel::TextAnim>>& logoArrivals();
const std::vector<PickerItem<ostrel::CardLayout>>& layouts();
const std::vector<SegmentItem<ostrel::CardBackground>>& backgrounds();
const std::vector<PickerItem<ostrel::CardStyle>>& styles();
// A change of logo, layout, colours, font or text size: the look controls
// bring the card in view onto the screen.
bool looksMoved(const ostrel::CardSettings& a, const ostrel::CardSettings& b);
// While the handle lives, brings the card in view into the preview after
// each change of the look that moves it, by any hand.
std::shared_ptr<void> followLook(AppModel& model);
// While the handle lives, shows the card after each change of its name or line.
std::shared_ptr<void> followWords(AppModel& model, ostrel::CardKind kind);

// The model's cards, heard as they change.
Binding<ostrel::CardSettings> cards(AppModel& model);
// A part of the cards.
template <class T>
Binding<T> field(AppModel& model, T ostrel::CardSettings::*member) {
    return cards(model).template map<T>([member](const ostrel::CardSettings& c) { return c.*member; },
                                        [member](ostrel::CardSettings& c, const T& v) { c.*member = v; });
}

}  // namespace cardrules
}  // namespace nimbalo
