// The words automatic edits report with, and the order of review issues.
#include <gtest/gtest.h>

#include "NimbaloApp/direction/Summary.h"

namespace nimbalo {
namespace {

using SummaryKind = ostrel::ReviewIssue::Kind;

ostrel::ReviewIssue summaryIssue(double start, SummaryKind kind, std::string message = {}) {
    ostrel::ReviewIssue issue;
    issue.start = start;
    issue.kind = kind;
    issue.message = std::move(message);
    return issue;
}

TEST(SummaryWords, CountAddsAnSUnlessExactlyOne) {
    EXPECT_EQ(Summary::count(1, "title"), "1 title");
    EXPECT_EQ(Summary::count(0, "title"), "0 titles");
    EXPECT_EQ(Summary::count(2, "camera move"), "2 camera moves");
    EXPECT_EQ(Summary::count(-1, "cut"), "-1 cuts");
}

TEST(SummaryWords, SentenceJoinsWithAndAndUpperCasesOnlyTheFirstCharacter) {
    const struct {
        std::vector<std::string> phrases;
        std::string sentence;
    } cases[] = {
        {{}, ""},
        {{"one"}, "One"},
        {{"a", "b"}, "A and b"},
        {{"one", "two", "three", "four"}, "One, two, three and four"},
        {{"Already", "b"}, "Already and b"},
        {{"3 titles", "x"}, "3 titles and x"},
        {{"", "b"}, " and b"},
        {{"\xC3\xA9t\xC3\xA9"}, "\xC3\x89t\xC3\xA9"},  // été: one accented letter upper-cased
        {{"\xC3\x9F"}, "SS"},                          // ß has a two-letter upper case
    };
    for (const auto& c : cases) EXPECT_EQ(Summary::sentence(c.phrases), c.sentence);
}

TEST(SummaryWords, IssuesGoByStartThenKindNameKeepingTheirOrderOtherwise) {
    std::vector<ostrel::ReviewIssue> issues{summaryIssue(2, SummaryKind::titleSmall, "first"), summaryIssue(2, SummaryKind::deadAir),
                                            summaryIssue(2, SummaryKind::titleSmall, "second"), summaryIssue(1, SummaryKind::titlesOverlap),
                                            summaryIssue(2, SummaryKind::titlesOverlap), summaryIssue(2, SummaryKind::titleOffFrame)};
    Summary::sortIssues(issues);
    std::vector<std::string> order;
    for (const auto& issue : issues)
        order.push_back(std::string(ostrel::rawValue(issue.kind)) + (issue.message.empty() ? "" : " " + issue.message));
    // An upper-case letter sorts before "s": titleSmall before titlesOverlap.
    EXPECT_EQ(order, (std::vector<std::string>{"titlesOverlap", "deadAir", "titleOffFrame", "titleSmall first",
                                               "titleSmall second", "titlesOverlap"}));
}

}  // namespace
}  // namespace nimbalo
