#pragma once
// The case lists of the interface enums. An enum crosses the interface by its
// case; a value outside the list is not a case and is refused at the boundary.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace ostrel {

// Specialised next to each enum: `type` is the enum's name, `names` its cases
// in declaration order (the interface's order).
template <class E>
struct EnumCases;

template <class E>
concept InterfaceEnum = std::is_enum_v<E> && requires {
    EnumCases<E>::type;
    EnumCases<E>::names;
};

template <InterfaceEnum E>
constexpr size_t caseCount() {
    return EnumCases<E>::names.size();
}

template <InterfaceEnum E>
constexpr size_t caseIndex(E v) {
    return static_cast<size_t>(static_cast<std::underlying_type_t<E>>(v));
}

template <InterfaceEnum E>
constexpr bool isCase(E v) {
    return caseIndex(v) < caseCount<E>();
}

// The case's name as the interface spells it ("tiltSlide", "static"); empty
// for a value that is not a case.
template <InterfaceEnum E>
constexpr std::string_view caseName(E v) {
    return isCase(v) ? EnumCases<E>::names[caseIndex(v)] : std::string_view{};
}

}  // namespace ostrel

// Declares EnumCases<E> with the given case names.
#define OSTREL_ENUM_CASES(E, ...)                                                        \
    template <>                                                                          \
    struct ostrel::EnumCases<ostrel::E> {                                                \
        static constexpr std::string_view type = #E;                                     \
        static constexpr std::array names = std::to_array<std::string_view>({__VA_ARGS__}); \
    }
