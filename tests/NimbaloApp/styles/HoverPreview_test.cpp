// The rest-before-preview delay of the preset cards on the stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NimbaloApp/styles/HoverPreview.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace hover_preview_test {

struct HoverRig {
    fakes::VirtualScheduler clock;
    std::vector<std::string> log;
};

TEST(HoverPreview, CrossingQuicklyStartsAndStopsNothing) {
    HoverRig rig;
    HoverPreview a(rig.clock, [&] { rig.log.push_back("start"); }, [&] { rig.log.push_back("stop"); });
    a.hovered(true);
    rig.clock.advance(0.1);
    a.hovered(false);
    rig.clock.advance(1);
    EXPECT_TRUE(rig.log.empty());
}

TEST(HoverPreview, RestingStartsOnceAndLeavingStopsOnce) {
    HoverRig rig;
    HoverPreview a(rig.clock, [&] { rig.log.push_back("start"); }, [&] { rig.log.push_back("stop"); });
    a.hovered(true);
    rig.clock.advance(0.13);
    rig.clock.advance(1);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start"}));
    a.hovered(false);
    a.hovered(false);
    rig.clock.advance(1);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start", "stop"}));
}

TEST(HoverPreview, NextCardStartsOnlyAfterItsOwnDelay) {
    HoverRig rig;
    HoverPreview a(rig.clock, [&] { rig.log.push_back("start a"); }, [&] { rig.log.push_back("stop a"); });
    HoverPreview b(rig.clock, [&] { rig.log.push_back("start b"); }, [&] { rig.log.push_back("stop b"); });
    a.hovered(true);
    rig.clock.advance(0.5);
    a.hovered(false);
    b.hovered(true);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start a", "stop a"}));
    rig.clock.advance(0.1);
    EXPECT_EQ(rig.log.size(), 2u);
    rig.clock.advance(0.03);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start a", "stop a", "start b"}));
}

TEST(HoverPreview, ACardThatGoesEndsItsPreview) {
    HoverRig rig;
    {
        HoverPreview a(rig.clock, [&] { rig.log.push_back("start"); }, [&] { rig.log.push_back("stop"); });
        a.hovered(true);
        rig.clock.advance(0.2);
    }
    {
        HoverPreview waiting(rig.clock, [&] { rig.log.push_back("late start"); }, {});
        waiting.hovered(true);
    }
    rig.clock.advance(1);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start", "stop"}));
}

}  // namespace hover_preview_test
}  // namespace nimbalo
