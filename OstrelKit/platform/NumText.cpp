#include "OstrelKit/platform/NumText.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>

#include "base/Escaped.h"

namespace ostrel::NumText {

namespace {

constexpr int kMostDigits = 100;

// std::to_chars with a precision is specified as printf in the C locale.
std::string toChars(double x, std::chars_format format, int precision) {
    // 309 integer digits, a sign, a point and the decimals at most.
    char buf[320 + kMostDigits];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, format, precision);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

void appendTwoDigits(std::string& out, int64_t n) {
    out += char('0' + n / 10);
    out += char('0' + n % 10);
}

}  // namespace

std::string fixed(double x, int digits) {
    return toChars(x, std::chars_format::fixed, std::clamp(digits, 0, kMostDigits));
}

std::string general(double x, int precision) {
    return toChars(x, std::chars_format::general, std::clamp(precision, 0, kMostDigits));
}

std::string signedFixed(double x, int digits) {
    std::string text = fixed(x, digits);
    if (!text.empty() && text.front() != '-') text.insert(text.begin(), '+');
    return text;
}

namespace {

// Shortest round-trip digits; a plain form gets ".0", an exponent keeps two
// digits at least ("1e-05").
template <class F>
std::string shortestOf(F x, F exponentFrom) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    char buf[64];
    const F magnitude = std::fabs(x);
    const bool exponent = magnitude != 0 && (magnitude < F(1e-4) || magnitude >= exponentFrom);
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, x, exponent ? std::chars_format::scientific : std::chars_format::fixed);
    if (ec != std::errc()) return {};
    std::string text(buf, end);
    if (!exponent) return text.find('.') == std::string::npos ? text + ".0" : text;
    return text;
}

}  // namespace

std::string shortest(double x) { return shortestOf(x, 9007199254740992.0); }

std::string shortest(float x) { return shortestOf(x, 16777216.0f); }

std::string textList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        out += '"' + base::escaped(items[i]) + '"';
    }
    return out + "]";
}

std::optional<double> wholeNumber(std::string_view text) {
    // from_chars takes no plus sign; a sign after it would be a second one.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string formatFileSize(double bytes) {
    if (!std::isfinite(bytes) || bytes < 1) return "Zero KB";
    const double whole = std::trunc(bytes);
    if (whole < 1000) return fixed(whole, 0) + (whole == 1 ? " byte" : " bytes");
    struct Unit {
        const char* name;
        double size;
        int digits;
    };
    static constexpr Unit units[] = {{"KB", 1e3, 0}, {"MB", 1e6, 1}, {"GB", 1e9, 2}, {"TB", 1e12, 2}};
    const Unit* unit = &units[0];
    for (const Unit& u : units)
        if (whole >= u.size) unit = &u;
    std::string text = fixed(whole / unit->size, unit->digits);
    // "2 MB", never "2.0 MB".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text + " " + unit->name;
}

std::string formatTime(double seconds) {
    // NaN, negatives and -0 read as 0; beyond 1e15 no minute count is meaningful.
    const double t = seconds > 0 ? std::fmin(seconds, 1e15) : 0.0;
    // Rounding the decimal text (not t * 100) keeps printf's rounding of t.
    std::string text = fixed(t, 2);
    text.erase(text.size() - 3, 1);
    int64_t hundredths = 0;
    std::from_chars(text.data(), text.data() + text.size(), hundredths);
    const int64_t minutes = hundredths / 6000;
    const int64_t rest = hundredths % 6000;
    char buf[24];
    std::string out(buf, std::to_chars(buf, buf + sizeof buf, minutes).ptr);
    out += ':';
    appendTwoDigits(out, rest / 100);
    out += '.';
    appendTwoDigits(out, rest % 100);
    return out;
}

std::string reviewSeconds(double seconds) {
    return fixed(seconds, seconds < 9.95 ? 1 : 0) + " s";
}

void useCNumbers() {
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace ostrel::NumText
