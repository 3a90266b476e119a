#pragma once
// The review issues list as it reads: its button's count, one symbol per kind
// of issue, and each issue's time on the exported video's clock.
#include <cstddef>
#include <string>

#include "OstrelKit/analysis/ReviewInput.h"

namespace nimbalo::IssueRows {

inline constexpr const char* heading = "To Check";
inline constexpr const char* countHelp = "What polishing couldn't fix on its own";
inline constexpr const char* labelHelp = "What to check before exporting";
inline constexpr const char* rowHelp = "Go to it";

// "3 to check".
std::string countLabel(size_t issues);
// The SF Symbols name of a kind of issue.
std::string symbol(ostrel::ReviewIssue::Kind kind);
// Seconds shown for an issue: past the trimmed start and the opening card's
// lead, which is the card's length less its 0.5 s overlap (none when that is
// below 0 or there is no card).
double shownSeconds(const ostrel::ReviewIssue& issue, double trimStart, double openingCard);
std::string timeText(const ostrel::ReviewIssue& issue, double trimStart, double openingCard);

}  // namespace nimbalo::IssueRows
