#include <nlohmann/json.hpp>

#include <QImage>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/analysis/TextRecognition.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/simulator/ScreenText.h"
#include "OstrelKit/simulator/SimulatorHandsLines.h"
#include "OstrelKit/simulator/TakeBrain.h"
#include "OstrelKit/simulator/TapTargets.h"

namespace ostrel::TakeBrain {

namespace {

constexpr size_t kAnswerBytes = 64 * 1024;

// A whole number that fits the move's 32-bit numbers, into `out`.
bool wholeNumber(const nlohmann::json& value, int& out) {
    constexpr int64_t lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > uint64_t(highest)) return false;
        out = int(u);
        return true;
    }
    if (value.is_number_integer()) {
        const auto i = value.get<int64_t>();
        if (i < lowest || i > highest) return false;
        out = int(i);
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < double(lowest) || d > double(highest)) return false;
        out = int(d);
        return true;
    }
    if (!value.is_string()) return false;
    std::string_view s = value.get_ref<const std::string&>();
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const size_t digitsFrom = !s.empty() && s.front() == '-' ? 1 : 0;
    if (s.size() == digitsFrom || s.find_first_not_of("0123456789", digitsFrom) != std::string_view::npos) return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size();
}

std::optional<double> anyNumber(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    std::string_view s = value.get_ref<const std::string&>();
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    double out = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string asciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::optional<Move> moveOf(const std::string& word, const nlohmann::json& answer) {
    int number = 0;
    const auto* n = member(answer, "n");
    const bool numbered = n && wholeNumber(*n, number);
    if (word == "tap") {
        if (!numbered) return std::nullopt;
        return Tap{number};
    }
    if (word == "tap_at") {
        const auto* x = member(answer, "x");
        const auto* y = member(answer, "y");
        const auto xs = x ? anyNumber(*x) : std::nullopt;
        const auto ys = y ? anyNumber(*y) : std::nullopt;
        if (!xs || !ys) return std::nullopt;
        const auto* what = member(answer, "what");
        return TapAt{*xs, *ys,
                     what && what->is_string() ? TextUnits::trimmed(what->get_ref<const std::string&>()) : ""};
    }
    if (word == "type") {
        const auto* text = member(answer, "text");
        if (!numbered || !text || !text->is_string()) return std::nullopt;
        const auto* submit = member(answer, "submit");
        return Type{number, text->get<std::string>(), submit && submit->is_boolean() && submit->get<bool>()};
    }
    if (word == "scroll") return Scroll{};
    if (word == "back") return Back{};
    if (word == "undo") return Undo{};
    if (word == "done") {
        const auto* line = member(answer, "headline");
        std::optional<std::string> headline;
        if (line && line->is_string()) {
            std::string t = TextUnits::trimmed(line->get_ref<const std::string&>());
            if (!t.empty()) headline = std::move(t);
        }
        return Done{headline};
    }
    return std::nullopt;
}

std::string never(std::string_view what) { return "Trevanta never taps “" + std::string(what) + "” by itself."; }

// The name of the element a tap or type numbers, or the sentence refusing it.
struct Numbered {
    std::string name;
    std::optional<std::string> refused;
};

Numbered refusedWith(std::string sentence) { return Numbered{{}, std::move(sentence)}; }

Numbered numbered(int n, const SimulatorTree& screen, const char* doing) {
    const std::string number = std::to_string(n);
    if (n < 1 || size_t(n) > screen.elements.size())
        return refusedWith("there is no number " + number + " on the screen.");
    const auto& e = screen.elements[size_t(n) - 1];
    if (!e.isTappable()) {
        if (e.isDisabled()) return refusedWith("number " + number + " is disabled.");
        return refusedWith("number " + number + " is not something " + doing + " (a " + e.role() + ").");
    }
    auto label = name(e);
    if (!label) return refusedWith("number " + number + " has no name to find it by again.");
    if (!TakePlanner::isSafe(*label)) return refusedWith(never(*label));
    return {std::move(*label), std::nullopt};
}

std::optional<std::string> typingRefusal(const Type& type, const SimulatorTree& screen) {
    auto target = numbered(type.n, screen, "that can be typed into");
    if (target.refused) return target.refused;
    const std::string low = TextUnits::lowercased(target.name);
    for (std::string_view word : {"password", "passcode", "email", "e-mail", "phone", "card"})
        if (low.find(word) != std::string::npos) return "Trevanta never types into “" + target.name + "” by itself.";
    const size_t length = TextUnits::characterCount(TextUnits::trimmed(type.text));
    if (length < 1 || length > 40) return "type 1 to 40 characters.";
    if (const auto bad = SimulatorHandsLines::untypeable(type.text))
        return "“" + *bad + "” can't be typed on the Simulator's keyboard: plain letters, digits and punctuation only.";
    return std::nullopt;
}

bool holds(const Rect& frame, double x, double y) {
    return x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
}

std::optional<std::string> spotMoveRefusal(const TapAt& at, const SimulatorTree& screen) {
    if (!(at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1)) return "x and y are fractions of the picture, 0 to 1.";
    if (!(at.y > 0.05 && at.y < 0.97)) return "that's the phone's own bar, not the app.";
    if (at.what.empty()) return "say what is at that spot (\"what\").";
    if (!TakePlanner::isSafe(at.what)) return never(at.what);
    if (TakePlanner::sells(screen) || TakePlanner::paywall(screen))
        return "this screen sells something: nothing on it is tapped by place.";
    for (size_t i = 0; i < screen.elements.size(); ++i) {
        const auto& e = screen.elements[i];
        if (e.isTappable() && name(e) && holds(e.frame, at.x, at.y))
            return "number " + std::to_string(i + 1) + " is at that spot: tap it by its number.";
    }
    return std::nullopt;
}

std::shared_ptr<VideoFrame> decodedScreenshot(std::string_view bytes) {
    return ScreenText::pictureOf(
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), qsizetype(bytes.size())));
}

// Element n's name and its rank among the elements before it of the same name.
std::optional<std::pair<std::string, int>> namedElement(int n, const SimulatorTree& screen) {
    if (n < 1 || size_t(n) > screen.elements.size()) return std::nullopt;
    auto label = name(screen.elements[size_t(n) - 1]);
    if (!label) return std::nullopt;
    int nth = 0;
    for (size_t i = 0; i + 1 < size_t(n); ++i)
        if (name(screen.elements[i]) == label) ++nth;
    return std::pair{std::move(*label), nth};
}

}  // namespace

std::optional<Answer> parse(std::string_view text) {
    text = text.substr(0, kAnswerBytes);
    const size_t open = text.find('{'), close = text.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || open >= close) return std::nullopt;
    const auto answer = nlohmann::json::parse(text.substr(open, close - open + 1), nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
    const auto* word = member(answer, "move");
    if (!word || !word->is_string()) return std::nullopt;
    const auto* why = member(answer, "why");
    auto move = moveOf(asciiLower(word->get<std::string>()), answer);
    if (!move) return std::nullopt;
    return Answer{std::move(*move), why && why->is_string() ? why->get<std::string>() : ""};
}

std::optional<std::string> refusal(const Move& move, const SimulatorTree& screen) {
    if (const auto* tap = std::get_if<Tap>(&move)) return numbered(tap->n, screen, "a tap does anything to").refused;
    if (const auto* type = std::get_if<Type>(&move)) return typingRefusal(*type, screen);
    if (const auto* at = std::get_if<TapAt>(&move)) return spotMoveRefusal(*at, screen);
    return std::nullopt;
}

std::optional<std::string> spotRefusal(double x, double y, std::string_view picture, bool drawn) {
    const auto frame = decodedScreenshot(picture);
    if (!frame) return "the screen couldn't be pictured to check that spot.";
    const auto read = TextRecognition::recognize(*frame, false);
    if (!read) return "the screen's words couldn't be read to check that spot.";
    static constexpr std::array<std::string_view, 10> selling = {
        "free trial", "restore purchase", "/month",   "/year",     "/week",
        "per month",  "per year",         "per week", "subscribe", "subscription"};
    std::vector<TapTargets::TextLine> lines;
    for (const auto& line : *read) {
        if (line.text.empty()) continue;
        const std::string low = TextUnits::lowercased(line.text);
        for (std::string_view word : selling)
            if (low.find(word) != std::string::npos)
                return "this screen sells something (“" + line.text + "”): nothing on it is tapped by place.";
        const auto& b = line.box;
        lines.push_back({Rect{b[0], b[1], b[2], b[3]}, line.text});
    }
    const double aspect = double(frame->width()) / double(frame->height());
    const auto found = TapTargets::control({x, y}, lines, aspect);
    if (found && found->text) {
        const std::string text = TakePlanner::detail::blankTrimmed(*found->text);
        if (!text.empty()) {
            if (TakePlanner::isSafe(text)) return std::nullopt;
            return never(text);
        }
    }
    if (drawn) return std::nullopt;
    return "nothing is written at that spot to say what it does, and this screen's controls have names: tap one by "
           "its number.";
}

std::optional<TakePlanner::Step> step(const Move& move, const SimulatorTree& screen) {
    using namespace TakePlanner;
    if (const auto* tap = std::get_if<Tap>(&move)) {
        auto named = namedElement(tap->n, screen);
        if (!named) return std::nullopt;
        return TapStep{std::move(named->first), named->second};
    }
    if (const auto* type = std::get_if<Type>(&move)) {
        auto named = namedElement(type->n, screen);
        if (!named) return std::nullopt;
        return TypeStep{std::move(named->first), named->second, type->text, type->submit};
    }
    if (const auto* at = std::get_if<TapAt>(&move)) return TapAtStep{at->x, at->y, at->what};
    if (std::holds_alternative<Scroll>(move)) return ScrollStep{};
    if (std::holds_alternative<Back>(move)) return BackStep{};
    return std::nullopt;
}

std::optional<std::string> headline(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string t = TextUnits::trimmed(*text);
    while (!t.empty() && (t.back() == '.' || t.back() == '!')) t.pop_back();
    if (t.empty()) return std::nullopt;
    size_t pieces = 0;
    for (size_t i = 0; i < t.size();) {
        const size_t from = t.find_first_not_of(' ', i);
        if (from == std::string::npos) break;
        ++pieces;
        i = t.find(' ', from);
        if (i == std::string::npos) break;
    }
    if (pieces < 1 || pieces > 8 || TextUnits::characterCount(t) > 48) return std::nullopt;
    return t;
}

}  // namespace ostrel::TakeBrain
