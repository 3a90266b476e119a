#include "NimbaloApp/inspector/SliderFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "OstrelKit/platform/NumText.h"
#include "base/Num.h"

namespace nimbalo {

namespace {

constexpr const char* kSliderNoNumber = "\u2013";  // an en dash for what cannot be shown

// whole(v × scale) as text, the scale applied in the value's own precision.
std::string sliderWholeText(float scaled) {
    const auto n = wholeNumber(scaled);
    return n ? std::to_string(*n) : std::string(kSliderNoNumber);
}

std::string sliderFixedText(float v, int digits) {
    return std::isfinite(v) ? ostrel::NumText::fixed(v, digits) : std::string(kSliderNoNumber);
}

std::string multiplierText(float v) {
    if (!std::isfinite(v)) return kSliderNoNumber;
    const auto tenths = wholeNumber(v * 10.0f);
    if (!tenths) return kSliderNoNumber;
    const bool oneDecimal = std::fabs(double(v) - double(*tenths) / 10.0) < 0.005;
    return ostrel::NumText::fixed(v, oneDecimal ? 1 : 2) + "\u00d7";
}

std::string bounceText(float v) {
    if (v < 0.2f) return "None";
    if (v < 0.4f) return "Low";
    if (v <= 0.6f) return "Normal";
    if (v < 0.8f) return "High";
    return "Max";
}

// Steps 1 to 3 of reading: the typographic minus and the decimal comma
// become "-" and ".", then every character but digits, "." and "-" goes.
std::string typedNumberCharacters(std::string_view typed) {
    static constexpr std::string_view kMinusSign = "\u2212";
    std::string kept;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed.substr(i, kMinusSign.size()) == kMinusSign) {
            kept += '-';
            i += kMinusSign.size() - 1;
            continue;
        }
        const char c = typed[i];
        if (c == ',' || c == '.') {
            kept += '.';
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            kept += c;
        }
    }
    return kept;
}

// Step 4: an optional leading "-", digits with at most one "." among them,
// at least one digit.
std::optional<float> readTypedDecimal(const std::string& s) {
    size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    int digits = 0, points = 0;
    bool wholePart = false;  // a non-zero digit before the point
    for (size_t k = i; k < s.size(); ++k) {
        if (s[k] == '.') {
            if (++points > 1) return std::nullopt;
        } else if (s[k] == '-') {
            return std::nullopt;
        } else {
            ++digits;
            if (!points && s[k] != '0') wholePart = true;
        }
    }
    if (digits == 0) return std::nullopt;
    // from_chars wants a digit before the point: ".5" reads as "0.5".
    std::string body = s.substr(i);
    if (body.front() == '.') body.insert(body.begin(), '0');
    float value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (end != body.data() + body.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too large for a float is infinity of its sign; too small is zero.
        value = wholePart ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (error != std::errc{}) {
        return std::nullopt;
    }
    return i == 1 ? -value : value;
}

}  // namespace

float ValueRange::clamp(float v) const { return base::num::clamp(v, lower, upper); }

std::optional<int64_t> wholeNumber(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const double r = std::round(x);  // halves away from zero
    // 2^63 is the first double past the 64-bit range.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(r);
}

std::string text(SliderFormat format, float v) {
    switch (format) {
        case SliderFormat::percent:
            return wholeNumber(v * 100.0f) ? sliderWholeText(v * 100.0f) + "%" : kSliderNoNumber;
        case SliderFormat::degrees:
            return wholeNumber(v) ? sliderWholeText(v) + "\u00b0" : kSliderNoNumber;
        case SliderFormat::multiplier:
            return multiplierText(v);
        case SliderFormat::bounce:
            return std::isfinite(v) ? bounceText(v) : kSliderNoNumber;
        case SliderFormat::seconds:
            return std::isfinite(v) ? sliderFixedText(v, 1) + " s" : kSliderNoNumber;
        case SliderFormat::millimetres:
            return wholeNumber(v) ? sliderWholeText(v) + " mm" : kSliderNoNumber;
        case SliderFormat::points:
            return titlePoints(v);
    }
    return kSliderNoNumber;
}

std::string editText(SliderFormat format, float v) {
    switch (format) {
        case SliderFormat::percent:
            return sliderWholeText(v * 100.0f);
        case SliderFormat::degrees:
        case SliderFormat::millimetres:
            return sliderWholeText(v);
        case SliderFormat::multiplier:
        case SliderFormat::seconds:
            return sliderFixedText(v, 2);
        case SliderFormat::bounce:
            return {};
        case SliderFormat::points:
            return sliderWholeText(v * 1080.0f);
    }
    return {};
}

std::optional<float> parse(SliderFormat format, std::string_view typed) {
    if (format == SliderFormat::bounce) return std::nullopt;
    const auto number = readTypedDecimal(typedNumberCharacters(typed));
    if (!number) return std::nullopt;
    switch (format) {
        case SliderFormat::percent:
            return *number / 100.0f;
        case SliderFormat::points:
            return *number / 1080.0f;
        default:
            return number;
    }
}

std::string titlePoints(float value) {
    return wholeNumber(value * 1080.0f) ? sliderWholeText(value * 1080.0f) + " pt" : kSliderNoNumber;
}

}  // namespace nimbalo
