#include "OstrelKit/analysis/ReadingTime.h"

#include <algorithm>
#include <string>

#include "OstrelKit/platform/TextUnits.h"

namespace ostrel::Review {

double readingTime(std::string_view text) {
    // Line breaks: U+000A...U+000D, U+0085, U+2028 and U+2029.
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x0A && c <= 0x0D) continue;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            ++i;
            continue;
        }
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            i += 2;
            continue;
        }
        kept += text[i];
    }
    return std::max(double(TextUnits::characterCount(kept)) / 15 + 0.5, 1.2);
}

}  // namespace ostrel::Review
