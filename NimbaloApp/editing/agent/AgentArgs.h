#pragma once
// The readers every agent edit op reads its arguments with, so their rules
// and refusals are the same everywhere. A value of another type than the one
// expected counts as absent; only `number` converts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/agentlink/SubOps.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

class AppModel;

namespace AgentArgs {

// A number, a Boolean (1 or 0) or a text that is one whole C-syntax number;
// none for anything else, and for values that are not finite.
std::optional<double> number(const ostrel::json::Value* value);
std::optional<double> number(const ostrel::json::Value& args, const char* key);

// `number` as a float; refuses (BAD_REQUEST) one no float holds, before it
// is converted, so 1e300 never becomes infinity.
std::optional<float> single(const ostrel::json::Value& args, const char* key);

// An integer from `number`, saturating at the 64-bit range.
std::optional<int64_t> integer(const ostrel::json::Value& args, const char* key);

// "#RRGGBB" or "RRGGBB", either case; refuses anything else (BAD_REQUEST).
ostrel::Rgb rgb(const std::string& text);

// "undo_group": its first 40 characters; none when missing, empty or no text.
std::optional<std::string> group(const ostrel::json::Value& args);

// The ids "ids" (all texts) or else "id" names, in order, each among `candidates`.
std::vector<ostrel::Uuid> targets(const ostrel::json::Value& args, const std::vector<ostrel::Uuid>& candidates);

// A text member, none when missing or not a text.
std::optional<std::string> text(const ostrel::json::Value& args, const char* key);

// The longest text an agent may set as words shown in the video (a title's,
// a callout's, a caption's), in characters: longer ones would hold the
// interface thread in text layout for seconds.
inline constexpr size_t kMaxWordsCharacters = 2000;

// A text member shown as words in the video: as `text`, refused (BAD_REQUEST)
// past kMaxWordsCharacters, naming `what` ("A title's text").
std::optional<std::string> words(const ostrel::json::Value& args, const char* key, const char* what);
// Refuses (BAD_REQUEST) words longer than kMaxWordsCharacters.
void shortWords(const std::string& words, const char* what);

// Refuses (BAD_REQUEST) a request whose texts hold U+0000 anywhere, or any
// other control character in a member that names a file: the system would
// read another path than the one checked.
void plainTexts(const ostrel::json::Value& args);

// Refuses (BAD_REQUEST) a request holding a time or length ("start",
// "duration", "seconds", "to", "by" ...) anywhere whose size is past the
// longest a project runs, before any op reads it; a list under such a key
// ("times", "ranges") is held number by number.
void timesWithin(const ostrel::json::Value& args);
// Whether a member of this name holds seconds, wherever it sits.
bool holdsSeconds(std::string_view key);

// A Boolean member, none when missing or of another type.
std::optional<bool> boolean(const ostrel::json::Value& args, const char* key);

// The member `key` of any type; none when missing or `args` is no object.
const ostrel::json::Value* member(const ostrel::json::Value& args, const char* key);

// A list of exactly four values that each read as a `number`, else none.
std::optional<std::array<double, 4>> four(const ostrel::json::Value& args, const char* key);

// The refusal (BAD_REQUEST) of a value outside the choices the tool's row of
// `key` lists, worded from that row.
Refusal unlisted(ostrel::AgentToolId tool, std::string_view key,
                 const ostrel::AgentVocabulary::ChoiceWording& wording = {});

// The refusal (BAD_REQUEST) of a number outside the range the tool's row of
// `key` declares, worded from that row, `note` in brackets after it.
Refusal outOfRange(ostrel::AgentToolId tool, std::string_view key, std::string_view note = {});
// What a speed's refusal says after its range.
inline constexpr std::string_view kAsRecorded = "1 is as recorded";
// The number `key` holds, refused as `outOfRange` outside its row's range;
// none when it holds no number.
std::optional<double> within(const ostrel::json::Value& args, ostrel::AgentToolId tool, const char* key,
                             std::string_view note = {});
// The same for a number the request must hold: refused as `outOfRange` when
// it holds none too.
double neededWithin(const ostrel::json::Value& args, ostrel::AgentToolId tool, const char* key,
                    std::string_view note = {});
// The number `key` holds, moved to the nearer end of its row's range when
// past it; none when it holds no number.
std::optional<double> held(const ostrel::json::Value& args, ostrel::AgentToolId tool, const char* key);

// The text `key` holds read as a choice by `named` (text to value, none for a
// text it doesn't take); none when the key is missing or no text, and refused
// as `unlisted` when `named` takes no such text.
template <class Named>
auto choice(const ostrel::json::Value& args, ostrel::AgentToolId tool, const char* key, Named&& named,
            const ostrel::AgentVocabulary::ChoiceWording& wording = {}) -> decltype(named(std::string())) {
    const std::optional<std::string> given = text(args, key);
    if (!given) return std::nullopt;
    if (auto value = named(*given)) return value;
    throw unlisted(tool, key, wording);
}
// Every stored raw name of `E` in its declared order: "a, b, c".
template <class E>
std::string rawNameList() {
    std::string names;
    for (E e : ostrel::allCases<E>()) names += (names.empty() ? "" : ", ") + std::string(ostrel::rawValue(e));
    return names;
}
// A `choice` read by the enum's stored raw names.
template <class E>
std::optional<E> rawChoice(const ostrel::json::Value& args, ostrel::AgentToolId tool, const char* key,
                           const ostrel::AgentVocabulary::ChoiceWording& wording = {}) {
    return choice(
        args, tool, key, [](const std::string& s) { return ostrel::fromRawValue<E>(s); }, wording);
}

// The sub-op "op" names, read as its tool declares (an "op" of another type
// counts as absent); none when the tool takes no such value.
template <class Op>
std::optional<Op> subOp(const ostrel::json::Value& args) {
    return ostrel::SubOps::read<Op>(text(args, "op"));
}
// The refusal (BAD_REQUEST) of a sub-op the tool doesn't take.
template <class Op>
Refusal unknownSubOp() {
    return Refusal("BAD_REQUEST", ostrel::SubOps::refusal<Op>());
}

}  // namespace AgentArgs
}  // namespace nimbalo
