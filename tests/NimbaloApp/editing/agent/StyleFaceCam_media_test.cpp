// A face-cam movie named in a style request, opened before the step is
// made: its track lasts the trimmed recording at most, from its start; a new
// one takes the old one's place with its voice; a silent one has no voice.
#include <gtest/gtest.h>

#include <fstream>

#include "AgentOpsKit.h"
#include "StyleRun.h"
#include "support/MediaFixtures.h"

namespace nimbalo {
namespace style_face_cam_media_test {

using nlohmann::json;

TEST(StyleFaceCam, AMovieBecomesTheOneFaceCamWithItsVoice) {
    fixtures::MediaFolder folder;
    fixtures::MovieSpec spec;
    spec.width = 32;
    spec.height = 32;
    spec.fps = 2;
    spec.frames = 20;  // 10 s
    spec.sound = true;
    ASSERT_EQ(fixtures::writeMovie(folder / "talking.mov", spec), "");
    spec.sound = false;
    ASSERT_EQ(fixtures::writeMovie(folder / "silent.mov", spec), "");
    std::ofstream(folder / "notes.mov") << "not a movie";

    test::ModelRig rig;
    rig.preview->trimStartValue = 1;
    rig.preview->trimEndValue = 5;
    const test::StyleOutcome first = test::setStyleOn(rig, {{"face_cam", (folder / "talking.mov").string()}});
    ASSERT_TRUE(first.reply) << first.refusal;
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Face Cam");
    ASSERT_EQ(rig.m().extraTracks().size(), 1u);
    const ostrel::DeviceTrack track = rig.m().extraTracks()[0];
    EXPECT_EQ(track.name, "Face Cam");
    EXPECT_EQ(track.duration, 4);
    EXPECT_EQ(track.start, 1);
    EXPECT_FALSE(track.linked);
    EXPECT_EQ(track.face, ostrel::FaceCam{});
    ASSERT_EQ(rig.m().audio().clips.size(), 1u);
    const ostrel::AudioClip voice = rig.m().audio().clips[0];
    EXPECT_EQ(voice.lane, ostrel::AudioLane::voice);
    EXPECT_EQ(voice.url, folder / "talking.mov");
    EXPECT_EQ(voice.duration, 4);
    EXPECT_EQ(voice.volume, 1);

    const test::StyleOutcome second =
        test::setStyleOn(rig, {{"face_cam", (folder / "silent.mov").string()}, {"face_cam_size", 0.3}});
    ASSERT_TRUE(second.reply) << second.refusal;
    ASSERT_EQ(rig.m().extraTracks().size(), 1u);
    EXPECT_EQ(rig.m().extraTracks()[0].url, folder / "silent.mov");
    EXPECT_EQ(rig.m().extraTracks()[0].face->size, 0.3f);
    EXPECT_TRUE(rig.m().audio().clips.empty());

    const test::Untouched before(rig.m());
    const test::StyleOutcome refused =
        test::setStyleOn(rig, {{"face_cam", (folder / "notes.mov").string()}, {"device", "laptop"}});
    EXPECT_EQ(refused.refusal, "BAD_REQUEST notes.mov isn't a video Trevanta can read.");
    EXPECT_TRUE(test::Untouched(rig.m()) == before);
    EXPECT_EQ(rig.m().extraTracks()[0].url, folder / "silent.mov");
}

}  // namespace style_face_cam_media_test
}  // namespace nimbalo
