#pragma once

#include <string>
#include <vector>

#include "foldcast/Hid.h"

namespace foldcast {

inline constexpr double tapSeconds = 0.07;
inline constexpr double defaultTypeInterval = 0.06;

// Runs one command (a list of words) through the HID services: success or
// failure, nothing written anywhere.
bool run(Hid& hid, const std::vector<std::string>& words);

// The keys that type a text given as Base64 of its UTF-8 bytes; nothing when
// it doesn't decode, is empty, or holds a character without a key.
std::optional<std::vector<KeyStroke>> keysForText(std::string_view base64);

bool isOrientation(std::string_view name);

}  // namespace foldcast
