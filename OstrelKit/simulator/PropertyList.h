#pragma once
// Reads a property list in any of its three forms: XML, binary ("bplist00")
// and the old text form the simulator's app listing prints. Dictionaries keep
// their order; data becomes binary values. A date stays a date, never text:
// a binary value of subtype `kDate` holding its time in UTC, as
// "2001-01-01T00:00:00Z" writes it.
//
// A binary list is made of objects that refer to each other by number: each
// object is read once, whatever refers to it how often, and a list whose
// objects hold themselves, nest too deep or grow too large once written out
// is refused with a sentence that says so.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "OstrelKit/platform/Result.h"

namespace ostrel::PropertyList {

using Value = nlohmann::ordered_json;

// The subtype of a binary value that holds a date.
inline constexpr std::uint64_t kDate = 1;
// Nesting deeper than this is refused.
inline constexpr int kDeepest = 256;
// A binary list of more objects than this is refused.
inline constexpr std::uint64_t kMostObjects = std::uint64_t(1) << 20;
// A list that reads as more values than this (each use of a shared object
// counted again) is refused: that many no caller needs.
inline constexpr std::uint64_t kMostValues = std::uint64_t(1) << 20;
// A list that builds more bytes than this once read (texts, data and keys,
// each copy of a shared one counted again, and a few bytes a value) is
// refused: an 8 MB list read whole stays inside it.
inline constexpr std::uint64_t kMostBytes = std::uint64_t(16) << 20;

struct Error {
    enum class Kind : std::uint8_t { unreadable, holdsItself, tooDeep, tooLarge, wrongKind };
    Kind kind = Kind::unreadable;
    std::string message;
    bool operator==(const Error&) const = default;
};

// The list, or why `bytes` hold no whole property list of these forms;
// never throws.
Result<Value, Error> read(std::string_view bytes);

// A date value of its text.
Value date(std::string_view text);
// A date's text; none for any other value.
std::optional<std::string> dateText(const Value& value);

}  // namespace ostrel::PropertyList
