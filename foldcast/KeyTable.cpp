#include "foldcast/KeyTable.h"

#include <array>
#include <utility>

namespace foldcast {
namespace {

// Position p of the first two rows types usage 45 + p; position 5 is a space
// that never matches, so usage 50 never comes out.
constexpr std::u16string_view plainRow = u"-=[]\\ ;'`,./";
constexpr std::u16string_view shiftedRow = u"_+{}| :\"~<>?";
// Position p of the shifted digit row types usage 30 + p.
constexpr std::u16string_view digitSymbols = u"!@#$%^&*()";

}  // namespace

std::optional<KeyStroke> keyFor(char16_t c) {
    switch (c) {
        case 8: return KeyStroke{42, false};
        case 9: return KeyStroke{43, false};
        case 10: return KeyStroke{40, false};
        case 32: return KeyStroke{44, false};
        case u'0': return KeyStroke{39, false};
        default: break;
    }
    if (c >= u'1' && c <= u'9') return KeyStroke{uint32_t(c) - 19, false};
    if (c >= u'a' && c <= u'z') return KeyStroke{uint32_t(c) - 93, false};
    if (c >= u'A' && c <= u'Z') return KeyStroke{uint32_t(c) - 61, true};
    if (const size_t p = plainRow.find(c); p != std::u16string_view::npos && c != u' ') {
        return KeyStroke{uint32_t(45 + p), false};
    }
    if (const size_t p = shiftedRow.find(c); p != std::u16string_view::npos && c != u' ') {
        return KeyStroke{uint32_t(45 + p), true};
    }
    if (const size_t p = digitSymbols.find(c); p != std::u16string_view::npos) {
        return KeyStroke{uint32_t(30 + p), true};
    }
    return std::nullopt;
}

std::optional<uint32_t> namedKey(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, uint32_t>, 9> keys{{
        {"return", 40}, {"escape", 41}, {"delete", 42}, {"tab", 43}, {"space", 44},
        {"right", 79}, {"left", 80}, {"down", 81}, {"up", 82},
    }};
    for (const auto& [keyName, usage] : keys) {
        if (keyName == name) return usage;
    }
    return std::nullopt;
}

}  // namespace foldcast
