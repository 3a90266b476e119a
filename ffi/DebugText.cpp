#include "ffi/DebugText.h"

#include <charconv>
#include <cmath>

namespace ffi {

std::string debug_float(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    const float mag = std::fabs(v);
    char buf[64];
    if (mag != 0.0f && (mag < 1e-4f || mag >= 1e16f)) {
        // Shortest digits in scientific form, written as "d.ddde±x" without padding.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        std::string s(buf, end);
        const size_t e = s.find('e');
        std::string mantissa = s.substr(0, e);
        int exponent = std::stoi(s.substr(e + 1));
        return mantissa + "e" + std::to_string(exponent);
    }
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, end);
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
}

std::string debug_list(std::span<const float> values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += debug_float(values[i]);
    }
    out += ']';
    return out;
}

}  // namespace ffi
