#include "trevanta_mcp/project/Guide.h"

#include <algorithm>

#include "OstrelKit/platform/TextUnits.h"
#include "trevanta_mcp/project/Blanks.h"

namespace mcp {
namespace {

// The section a decimal integer names; -1 for an integer out of range, none
// for text that is not one.
std::optional<long> sectionNumber(std::string_view query) {
    std::string_view digits = query;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto first = digits.find_first_not_of('0');
    digits = first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    if (digits.size() > 2) return -1;
    long number = 0;
    for (char c : digits) number = number * 10 + (c - '0');
    if (negative && number != 0) return -1;
    return number;
}

std::string sectionText(size_t number) {
    const auto& section = guideSections()[number];
    return "## " + std::to_string(number) + ". " + std::string(section.title) + "\n\n" + std::string(section.body);
}

}  // namespace

std::string guideContents() {
    std::string out = "The Trevanta guide, by section (trevanta_guide section <number>):\n";
    const auto sections = guideSections();
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) out += "\n";
        out += std::to_string(i) + ". " + std::string(sections[i].title);
    }
    return out;
}

std::string kestruneGuide(const std::optional<std::string>& section) {
    const auto sections = guideSections();
    if (!section || trimmedBlanks(*section).empty()) {
        std::string out = "# Making an app demo video with Trevanta\n\n" + guideContents();
        for (size_t i = 0; i < sections.size(); ++i) out += "\n\n" + sectionText(i);
        return out;
    }
    const std::string query = ostrel::TextUnits::lowercased(trimmedBlanks(*section));
    if (query == "contents") return guideContents();
    const std::string notFound = "No section \u201c" + query + "\u201d.\n\n" + guideContents();
    std::optional<size_t> chosen;
    if (auto number = sectionNumber(query)) {
        if (*number < 0 || static_cast<size_t>(*number) >= sections.size()) return notFound;
        chosen = static_cast<size_t>(*number);
    } else {
        for (size_t i = 0; i < sections.size() && !chosen; ++i)
            if (ostrel::TextUnits::lowercased(sections[i].title).find(query) != std::string::npos) chosen = i;
    }
    if (!chosen) return notFound;
    return sectionText(*chosen) + "\n\n---\n" + guideContents();
}

}  // namespace mcp
