// The review issues list as it reads: the count, each issue's time past the
// trim and the opening card, and a symbol drawn for every kind.
#include <gtest/gtest.h>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/IssueRows.h"

namespace nimbalo {
namespace {

ostrel::ReviewIssue issueStartingAt(double start) {
    ostrel::ReviewIssue i;
    i.start = start;
    i.end = start + 1;
    return i;
}

TEST(IssueRows, CountsIssuesToCheck) {
    EXPECT_EQ(IssueRows::countLabel(3), "3 to check");
    EXPECT_EQ(IssueRows::countLabel(1), "1 to check");
}

TEST(IssueRows, ARowsTimeIsPastTheTrimAndTheOpeningCardsLead) {
    struct Case {
        double trimStart, openingCard, start, shown;
    };
    const Case cases[] = {
        {0, 0, 4, 4},        // no card
        {1.5, 0, 4, 5.5},    // past the trim
        {1.5, 2, 4, 7},      // a 2 s card: 1.5 s later
        {0, 0.3, 4, 4},      // a card shorter than its overlap adds nothing
        {0, 0.5, 4, 4},      // one exactly as long adds nothing either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openingCard);
        EXPECT_DOUBLE_EQ(IssueRows::shownSeconds(issueStartingAt(c.start), c.trimStart, c.openingCard), c.shown);
    }
    EXPECT_EQ(IssueRows::timeText(issueStartingAt(63.25), 0, 2), "1:04.75");
}

TEST(IssueRows, EveryKindHasASymbolThatIsDrawn) {
    using K = ostrel::ReviewIssue::Kind;
    for (int k = int(K::deadAir); k <= int(K::closeUpEmpty); ++k) {
        const std::string symbol = IssueRows::symbol(K(k));
        EXPECT_TRUE(Icons::has(symbol)) << k << " " << symbol;
    }
    EXPECT_EQ(IssueRows::symbol(K::deadAir), "hourglass");
    EXPECT_EQ(IssueRows::symbol(K::calloutAfterTap), "hand.tap");
    EXPECT_EQ(IssueRows::symbol(K::closeUpEmpty), "viewfinder");
}

}  // namespace
}  // namespace nimbalo
