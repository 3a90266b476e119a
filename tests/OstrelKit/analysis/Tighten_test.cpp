// Cuts that bring a stretch near an aimed length, searched over the gap limit.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelKit/analysis/Tighten.h"

using namespace ostrel;
using TightenSpan = Tighten::Span;

namespace {

double leftAfter(const std::vector<TightenSpan>& spans, double length) {
    for (const TightenSpan& s : spans) length -= s.to - s.from;
    return length;
}

void expectCuts(const std::vector<TightenSpan>& got, const std::vector<TightenSpan>& want, double tolerance) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].from, want[i].from, tolerance) << i;
        EXPECT_NEAR(got[i].to, want[i].to, tolerance) << i;
    }
}

// In order, apart, each longer than 0.1 s, none across an event.
void expectWellFormed(const std::vector<TightenSpan>& spans, std::vector<double> events) {
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_GT(spans[i].to - spans[i].from, 0.1);
        if (i > 0) {
            EXPECT_LE(spans[i - 1].to, spans[i].from);
        }
        for (double e : events) EXPECT_FALSE(spans[i].from < e && e < spans[i].to) << e;
    }
}

}  // namespace

TEST(Tighten, GapLimitSettlesOnTheAim) {
    // A gap limit of 5 s: 2 s kept before the first event, 3 s after and 2 s
    // before each long wait, 5 s of tail.
    auto spans = Tighten::cuts({13, 3}, 20, 12);
    expectCuts(spans, {{0, 1}, {6, 11}, {18, 20}}, 1e-4);
    EXPECT_NEAR(leftAfter(spans, 20), 12, 1e-4);
    EXPECT_LE(leftAfter(spans, 20), 12);  // the aim is reached
    expectWellFormed(spans, {3, 13});

    // One event at the start: no lead-in to cut, the tail shrinks to the aim.
    spans = Tighten::cuts({0}, 20, 10);
    expectCuts(spans, {{10, 20}}, 1e-4);
}

TEST(Tighten, NothingToCut) {
    EXPECT_TRUE(Tighten::cuts({}, 20, 10).empty());
    EXPECT_TRUE(Tighten::cuts({-1, 21, NAN}, 20, 10).empty());
    EXPECT_TRUE(Tighten::cuts({5}, 20, 19.75).empty());
    EXPECT_TRUE(Tighten::cuts({5}, 20, 25).empty());
    EXPECT_FALSE(Tighten::cuts({5}, 20, 19.7).empty());
}

TEST(Tighten, LooseLimitAndTightestLimit) {
    // Cutting the lead-in at the loosest limit already reaches the aim.
    expectCuts(Tighten::cuts({15}, 20, 19), {{0, 7}}, 1e-12);

    // Events every 3 s: even a 2 s limit leaves more than 5 s, so its cuts
    // are the answer: 1.2 s kept after each event, 0.8 s before the next.
    const std::vector<double> events{0, 3, 6, 9, 12, 15, 18};
    const auto spans = Tighten::cuts(events, 20, 5);
    expectCuts(spans, {{1.2, 2.2}, {4.2, 5.2}, {7.2, 8.2}, {10.2, 11.2}, {13.2, 14.2}, {16.2, 17.2}}, 1e-12);
    EXPECT_GT(leftAfter(spans, 20), 5);
    expectWellFormed(spans, events);
}

TEST(Tighten, CloseOrRepeatedEventsKeepTheirWaits) {
    // Half a second apart, or the same event twice: only the lead-in and the tail can go.
    for (const std::vector<double>& events :
         {std::vector<double>{8, 8.5, 9, 9.5}, std::vector<double>{9, 9, 9.5, 9.5}}) {
        const auto spans = Tighten::cuts(events, 20, 8);
        ASSERT_EQ(spans.size(), 2u);
        EXPECT_EQ(spans[0].from, 0);
        EXPECT_LT(spans[0].to, events.front());
        EXPECT_GT(spans[1].from, events.back());
        EXPECT_EQ(spans[1].to, 20);
        expectWellFormed(spans, events);
    }
}
