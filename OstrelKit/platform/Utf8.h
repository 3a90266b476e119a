#pragma once
// Whether bytes are UTF-8 text, read one character at a time. File names on
// Linux are bytes: any name may hold some that are not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel::utf8 {

// The bytes of the character starting at `i` (1 to 4); 0 when none starts
// there: a stray or cut-off byte, an overlong form, a surrogate or past U+10FFFF.
inline size_t charLength(std::string_view s, size_t i) {
    const auto c = uint8_t(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto d = uint8_t(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

inline bool valid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = charLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// `s` with each byte that starts no character written as "%HH"; UTF-8 text as it is.
inline std::string escaped(std::string_view s) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = charLength(s, i);
        if (n == 0) {
            const auto c = uint8_t(s[i]);
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
            ++i;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace ostrel::utf8
