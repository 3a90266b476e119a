#include "OstrelKit/recording/Keystrokes.h"

#include <QString>
#include <algorithm>

#include "OstrelKit/analysis/ReadingTime.h"
#include "OstrelKit/platform/TextUnits.h"

namespace ostrel::Keystrokes {

namespace {

// Keys that are worth showing even without command or control.
bool shortcutStandsAlone(uint16_t keyCode) { return keyCode == 36 || keyCode == 76 || keyCode == 53 || keyCode == 48; }

// Control characters and the private range some systems type for function keys.
bool unprintableKeyText(const std::string& text) {
    for (const char32_t c : QString::fromStdString(text).toUcs4())
        if (c < 0x20 || (c >= 0xF700 && c <= 0xF8FF)) return true;
    return false;
}

constexpr double kKeyBurstGap = 0.7;

}  // namespace

const std::map<uint16_t, std::string>& names() {
    static const std::map<uint16_t, std::string> table{
        {36, "\u21A9"},  {76, "\u21A9"},  {48, "\u21E5"},  {53, "esc"},    {51, "\u232B"},  {117, "\u2326"},
        {49, "Space"},   {123, "\u2190"}, {124, "\u2192"}, {125, "\u2193"}, {126, "\u2191"}, {115, "\u2196"},
        {119, "\u2198"}, {116, "\u21DE"}, {121, "\u21DF"}, {122, "F1"},     {120, "F2"},     {99, "F3"},
        {118, "F4"},     {96, "F5"},      {97, "F6"},      {98, "F7"},      {100, "F8"},     {101, "F9"},
        {109, "F10"},    {103, "F11"},    {111, "F12"},
    };
    return table;
}

std::optional<std::string> shortcut(const std::optional<std::string>& characters, uint16_t keyCode, bool command,
                                    bool control, bool option, bool shift) {
    if (!shortcutStandsAlone(keyCode) && !command && !control) return std::nullopt;
    std::string name;
    if (auto it = names().find(keyCode); it != names().end()) {
        name = it->second;
    } else {
        if (!characters) return std::nullopt;
        const std::string kept = TextUnits::trimmed(*characters);
        if (kept.empty() || unprintableKeyText(kept)) return std::nullopt;
        name = TextUnits::uppercased(kept);
    }
    std::string text;
    if (control) text += "\u2303";
    if (option) text += "\u2325";
    if (shift) text += "\u21E7";
    if (command) text += "\u2318";
    return text + name;
}

std::optional<std::string> shortcut(const RecordedKey& press) {
    return shortcut(press.characters, press.keyCode, press.command, press.control, press.option, press.shift);
}

std::optional<Keystroke> keystroke(const RecordedKey& press) {
    auto keys = shortcut(press);
    if (!keys) return std::nullopt;
    return Keystroke{press.t, std::move(*keys)};
}

std::vector<Title> titles(std::vector<Keystroke> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keystroke& a, const Keystroke& b) { return a.t < b.t; });
    std::vector<std::vector<Keystroke>> groups;
    for (auto& k : keys) {
        if (!groups.empty() && k.t - groups.back().back().t < kKeyBurstGap)
            groups.back().push_back(std::move(k));
        else
            groups.push_back({std::move(k)});
    }
    std::vector<Title> out;
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& group = groups[i];
        Title title;
        title.text.clear();
        for (size_t j = 0; j < group.size(); ++j) title.text += (j ? "  " : "") + group[j].keys;
        title.font = "SF Pro";
        title.weight = TitleWeight::semibold;
        title.size = 0.045f;
        title.background = TitleBackground::pill;
        title.backgroundColor = Rgb{0.08f, 0.08f, 0.10f};
        title.shadow = false;
        title.x = 0.5f;
        title.y = 0.86f;
        title.animIn = TextAnim::fade;
        title.animOut = TextAnim::fade;
        title.start = std::max(group.front().t - 0.05, 0.0);
        const double end = std::max(group.back().t + 1.0, title.start + Review::readingTime(title.text));
        const double until = i + 1 < groups.size() ? std::min(groups[i + 1].front().t - 0.1, end) : end;
        title.duration = std::max(until - title.start, 0.4);
        out.push_back(std::move(title));
    }
    return out;
}

}  // namespace ostrel::Keystrokes
