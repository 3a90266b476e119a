#include "foldcast/Numbers.h"

#include <charconv>
#include <cfloat>
#include <string>

namespace foldcast {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decimal exponent of the number's first significant digit, saturated, for
// telling an overflow from an underflow.
long long leadingExponent(std::string_view mantissa, long long exponent) {
    long long intDigits = 0;
    long long fracZeros = 0;
    bool seenPoint = false;
    bool significant = false;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenPoint) {
            if (significant || c != '0') {
                significant = true;
                ++intDigits;
            }
        } else if (!significant) {
            if (c != '0') break;
            ++fracZeros;
        }
    }
    return significant ? exponent + intDigits : exponent - fracZeros;
}

}  // namespace

double readNumber(std::string_view word) {
    size_t i = 0;
    while (i < word.size() && isSpace(word[i])) ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
        negative = word[i] == '-';
        ++i;
    }
    const size_t start = i;
    size_t digits = 0;
    while (i < word.size() && isDigit(word[i])) ++i, ++digits;
    if (i < word.size() && word[i] == '.') {
        ++i;
        while (i < word.size() && isDigit(word[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    const size_t mantissaEnd = i;
    long long exponent = 0;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < word.size() && (word[j] == '+' || word[j] == '-')) {
            expNegative = word[j] == '-';
            ++j;
        }
        if (j < word.size() && isDigit(word[j])) {
            while (j < word.size() && isDigit(word[j])) {
                if (exponent < 1000000000) exponent = exponent * 10 + (word[j] - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            i = j;
        }
    }
    const std::string_view text = word.substr(start, i - start);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        const std::string_view mantissa = word.substr(start, mantissaEnd - start);
        value = leadingExponent(mantissa, exponent) > 0 ? DBL_MAX : 0.0;
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return 0.0;
    }
    return negative ? -value : value;
}

double clampTo(double value, double lo, double hi) {
    if (!(value > lo)) return lo;
    if (value > hi) return hi;
    return value;
}

}  // namespace foldcast
