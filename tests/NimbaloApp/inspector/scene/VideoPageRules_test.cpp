// The video page's own rules: mute always unmutes to full volume, the sound
// group follows the recording's track, and Delete Clip needs a clip index
// and a clip that can go.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/VideoPageRules.h"
#include "NimbaloApp/model/Defaults.h"

#include <filesystem>
#include <unistd.h>

namespace nimbalo {
namespace {

TEST(VideoPageSound, MuteIsDerivedAndUnmutesToFullVolume) {
    test::ModelRig r;
    VideoPageRules rules(r.f(), std::nullopt);
    rules.volume().set(0.35f);
    EXPECT_FALSE(rules.mute().get());
    rules.mute().set(true);
    EXPECT_EQ(r.m().audio().recordingVolume, 0);
    EXPECT_EQ(r.preview->audio.recordingVolume, 0);
    rules.mute().set(false);
    EXPECT_EQ(r.m().audio().recordingVolume, 1);
    rules.volume().set(0);
    EXPECT_TRUE(rules.mute().get());
    EXPECT_FALSE(rules.showsAudio());
    r.preview->hasRecordingAudioValue = true;
    EXPECT_TRUE(rules.showsAudio());
}

TEST(VideoPageDelete, NeedsAClipIndexAndAClipThatCanGo) {
    test::ModelRig r;
    r.m().setSourceDuration(10);
    EXPECT_FALSE(VideoPageRules(r.f(), 0).showsDelete());  // one clip
    ostrel::EditList two;
    for (const auto& [from, to] : {std::pair{0.0, 4.0}, std::pair{4.0, 10.0}}) {
        ostrel::EditSegment piece;
        piece.sourceStart = from;
        piece.sourceEnd = to;
        two.segments.push_back(piece);
    }
    r.m().setEdits(two);
    ASSERT_TRUE(r.f().clips.canDeleteClip());
    EXPECT_FALSE(VideoPageRules(r.f(), std::nullopt).showsDelete());
    VideoPageRules rules(r.f(), 0);
    EXPECT_TRUE(rules.showsDelete());
    r.preview->timeValue = 8;  // the playhead on the other clip
    rules.deleteClip();
    ASSERT_TRUE(r.m().edits());
    ASSERT_EQ(r.m().edits()->segments.size(), 1u);
    EXPECT_NEAR(r.m().edits()->segments.front().sourceStart, 4, 1e-6);
}

TEST(VideoPageActions, AutoBlurWaitsForARunningScan) {
    test::ModelRig r;
    VideoPageRules rules(r.f(), std::nullopt);
    EXPECT_TRUE(rules.autoBlurEnabled());
    r.f().scans.setScanningPrivacy(true);
    EXPECT_FALSE(rules.autoBlurEnabled());
}

TEST(VideoPageEdge, TheEdgeFlagIsSharedThroughTheSettings) {
    const auto file = std::filesystem::temp_directory_path() / ("video-page-edge-" + std::to_string(getpid()) + ".json");
    {
        Defaults settings(file);
        auto one = VideoPageRules::storedFlag(&settings, VideoPageRules::kEdgeKey);
        auto other = VideoPageRules::storedFlag(&settings, VideoPageRules::kEdgeKey);
        EXPECT_FALSE(one.get());
        int heard = 0;
        auto watch = other.watch([&] { ++heard; });
        one.set(true);
        EXPECT_TRUE(other.get());
        EXPECT_EQ(heard, 1);
    }
    // Without settings the binding keeps its own flag.
    auto own = VideoPageRules::storedFlag(nullptr, VideoPageRules::kEdgeKey);
    int heard = 0;
    {
        auto watch = own.watch([&] { ++heard; });
        own.set(true);
    }
    own.set(false);
    EXPECT_FALSE(own.get());
    EXPECT_EQ(heard, 1);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace nimbalo
