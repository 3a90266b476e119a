// The style clipboard's half of StyleEdits: copy and paste of a title's
// style or the project's look.
#include <set>

#include "NimbaloApp/editing/styles/StyleEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Refusals.h"

namespace nimbalo {

namespace {

namespace json = ostrel::json;

// The item of that type, decoded; an unreadable item counts as none.
template <class T>
std::optional<T> clipboardItem(const StyleClipboard* clipboard, const std::string& type) {
    if (!clipboard) return std::nullopt;
    const auto bytes = clipboard->data(type);
    if (!bytes) return std::nullopt;
    auto decoded = json::decode<T>(*bytes);
    if (!decoded) return std::nullopt;
    return std::move(*decoded);
}

// The JSON text of a value, none when a number in it is not finite.
template <class T>
std::optional<std::string> clipboardText(const T& value) {
    try {
        auto text = json::dump(toJson(value));
        if (!text) return std::nullopt;
        return std::move(*text);
    } catch (const json::EncodeError&) {
        return std::nullopt;
    }
}

ModelColor modelColor(const ostrel::Rgb& c) { return ModelColor{c.r, c.g, c.b, 1}; }

}  // namespace

bool StyleEdits::styleTargetIsTitle() const {
    const auto s = model_.selection();
    if (!s || s->kind != Selection::Kind::title) return false;
    for (const auto& t : model_.titles())
        if (t.id == s->id) return true;
    return false;
}

ProjectLook StyleEdits::currentLook() const {
    return ProjectLook{model_.style(),         model_.backgroundMode(),  rgb(model_.color1()),
                       rgb(model_.color2()),   model_.backgroundImage(), model_.motion()};
}

void StyleEdits::copyStyle() {
    if (!ports.clipboard) return;
    if (styleTargetIsTitle()) {
        const auto id = model_.selection()->id;
        for (const auto& t : model_.titles()) {
            if (t.id != id) continue;
            if (const auto text = clipboardText(TitleStyle(t))) {
                ports.clipboard->replace(StyleTypes::titleStyle, *text);
                return;
            }
            break;
        }
    }
    // No title, or one that cannot be written: the look, when there is a recording.
    if (!model_.input()) return;
    if (const auto text = clipboardText(currentLook())) ports.clipboard->replace(StyleTypes::look, *text);
}

void StyleEdits::pasteStyle(bool toAllTitles) {
    if (toAllTitles || styleTargetIsTitle())
        pasteTitleStyle(toAllTitles);
    else
        pasteLook();
}

bool StyleEdits::pasteTitleStyle(bool toAllTitles) {
    const auto style = clipboardItem<TitleStyle>(ports.clipboard, StyleTypes::titleStyle);
    if (!style) {
        const bool look = ports.clipboard && ports.clipboard->data(StyleTypes::look);
        refuse(model_, look ? (toAllTitles ? lookNotForTitles : lookNotTitleStyle) : noTitleStyle);
        return false;
    }
    std::set<ostrel::Uuid> targets;
    if (toAllTitles) {
        for (const auto& t : model_.titles())
            if (!t.isPicture()) targets.insert(t.id);
    } else if (const auto s = model_.selection(); s && s->kind == Selection::Kind::title) {
        targets.insert(s->id);
    }
    auto titles = model_.titles();
    bool any = false;
    for (const auto& t : titles) any |= targets.contains(t.id);
    if (!any) {
        refuse(model_, toAllTitles ? "There are no text titles to paste the style onto."
                                  : "Select a title to paste its style onto.");
        return false;
    }
    model_.checkpoint();
    for (auto& t : titles)
        if (targets.contains(t.id)) style->apply(t);
    model_.setTitles(titles);
    return true;
}

void StyleEdits::pasteLook() {
    const auto look = clipboardItem<ProjectLook>(ports.clipboard, StyleTypes::look);
    if (!look || !model_.input()) {
        refuse(model_, look ? "Open a recording to paste the look onto."
                           : "There's no look to paste. Choose Copy Look first.");
        return;
    }
    model_.checkpoint();
    ostrel::Style style = look->style;
    // A pasted look never changes when the device starts moving.
    style.motionDelay = model_.style().motionDelay;
    model_.setStyle(style);
    model_.setBackgroundMode(look->backgroundMode);
    model_.setColor1(modelColor(look->color1));
    model_.setColor2(modelColor(look->color2));
    model_.setBackgroundImage(look->backgroundImage);
    model_.setMotion(look->motion);
}

}  // namespace nimbalo
