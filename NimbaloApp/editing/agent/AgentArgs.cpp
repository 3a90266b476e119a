#include "NimbaloApp/editing/agent/AgentArgs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/project/ProjectFileRanges.h"
#include "base/Num.h"

namespace nimbalo::AgentArgs {

namespace {

// The whole of `text` as one C-syntax floating-point number (hexadecimal form
// included), or none.
std::optional<double> parsedNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    auto format = std::chars_format::general;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        format = std::chars_format::hex;
        text.remove_prefix(2);
    }
    // A sign of its own belongs to the text before it only.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// Members whose texts name files (one each, or a list of them).
constexpr std::string_view kPathKeys[] = {"path",      "paths",     "music",    "music_path",   "logo",
                                          "brand_logo", "picture",  "face_cam", "folder",       "output_path",
                                          "app_path",   "destination", "save_srt_path", "extra_devices"};

bool namesAFile(std::string_view key) {
    return std::find(std::begin(kPathKeys), std::end(kPathKeys), key) != std::end(kPathKeys);
}

// The first text under `value` holding U+0000, or a control character where
// `path` says it names a file; `key` is the member it sits in.
std::optional<std::string> controlCharacterIn(const ostrel::json::Value& value, const std::string& key, bool path) {
    if (value.is_string()) {
        const std::string& t = value.get_ref<const std::string&>();
        const bool bad = std::any_of(t.begin(), t.end(), [path](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u == 0 || (path && (u < 0x20 || u == 0x7F));
        });
        return bad ? std::optional<std::string>(key) : std::nullopt;
    }
    if (value.is_array()) {
        for (const auto& item : value)
            if (auto found = controlCharacterIn(item, key, path)) return found;
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (auto found = controlCharacterIn(it.value(), it.key(), path || namesAFile(it.key()))) return found;
    }
    return std::nullopt;
}

// Members that hold seconds: a time, a length, a duration, a shift, or a
// list of them ("times", "ranges").
constexpr std::string_view kTimeKeys[] = {
    "time",     "start",   "end",      "duration",     "seconds",      "length",     "tap_time", "source_in",
    "in_point", "out_point", "fade_in", "fade_out",   "intro_length", "outro_length", "from",     "to",
    "by",       "still_time", "at",     "times",        "ranges"};

// The first number under `value`, a member holding seconds, past the longest time.
std::optional<double> argsSecondsPast(const ostrel::json::Value& value) {
    if (value.is_array()) {
        for (const auto& item : value)
            if (auto found = argsSecondsPast(item)) return found;
        return std::nullopt;
    }
    if (!value.is_number() && !value.is_string()) return std::nullopt;
    const auto n = number(&value);
    if (n && std::fabs(*n) > ostrel::ProjectFileRanges::kLongestTime) return n;
    return std::nullopt;
}

// The first member holding seconds past the longest time, with its value.
std::optional<std::pair<std::string, double>> timePastRange(const ostrel::json::Value& value) {
    if (value.is_array()) {
        for (const auto& item : value)
            if (auto found = timePastRange(item)) return found;
    } else if (value.is_object()) {
        // A reorder's "by" counts places, not seconds: its op says why it is refused.
        const auto op = value.find("op");
        const bool reorder = op != value.end() && op->is_string() && op->get_ref<const std::string&>() == "reorder";
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (holdsSeconds(it.key()) && !(reorder && it.key() == "by"))
                if (const auto past = argsSecondsPast(it.value())) return std::pair{it.key(), *past};
            if (auto found = timePastRange(it.value())) return found;
        }
    }
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool holdsSeconds(std::string_view key) {
    return std::find(std::begin(kTimeKeys), std::end(kTimeKeys), key) != std::end(kTimeKeys);
}

std::optional<double> number(const ostrel::json::Value* value) {
    if (!value) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
    if (value->is_number()) {
        const double d = value->get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value->is_string()) return parsedNumber(value->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> number(const ostrel::json::Value& args, const char* key) { return number(member(args, key)); }

std::optional<float> single(const ostrel::json::Value& args, const char* key) {
    const auto n = number(args, key);
    if (!n) return std::nullopt;
    if (!(std::fabs(*n) <= double(std::numeric_limits<float>::max())))
        throw Refusal("BAD_REQUEST", std::string(key) + " is too large a number.");
    return float(*n);
}

std::optional<int64_t> integer(const ostrel::json::Value& args, const char* key) {
    const auto n = number(args, key);
    if (!n) return std::nullopt;
    return base::num::sat_cast<int64_t>(*n);
}

ostrel::Rgb rgb(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    int bytes[3] = {0, 0, 0};
    bool ok = digits.size() == 6;
    for (size_t i = 0; ok && i < 6; ++i) {
        const int d = hexDigit(digits[i]);
        ok = d >= 0;
        bytes[i / 2] = bytes[i / 2] * 16 + d;
    }
    if (!ok) throw Refusal("BAD_REQUEST", "A colour is #RRGGBB, not “" + text + "”.");
    return ostrel::Rgb{float(bytes[0]) / 255.0f, float(bytes[1]) / 255.0f, float(bytes[2]) / 255.0f};
}

std::optional<std::string> text(const ostrel::json::Value& args, const char* key) {
    const ostrel::json::Value* v = member(args, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

Refusal unlisted(ostrel::AgentToolId tool, std::string_view key,
                 const ostrel::AgentVocabulary::ChoiceWording& wording) {
    return Refusal("BAD_REQUEST",
                   ostrel::AgentVocabulary::choiceRefusal(ostrel::AgentVocabulary::property(tool, key), wording));
}

Refusal outOfRange(ostrel::AgentToolId tool, std::string_view key, std::string_view note) {
    return Refusal("BAD_REQUEST",
                   ostrel::AgentVocabulary::rangeRefusal(ostrel::AgentVocabulary::property(tool, key), note));
}

std::optional<double> within(const ostrel::json::Value& args, ostrel::AgentToolId tool, const char* key,
                             std::string_view note) {
    const auto& range = ostrel::AgentVocabulary::rangeOf(ostrel::AgentVocabulary::property(tool, key));
    const auto n = number(args, key);
    if (n && !(*n >= range.low && *n <= range.high)) throw outOfRange(tool, key, note);
    return n;
}

double neededWithin(const ostrel::json::Value& args, ostrel::AgentToolId tool, const char* key,
                    std::string_view note) {
    if (const auto n = within(args, tool, key, note)) return *n;
    throw outOfRange(tool, key, note);
}

std::optional<double> held(const ostrel::json::Value& args, ostrel::AgentToolId tool, const char* key) {
    const auto& range = ostrel::AgentVocabulary::rangeOf(ostrel::AgentVocabulary::property(tool, key));
    const auto n = number(args, key);
    return n ? std::optional(std::clamp(*n, range.low, range.high)) : std::nullopt;
}

void shortWords(const std::string& words, const char* what) {
    if (words.size() <= kMaxWordsCharacters) return;
    // Code points, counted off the bytes: linear, however long the text.
    const size_t count = size_t(std::count_if(words.begin(), words.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    if (count > kMaxWordsCharacters)
        throw Refusal("BAD_REQUEST", std::string(what) + " is at most " + std::to_string(kMaxWordsCharacters) +
                                         " characters; this one has " + std::to_string(count) + ". Shorten it.");
}

std::optional<std::string> words(const ostrel::json::Value& args, const char* key, const char* what) {
    auto found = text(args, key);
    if (found) shortWords(*found, what);
    return found;
}

void plainTexts(const ostrel::json::Value& args) {
    if (const auto key = controlCharacterIn(args, "args", false))
        throw Refusal("BAD_REQUEST", "“" + *key +
                                         "” holds a control character (such as U+0000), which no name or path may "
                                         "hold. Send the text without it.");
}

void timesWithin(const ostrel::json::Value& args) {
    if (const auto past = timePastRange(args))
        throw Refusal("BAD_REQUEST", "“" + past->first + "” is " + ostrel::NumText::shortest(past->second) +
                                         " s, past the longest a project runs (" +
                                         ostrel::NumText::general(ostrel::ProjectFileRanges::kLongestTime) +
                                         " s, a day). Send a time within it.");
}

std::optional<bool> boolean(const ostrel::json::Value& args, const char* key) {
    const ostrel::json::Value* v = member(args, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

const ostrel::json::Value* member(const ostrel::json::Value& args, const char* key) {
    if (!args.is_object()) return nullptr;
    const auto it = args.find(key);
    return it == args.end() ? nullptr : &*it;
}

std::optional<std::array<double, 4>> four(const ostrel::json::Value& args, const char* key) {
    const ostrel::json::Value* list = member(args, key);
    if (!list || !list->is_array() || list->size() != 4) return std::nullopt;
    std::array<double, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        const auto n = number(&(*list)[i]);
        if (!n) return std::nullopt;
        out[i] = *n;
    }
    return out;
}

std::optional<std::string> group(const ostrel::json::Value& args) {
    const auto g = text(args, "undo_group");
    if (!g || g->empty()) return std::nullopt;
    return ostrel::TextUnits::characterPrefix(*g, 40);
}

std::vector<ostrel::Uuid> targets(const ostrel::json::Value& args, const std::vector<ostrel::Uuid>& candidates) {
    std::vector<std::string> asked;
    const auto ids = args.is_object() ? args.find("ids") : args.end();
    if (ids != args.end() && ids->is_array() &&
        std::all_of(ids->begin(), ids->end(), [](const ostrel::json::Value& v) { return v.is_string(); })) {
        for (const auto& v : *ids) asked.push_back(v.get<std::string>());
    } else if (auto id = text(args, "id")) {
        asked.push_back(*id);
    }
    if (asked.empty()) throw Refusal("BAD_REQUEST", "Say which: id (or ids), from describe_project.");
    std::vector<ostrel::Uuid> found;
    for (const std::string& t : asked) {
        const auto id = t.size() == 36 ? ostrel::Uuid::parse(t) : std::nullopt;
        if (!id || std::find(candidates.begin(), candidates.end(), *id) == candidates.end())
            throw Refusal("NOT_FOUND", "Nothing in the project has id " + t + ": describe_project lists them.");
        found.push_back(*id);
    }
    return found;
}

}  // namespace nimbalo::AgentArgs
