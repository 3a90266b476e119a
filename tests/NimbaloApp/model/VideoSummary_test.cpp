// The one-line description of the loaded video.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelTestKit.h"

namespace nimbalo {
namespace {

using test::ModelRig;

ostrel::DeviceTrack deviceTrack(std::optional<ostrel::Uuid> row = std::nullopt) {
    auto t = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Pad", "/clips/pad.mov", 4, 0);
    t.lane = row;
    return t;
}

TEST(VideoSummary, ComposesLengthSizeAndDevice) {
    struct Case {
        const char* name;
        std::function<void(ModelRig&)> setUp;
        std::string expected;
    };
    const std::vector<Case> table{
        {"edited laptop recording",
         [](ModelRig& r) {
             r.preview->durationValue = 12.5;
             r.preview->videoSizeValue = {2880, 1800};
             r.m().setEdits(ostrel::EditList::identity(10));
             r.m().updateStyle([](ostrel::Style& s) { s.deviceSize = ostrel::DeviceSize::laptop; });
         },
         "0:12.50 edited \u00B7 2880\u00D71800 \u00B7 Laptop"},
        {"screenshot on the bare screen, edits ignored",
         [](ModelRig& r) {
             r.preview->still = true;
             r.preview->videoSizeValue = {1179, 2556};
             r.m().setEdits(ostrel::EditList::identity(10));
             r.m().updateStyle([](ostrel::Style& s) { s.screenOnly = true; });
         },
         "Screenshot \u00B7 1179\u00D72556 \u00B7 Screen"},
        {"no size, a phone named by the recording",
         [](ModelRig& r) {
             r.preview->durationValue = 0;
             r.preview->deviceNameValue = "iPhone 15 Pro";
         },
         "0:00.00 \u00B7 iPhone 15 Pro"},
        {"a minute rounds up whole",
         [](ModelRig& r) { r.preview->durationValue = 59.999; },
         "1:00.00 \u00B7 "},
        {"two extra devices in one row, even on the bare screen",
         [](ModelRig& r) {
             r.preview->durationValue = 3;
             auto lead = deviceTrack();
             auto follower = deviceTrack(lead.id);
             r.m().setExtraTracks({lead, follower});
             r.m().updateStyle([](ostrel::Style& s) { s.screenOnly = true; });
         },
         "0:03.00 \u00B7 2 Devices"},
        {"two extra devices in two rows",
         [](ModelRig& r) {
             r.preview->durationValue = 3;
             r.m().setExtraTracks({deviceTrack(), deviceTrack()});
         },
         "0:03.00 \u00B7 3 Devices"},
        {"a watch",
         [](ModelRig& r) {
             r.preview->durationValue = 75.25;
             r.m().updateStyle([](ostrel::Style& s) { s.deviceSize = ostrel::DeviceSize::watchUltra; });
         },
         "1:15.25 \u00B7 Apple Watch Ultra"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ModelRig r;
        c.setUp(r);
        r.m().updateSummary();
        EXPECT_EQ(r.m().videoSummary(), c.expected);
    }
}

TEST(VideoSummary, FollowsTheDeviceLookAndExtraDevicesButNotOtherStyleChanges) {
    ModelRig r;
    r.preview->durationValue = 2;
    r.m().updateStyle([](ostrel::Style& s) { s.deviceSize = ostrel::DeviceSize::monitor; });
    EXPECT_EQ(r.m().videoSummary(), "0:02.00 \u00B7 Studio Display");
    r.preview->durationValue = 4;
    r.m().updateStyle([](ostrel::Style& s) { s.reflection = 0.5f; });
    EXPECT_EQ(r.m().videoSummary(), "0:02.00 \u00B7 Studio Display");
    r.m().setExtraTracks({deviceTrack()});
    EXPECT_EQ(r.m().videoSummary(), "0:04.00 \u00B7 2 Devices");
}

}  // namespace
}  // namespace nimbalo
