#pragma once
// A tool's arguments read once, from its rows, into a plain struct the op
// reads by field. Each field names its row, and the row says how it is read:
// its type, its choices, its range and what becomes of a number past it, the
// default the op takes when the request leaves it out. A struct declares its
// tool and its fields in the order their refusals come:
//
//   struct Look {
//       static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editTitle;
//       std::optional<double> x;
//       static const AgentArgs::Fields<Look>& fields();
//   };
//
// A field bound to a row the tool lacks, or of a type its row doesn't hold,
// fails the first parse (std::logic_error), never a request.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/agent/AgentArgs.h"

namespace nimbalo::AgentArgs {

using Row = ostrel::AgentVocabulary::PropertyRow;

template <class Args>
struct Field {
    std::string_view key;  // the request's member
    std::function<void(const ostrel::json::Value& args, const Row& row, Args& out)> read;
    std::string_view rowKey = {};  // the row it is read by; empty: its own

    // Read by another argument's row: a name the tool still takes beside it.
    Field as(std::string_view row) && {
        rowKey = row;
        return std::move(*this);
    }
};
template <class Args>
using Fields = std::vector<Field<Args>>;

// The readers a field's type picks, each reading the member `key` by `row`
// and checking the row holds that type.
namespace rows {
// A number: held to or refused past the row's range, as the row says.
std::optional<double> number(const ostrel::json::Value& args, std::string_view key, ostrel::AgentToolId tool,
                             const Row& row);
// A number as sent, before the row's range holds it.
std::optional<double> unheld(const ostrel::json::Value& args, std::string_view key, const Row& row);
// A number as a float, refused when no float holds it.
std::optional<float> single(const ostrel::json::Value& args, std::string_view key, const Row& row);
// A whole number, saturating at the 64-bit range.
std::optional<int64_t> integer(const ostrel::json::Value& args, std::string_view key, const Row& row);
// The number the row declares as its default.
double numberDefault(const Row& row);
std::optional<bool> boolean(const ostrel::json::Value& args, std::string_view key, const Row& row);
std::optional<std::string> text(const ostrel::json::Value& args, std::string_view key, const Row& row);
std::optional<ostrel::Rgb> colour(const ostrel::json::Value& args, std::string_view key, const Row& row);
std::optional<std::array<double, 4>> four(const ostrel::json::Value& args, std::string_view key, const Row& row);
// Each item of a list as a number, none for one that isn't; none for no list.
std::optional<std::vector<std::optional<double>>> numbers(const ostrel::json::Value& args, std::string_view key,
                                                          const Row& row);
// A list's items when every one is a text; none for no list or another item.
std::optional<std::vector<std::string>> texts(const ostrel::json::Value& args, std::string_view key, const Row& row);
// The member as sent, for a reader of its own that refuses it in its words.
std::optional<ostrel::json::Value> whole(const ostrel::json::Value& args, std::string_view key, const Row& row);
// A choice's text, or the row's default when the request has none and
// `defaulted`.
std::optional<std::string> choiceText(const ostrel::json::Value& args, std::string_view key, const Row& row,
                                      bool defaulted);
// Refuses (std::logic_error) a row that lists no choices.
void listsChoices(const Row& row);
}  // namespace rows

// A number as the request sent it and as its row holds it.
struct HeldNumber {
    double sent = 0;
    double held = 0;
};

// A field that also says whether the request sent its member at all, of
// whatever type: `value` is none for one sent that doesn't read as a T.
template <class T>
struct Given {
    using value_type = T;
    bool sent = false;
    std::optional<T> value;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsGiven : std::false_type {};
template <class T>
struct IsGiven<Given<T>> : std::true_type {};

namespace rows {
// Whether the request holds the member `key` at all.
bool sent(const ostrel::json::Value& args, std::string_view key);

// The member `key` read by `row` as a T; see `field`.
template <class T>
T read(const ostrel::json::Value& args, std::string_view key, ostrel::AgentToolId tool, const Row& row,
       const ostrel::AgentVocabulary::ChoiceWording& wording) {
    if constexpr (std::is_same_v<T, std::optional<double>>) {
        return number(args, key, tool, row);
    } else if constexpr (std::is_same_v<T, std::optional<HeldNumber>>) {
        const auto held = number(args, key, tool, row);
        return held ? std::optional(HeldNumber{*unheld(args, key, row), *held}) : std::nullopt;
    } else if constexpr (std::is_same_v<T, double>) {
        return number(args, key, tool, row).value_or(numberDefault(row));
    } else if constexpr (std::is_same_v<T, std::optional<float>>) {
        return single(args, key, row);
    } else if constexpr (std::is_same_v<T, std::optional<int64_t>>) {
        return integer(args, key, row);
    } else if constexpr (std::is_same_v<T, std::optional<bool>>) {
        return boolean(args, key, row);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return text(args, key, row);
    } else if constexpr (std::is_same_v<T, std::optional<ostrel::Rgb>>) {
        return colour(args, key, row);
    } else if constexpr (std::is_same_v<T, std::optional<std::array<double, 4>>>) {
        return four(args, key, row);
    } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::optional<double>>>>) {
        return numbers(args, key, row);
    } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>) {
        return texts(args, key, row);
    } else if constexpr (std::is_same_v<T, std::optional<ostrel::json::Value>>) {
        return whole(args, key, row);
    } else if constexpr (IsGiven<T>::value) {
        return T{sent(args, key), read<std::optional<typename T::value_type>>(args, key, tool, row, wording)};
    } else {
        static_assert(IsOptional<T>::value && std::is_enum_v<typename T::value_type>,
                      "a field is a number, a Boolean, a text, a colour, numbers or a choice");
        using E = typename T::value_type;
        listsChoices(row);
        const auto given = choiceText(args, key, row, false);
        if (!given) return std::nullopt;
        if (auto value = ostrel::fromRawValue<E>(*given)) return value;
        throw unlisted(tool, row.key, wording);
    }
}
}  // namespace rows

// The field `member` read from the row `key` by its type: a number (held or
// refused past the row's range; a plain double takes the row's default), a
// float (refused past what one holds), a whole number, a Boolean, a number
// as sent and held, a text, a colour (#RRGGBB), four numbers, a list's items
// as numbers, a list of texts, the member whole, an enumeration by its
// stored raw names (refused as `unlisted` in `wording` for a name it lacks),
// or any of these `Given`.
template <class Args, class T>
Field<Args> field(std::string_view key, T Args::*member, ostrel::AgentVocabulary::ChoiceWording wording = {}) {
    return {key, [key, member, wording](const ostrel::json::Value& args, const Row& row, Args& out) {
                out.*member = rows::read<T>(args, key, Args::tool, row, wording);
            }};
}

// A choice read by `named` (text to value, none for a text it doesn't take,
// or a refusal of its own), refused as `unlisted` in `wording` when it takes
// none. A field that is no optional takes the row's default choice.
template <class Args, class T, class Named>
Field<Args> namedField(std::string_view key, T Args::*member, Named named,
                       ostrel::AgentVocabulary::ChoiceWording wording = {}) {
    return {key, [key, member, named, wording](const ostrel::json::Value& args, const Row& row, Args& out) {
                const auto given = rows::choiceText(args, key, row, !IsOptional<T>::value);
                if (!given) return;
                auto value = named(*given);
                if (!value) throw unlisted(Args::tool, row.key, wording);
                out.*member = std::move(*value);
            }};
}

// A number the op can't do without, refused as `outOfRange` with `note`
// when it is missing or past the row's range.
template <class Args>
Field<Args> neededField(std::string_view key, double Args::*member, std::string_view note) {
    return {key, [key, member, note](const ostrel::json::Value& args, const Row& row, Args& out) {
                const auto n = rows::unheld(args, key, row);
                if (!n || (row.range && !(*n >= row.range->low && *n <= row.range->high)))
                    throw outOfRange(Args::tool, row.key, note);
                out.*member = *n;
            }};
}

// A text shown as words in the video, refused past kMaxWordsCharacters
// naming `what` ("A title's text").
template <class Args>
Field<Args> wordsField(std::string_view key, std::optional<std::string> Args::*member, const char* what) {
    return {key, [key, member, what](const ostrel::json::Value& args, const Row& row, Args& out) {
                out.*member = rows::text(args, key, row);
                if (out.*member) shortWords(*(out.*member), what);
            }};
}

// Every field of `Args` read from the request, in their declared order; the
// first refusal stops the read.
template <class Args>
Args parse(const ostrel::json::Value& args) {
    Args out;
    for (const Field<Args>& f : Args::fields())
        f.read(args, ostrel::AgentVocabulary::property(Args::tool, f.rowKey.empty() ? f.key : f.rowKey), out);
    return out;
}

// Whether the request holds any member the fields of `Args` read.
template <class Args>
bool sentAny(const ostrel::json::Value& args) {
    const auto& all = Args::fields();
    return std::any_of(all.begin(), all.end(), [&](const Field<Args>& f) { return rows::sent(args, f.key); });
}

// The members the fields of each of `Args` read, in order.
template <class... Args>
std::vector<std::string_view> fieldKeys() {
    std::vector<std::string_view> keys;
    (..., [&] {
        for (const Field<Args>& f : Args::fields()) keys.push_back(f.key);
    }());
    return keys;
}

}  // namespace nimbalo::AgentArgs
