#include "engine/model/ModelText.h"

#include <algorithm>
#include <cstdio>

#include "base/Escaped.h"

namespace engine::model {

bool contains_ascii_ci(const std::optional<std::string>& name, std::string_view needle) {
    if (!name) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(name->begin(), name->end(), needle.begin(), needle.end(),
                       [&](char a, char b) { return lower(a) == b; }) != name->end();
}

std::string debug_name(const std::optional<std::string>& name) {
    if (!name) return "None";
    return "Some(\"" + base::escaped(*name) + "\")";
}

bool valid_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        size_t len;
        char32_t cp;
        char32_t min;
        if (b < 0x80) { ++i; continue; }
        if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
        else return false;
        if (n - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace engine::model
