#pragma once
// A text as the inside of a quoted literal, the way the printed forms of
// names and lists show it: quotes, backslashes and control characters
// escaped ("\n", "\t", "\u{1b}"), everything else as it is.
#include <string>
#include <string_view>

namespace base {

inline std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\u{";
                if (c >= 0x10) out += kHex[c >> 4];
                out += kHex[c & 0xf];
                out += '}';
            } else {
                out += ch;
            }
        }
    }
    return out;
}

}  // namespace base
