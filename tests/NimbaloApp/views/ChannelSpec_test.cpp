#include <gtest/gtest.h>

#include <cmath>

#include "NimbaloApp/views/keyframes/ChannelSpec.h"

namespace nimbalo {
namespace channel_spec_test {

using ostrel::CameraChannel;

std::vector<std::string> titles(const std::vector<ChannelSpec>& specs) {
    std::vector<std::string> out;
    for (const auto& s : specs) out.push_back(s.title);
    return out;
}

TEST(ChannelSpec, AllListsTheRowsInOrder) {
    EXPECT_EQ(titles(ChannelSpec::all(false)),
              (std::vector<std::string>{"Turn", "Tilt", "Roll", "Zoom", "Across", "Down", "Lens", "Blur", "Focus"}));
    EXPECT_EQ(titles(ChannelSpec::all(true)),
              (std::vector<std::string>{"Turn", "Tilt", "Roll", "Across", "Down", "Depth", "Scale"}));
    const auto& device = ChannelSpec::rows(true);
    ASSERT_EQ(device.size(), 3u);
    EXPECT_EQ(device[2].title, "Size");
    EXPECT_EQ(device[2].specs.size(), 1u);
    EXPECT_EQ(ChannelSpec::rows(false)[1].title, "Framing");
    // Only the device's lens row is a depth; the camera's lens stays in millimetres.
    for (const auto& s : ChannelSpec::all(false)) EXPECT_FALSE(s.isDepth) << s.title;
    EXPECT_TRUE(ChannelSpec::all(true)[5].isDepth);
    EXPECT_EQ(ChannelSpec::all(true)[5].channel, CameraChannel::lens);
}

TEST(ChannelSpec, DepthMapsAroundFiftyOnALogScale) {
    const ChannelSpec depth = ChannelSpec::all(true)[5];
    EXPECT_FLOAT_EQ(depth.shown(50), 0);
    EXPECT_FLOAT_EQ(depth.restShown(), 0);
    EXPECT_FLOAT_EQ(depth.stored(0), 50);
    const ChannelRange lens = depth.storedRange();
    EXPECT_NEAR(lens.lower, 6.77, 0.01);
    EXPECT_NEAR(lens.upper, 135.91, 0.01);
    // A lens below 1 reads as 1, so the depth stays finite.
    EXPECT_FLOAT_EQ(depth.shown(0), std::log(1.0f / 50.0f));
}

TEST(ChannelSpec, StepsAndTextsFollowTheFormat) {
    const auto& camera = ChannelSpec::all(false);
    EXPECT_FLOAT_EQ(camera[0].stepped(12.3f), 12.5f);   // degrees: halves
    EXPECT_FLOAT_EQ(camera[6].stepped(35.6f), 36.0f);   // millimetres: whole
    EXPECT_FLOAT_EQ(camera[3].stepped(1.234f), 1.23f);  // multiplier: hundredths
    EXPECT_EQ(camera[0].text(12.5f), "12.5°");
    EXPECT_EQ(camera[3].text(1.3f), "1.3×");
    EXPECT_EQ(camera[4].text(-0.04f), "-4%");
    EXPECT_EQ(camera[6].text(35), "35 mm");
}

}  // namespace channel_spec_test
}  // namespace nimbalo
