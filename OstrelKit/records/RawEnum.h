#pragma once
// Framework enumerations stored by a raw string value (the case name, or a
// given text such as "16:9"). Reading a string that is no raw value fails
// with a data-corrupted error, which fails the enclosing record.
//
//   OSTREL_RAW_ENUM(OutputCodec, {"hevc", hevc}, {"h264", h264}, ...);
//
// declares the table (in declaration order, which is also `allCases`) at
// namespace scope, outside any namespace.
#include <optional>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Json.h"

#define OSTREL_RAW_ENUM(E, ...)                                               \
    template <>                                                               \
    struct ostrel::json::Names<ostrel::E> {                                   \
        static std::span<const NameEntry<ostrel::E>> table() {                \
            using enum ostrel::E;                                             \
            static constexpr NameEntry<ostrel::E> entries[] = {__VA_ARGS__};  \
            return entries;                                                   \
        }                                                                     \
        static constexpr std::string_view type = #E;                          \
        static constexpr bool raw = true;                                     \
    }

namespace ostrel {

template <class E>
concept RawEnum = json::Named<E> && json::Names<E>::raw;

template <RawEnum E>
std::string_view rawValue(E value) {
    return json::nameOf(value);
}

// The case whose raw value is exactly `text` (case matters); none otherwise.
template <RawEnum E>
std::optional<E> fromRawValue(std::string_view text) {
    return json::lookup<E>(text);
}

// Every case, in declaration order.
template <RawEnum E>
std::vector<E> allCases() {
    std::vector<E> cases;
    for (const auto& e : json::Names<E>::table()) cases.push_back(e.value);
    return cases;
}

}  // namespace ostrel
