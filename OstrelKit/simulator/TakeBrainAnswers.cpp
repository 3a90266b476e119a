#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/simulator/TakeBrain.h"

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
        return TapAt{*xs, *ys, what && what->is_string() ? TextUnits::trimmed(what->get_ref<const std::string&>()) : ""};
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
