// The face-cam keys of a style request without a movie to open: the files
// refused before any is opened, and the corner, size and shape of the face
// cam that is there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AgentOpsKit.h"
#include "StyleRun.h"
#include "NimbaloApp/editing/agent/StyleFaceCam.h"
#include "support/MediaFixtures.h"

namespace nimbalo {
namespace style_face_cam_test {

using nlohmann::json;
using ostrel::FaceCam;

ostrel::DeviceTrack faceTrack(std::string file) {
    auto t = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Face Cam", std::move(file), 4, 0);
    t.face = FaceCam{};
    return t;
}

std::string readAndRun(test::ModelRig& rig, const json& args) {
    return test::readAndRun(rig, [&](StyleChanges& out) { StyleFaceCam::read(args, std::nullopt, {0, 10}, out); });
}

std::string refusalOf(const json& args) {
    return test::refusalText([&] { StyleFaceCam::movieAsked(args); });
}

TEST(StyleFaceCam, FilesThatAreNoMovieAreRefusedWithoutOpeningThem) {
    fixtures::MediaFolder folder;
    const std::string fifo = (folder / "pipe.mov").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(refusalOf({{"face_cam", "/nowhere/me.mov"}}), "NOT_FOUND No video at /nowhere/me.mov.");
    // Opening a FIFO to read it would wait for a writer for ever.
    EXPECT_EQ(refusalOf({{"face_cam", fifo}}), "BAD_REQUEST pipe.mov isn't a video Trevanta can read.");
    EXPECT_EQ(refusalOf({{"face_cam", folder.path().string()}}),
              "BAD_REQUEST " + folder.path().filename().string() + " isn't a video Trevanta can read.");
    EXPECT_EQ(StyleFaceCam::movieAsked({{"face_cam", ""}}), std::nullopt);
    EXPECT_EQ(StyleFaceCam::movieAsked({{"face_cam", 3}}), std::nullopt);
}

TEST(StyleFaceCam, CornerSizeAndShapeRestyleTheFaceCamThatIsThere) {
    const struct {
        json args;
        FaceCam stored;
    } cases[] = {
        {{{"face_cam_size", 0.05}}, {FaceCam::Corner::bottomRight, 0.12f, true}},
        {{{"face_cam_size", 0.9}, {"face_cam_shape", "rounded"}}, {FaceCam::Corner::bottomRight, 0.5f, true}},
        {{{"face_cam_shape", "circle"}, {"face_cam_corner", "top_left"}}, {FaceCam::Corner::topLeft, 0.28f, false}},
    };
    for (const auto& c : cases) {
        test::ModelRig rig;
        ostrel::DeviceTrack track = faceTrack("/clips/me.mov");
        track.face->rounded = true;
        rig.m().setExtraTracks({track, ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Phone", "/clips/b.mov", 4, 0)});
        EXPECT_EQ(readAndRun(rig, c.args), "Face Cam") << c.args.dump();
        ASSERT_EQ(rig.m().extraTracks().size(), 2u);
        EXPECT_EQ(rig.m().extraTracks()[0].face, c.stored) << c.args.dump();
        EXPECT_FALSE(rig.m().extraTracks()[1].face);
    }
}

TEST(StyleFaceCam, AnEmptyMovieRemovesTheFaceCamAndItsVoiceOnly) {
    test::ModelRig rig;
    rig.m().setExtraTracks({faceTrack("/clips/me.mov")});
    ostrel::AudioSettings audio = rig.m().audio();
    audio.clips = {ostrel::AudioClip::make("/clips/me.mov", ostrel::AudioLane::voice, 0),
                   ostrel::AudioClip::make("/clips/other.m4a", ostrel::AudioLane::voice, 0),
                   ostrel::AudioClip::make("/clips/me.mov", ostrel::AudioLane::music, 0)};
    rig.m().setAudio(audio);
    EXPECT_EQ(readAndRun(rig, {{"face_cam", ""}}), "Face Cam");
    EXPECT_TRUE(rig.m().extraTracks().empty());
    ASSERT_EQ(rig.m().audio().clips.size(), 2u);
    EXPECT_EQ(rig.m().audio().clips[0].url, "/clips/other.m4a");

    // A corner alone without a face cam makes a step that changes nothing.
    const auto before = rig.m().extraTracks();
    EXPECT_EQ(readAndRun(rig, {{"face_cam_corner", "top_right"}}), "Face Cam");
    EXPECT_EQ(rig.m().extraTracks(), before);
    EXPECT_EQ(readAndRun(rig, {{"face_cam_corner", "middle"}}),
              "BAD_REQUEST face_cam_corner is bottom_right, bottom_left, top_right or top_left");
}

}  // namespace style_face_cam_test
}  // namespace nimbalo
