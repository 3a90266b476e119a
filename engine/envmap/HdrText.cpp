#include "engine/envmap/HdrText.h"

#include <array>
#include <charconv>

#include "engine/util/Utf8.h"

namespace engine::envmap::hdr_text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t cp;
    size_t len;  // bytes consumed
};

// One code point at the start of `s`; an invalid sequence yields U+FFFD
// for its longest valid-looking prefix (at least one byte).
Decoded decode_one(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = b(0);
    if (lead < 0x80) return {lead, 1};
    size_t need = 0;
    char32_t cp = 0;
    uint8_t lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return {kReplacement, 1};
    }
    size_t i = 1;
    for (; i <= need; ++i) {
        if (i >= s.size()) return {kReplacement, i};
        const uint8_t c = b(i);
        const uint8_t l = i == 1 ? lo : 0x80;
        const uint8_t h = i == 1 ? hi : 0xBF;
        if (c < l || c > h) return {kReplacement, i};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, i};
}

bool is_space(char32_t c) {
    static constexpr std::array<char32_t, 10> kOthers = {0x20,   0x85,   0xA0,   0x1680, 0x2028,
                                                         0x2029, 0x202F, 0x205F, 0x3000, 0x09};
    if (c >= 0x09 && c <= 0x0D) return true;
    if (c >= 0x2000 && c <= 0x200A) return true;
    for (char32_t o : kOthers) {
        if (c == o) return true;
    }
    return false;
}

}  // namespace

std::string_view trim(std::string_view line) {
    size_t start = 0;
    while (start < line.size()) {
        const Decoded d = decode_one(line.substr(start));
        if (!is_space(d.cp)) break;
        start += d.len;
    }
    size_t end = start;
    for (size_t i = start; i < line.size();) {
        const Decoded d = decode_one(line.substr(i));
        i += d.len;
        if (!is_space(d.cp)) end = i;
    }
    return line.substr(start, end - start);
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = std::string_view::npos;
    for (size_t i = 0; i < line.size();) {
        const Decoded d = decode_one(line.substr(i));
        if (is_space(d.cp)) {
            if (start != std::string_view::npos) out.push_back(line.substr(start, i - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
        i += d.len;
    }
    if (start != std::string_view::npos) out.push_back(line.substr(start));
    return out;
}

std::optional<uint32_t> parse_u32(std::string_view word) {
    if (word.starts_with('+')) word.remove_prefix(1);
    if (word.empty()) return std::nullopt;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    uint32_t v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return v;
}

std::string quoted(std::string_view line) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < line.size();) {
        const Decoded d = decode_one(line.substr(i));
        i += d.len;
        switch (d.cp) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case 0: out += "\\0"; break;
            default:
                if (d.cp < 0x20 || d.cp == 0x7F) {
                    out += "\\u{";
                    if (d.cp >= 0x10) out += kHex[d.cp >> 4];
                    out += kHex[d.cp & 0xF];
                    out += '}';
                } else {
                    utf8::append(out, d.cp);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace engine::envmap::hdr_text
