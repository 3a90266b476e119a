// The export review's run: one review per key, a new key cancels the old
// one, and only a result for the current key is kept.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "NimbaloApp/exporting/ExportReview.h"
#include "FakeExportReview.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;

struct ReviewRig {
    fakes::FakeExportReview port;
    int changes = 0;
    std::unique_ptr<ExportReviewRun> run = std::make_unique<ExportReviewRun>(port, [this] { ++changes; });
    // Lets answers delivered through the event loop arrive.
    static void pump() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

void ensureCore() {
    static int argc = 1;
    static char name[] = "export_review_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

TEST(ExportReviewRun, OneReviewPerKeyWithTheGivenShapes) {
    ensureCore();
    ReviewRig r;
    r.run->show("16:9 false [] []", {OutputAspect::portrait});
    r.run->show("16:9 false [] []", {OutputAspect::portrait});  // same key: no second review
    ASSERT_EQ(r.port.asked.size(), 1u);
    EXPECT_EQ(r.port.asked[0].shapes, std::vector{OutputAspect::portrait});
    r.port.answer(0, 3);
    ReviewRig::pump();
    EXPECT_EQ(r.run->issues().size(), 3u);
    EXPECT_EQ(r.changes, 1);

    r.run->show("16:9 true [\"reels\"] []", {});
    ASSERT_EQ(r.port.asked.size(), 2u);
    r.port.answer(1, 1);
    ReviewRig::pump();
    EXPECT_EQ(r.run->issues().size(), 1u);

    // Shown anew, the same key reviews again.
    r.run->hide();
    r.run->show("16:9 true [\"reels\"] []", {});
    EXPECT_EQ(r.port.asked.size(), 3u);
}

TEST(ExportReviewRun, ALateAnswerForAnOlderKeyIsDropped) {
    ensureCore();
    ReviewRig r;
    r.run->show("a", {});
    r.run->show("b", {});
    ASSERT_EQ(r.port.asked.size(), 2u);
    r.port.answer(1, 2);
    ReviewRig::pump();
    EXPECT_EQ(r.run->issues().size(), 2u);
    r.port.answer(0, 5);  // the cancelled review answers after all
    ReviewRig::pump();
    EXPECT_EQ(r.run->issues().size(), 2u);
    EXPECT_EQ(r.changes, 1);
}

TEST(ExportReviewRun, HidingOrGoingAwayCancelsTheReview) {
    ensureCore();
    ReviewRig r;
    r.run->show("a", {});
    r.run->hide();
    r.port.answer(0, 4);
    ReviewRig::pump();
    EXPECT_TRUE(r.run->issues().empty());

    r.run->show("a", {});
    r.run.reset();
    r.port.answer(1, 4);  // nothing left to write to
    ReviewRig::pump();
    EXPECT_EQ(r.changes, 0);
}

}  // namespace
}  // namespace nimbalo
