// Update checks exist only with both information entries, outside a sandbox
// and outside scripted runs, and start once, when a first window can be main.
#include <gtest/gtest.h>

#include "NimbaloApp/shell/Updater.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

TEST(Updater, AvailableOnlyWithBothEntriesOutsideSandboxAndScriptedRuns) {
    const ostrel::json::Value both = {{"UpdateFeedAddress", "https://x/feed"}, {"UpdatePublicKey", ""}};
    const ostrel::json::Value feedOnly = {{"UpdateFeedAddress", "https://x/feed"}};
    EXPECT_TRUE(Updater::available(both, false, std::nullopt));
    EXPECT_FALSE(Updater::available(feedOnly, false, std::nullopt));
    EXPECT_FALSE(Updater::available(ostrel::json::Value::object(), false, std::nullopt));
    EXPECT_FALSE(Updater::available(both, false, std::string()));  // NIMBALO_SHOTS set, empty
    EXPECT_FALSE(Updater::available(both, true, std::nullopt));    // sandboxed
}

struct CountingUpdates final : UpdateFramework {
    int& starts;
    explicit CountingUpdates(int& s) : starts(s) {}
    void startUpdater() override { ++starts; }
    void checkForUpdates() override {}
    bool canCheckForUpdates() const override { return true; }
};

TEST(Updater, StartsAtOnceWhenAWindowCanBeMain) {
    fakes::VirtualScheduler clock;
    int starts = 0;
    Updater updater(clock, std::make_unique<CountingUpdates>(starts));
    updater.start(true);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(updater.waiting());
    updater.windowBecameMain();
    clock.advance(1);
    EXPECT_EQ(starts, 1);
}

TEST(Updater, WaitsForTheFirstMainWindowAndStartsOnce) {
    fakes::VirtualScheduler clock;
    int starts = 0;
    Updater updater(clock, std::make_unique<CountingUpdates>(starts));
    updater.start(false);
    EXPECT_TRUE(updater.waiting());
    clock.advance(5);
    EXPECT_EQ(starts, 0);
    updater.windowBecameMain();
    updater.windowBecameMain();  // two windows in quick succession
    EXPECT_EQ(starts, 0);        // on the next turn
    clock.turn();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(updater.waiting());
    updater.windowBecameMain();
    clock.advance(1);
    EXPECT_EQ(starts, 1);
}

TEST(Updater, WithoutAFrameworkNothingStarts) {
    fakes::VirtualScheduler clock;
    Updater updater(clock, nullptr);
    updater.start(true);
    updater.start(false);
    updater.windowBecameMain();
    clock.advance(1);
    EXPECT_FALSE(updater.started());
    EXPECT_FALSE(updater.waiting());
}

TEST(Updater, ThisPlatformsFrameworkSaysItChecksNothing) {
    std::vector<std::string> lines;
    NoUpdateFramework none([&](const std::string& l) { lines.push_back(l); });
    none.startUpdater();
    EXPECT_FALSE(none.canCheckForUpdates());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no update service"), std::string::npos);
}

}  // namespace
}  // namespace nimbalo
