#include "engine/model/FloatText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace engine::model {

std::string float_text(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0.0" : "0.0";
    // The shortest digits that read back to v, then placed by their exponent
    // (fixed-format to_chars would prefer fewer characters over fewer digits).
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string s(buf, res.ptr);
    const size_t e_at = s.find('e');
    const bool negative = s[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e_at; ++i)
        if (s[i] != '.') digits += s[i];
    const int exp = std::stoi(s.substr(e_at + 1));
    const std::string sign = negative ? "-" : "";
    const float mag = std::fabs(v);
    if (mag < 1e-4f || mag >= 1e16f) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += "." + digits.substr(1);
        return sign + mantissa + "e" + std::to_string(exp);
    }
    const auto n = static_cast<int>(digits.size());
    if (exp < 0) return sign + "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    if (exp >= n - 1) return sign + digits + std::string(static_cast<size_t>(exp - (n - 1)), '0') + ".0";
    return sign + digits.substr(0, static_cast<size_t>(exp) + 1) + "." + digits.substr(static_cast<size_t>(exp) + 1);
}

std::string float_list(std::span<const float> values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += float_text(values[i]);
    }
    out += ']';
    return out;
}

}  // namespace engine::model
