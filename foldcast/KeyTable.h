#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace foldcast {

// A key of the keyboard usage page (7) and whether Shift goes with it.
struct KeyStroke {
    uint32_t usage = 0;
    bool shift = false;
    bool operator==(const KeyStroke&) const = default;
};

inline constexpr uint32_t keyboardUsagePage = 7;
inline constexpr uint32_t leftShiftUsage = 0xE1;

// The key that types one UTF-16 character on a US layout, or nothing.
std::optional<KeyStroke> keyFor(char16_t character);

// The usage a key name of the "key" command presses, or nothing.
std::optional<uint32_t> namedKey(std::string_view name);

}  // namespace foldcast
