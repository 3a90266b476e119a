// The one-line texts of a window's project: cut lists and their labels,
// moves and titles, cuts against the music's beats, and the device outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/shell/scripted/ProjectTexts.h"

namespace nimbalo::ShotScript {
namespace project_texts_test {
namespace {

ostrel::EditList cut(std::vector<ostrel::EditSegment> segments) { return ostrel::EditList{std::move(segments), {}}; }

TEST(ProjectTexts, RectangleText) {
    EXPECT_EQ(rectText({0.1, 0.2, 0.4, 0.05}), "x 0.100\u20130.500 y 0.200\u20130.250");
}

TEST(ProjectTexts, DescribesClipsMovesTitlesAndTrim) {
    nimbalo::test::ModelRig rig;
    EXPECT_EQ(describe(rig.f()), "length 10.0s, clips [], moves [], titles [], trim 0.0-10.0");

    auto frozen = ostrel::EditSegment::make(4, 4, 3, true, 1.5);
    rig.m().setEdits(cut({ostrel::EditSegment::make(0, 2), ostrel::EditSegment::make(2, 3, 0.5),
                          ostrel::EditSegment::make(3, 4, 2), frozen}));
    ostrel::CameraShot orbit;
    orbit.kind = ostrel::CameraMoveKind::orbit;
    orbit.start = 6;
    rig.m().setShots({orbit});
    ostrel::Title title;
    title.text = "Hello\nWorld and more";
    title.start = 2;
    ostrel::Title shortTitle;
    shortTitle.text = "Short";
    rig.m().setTitles({title, shortTitle});
    EXPECT_EQ(describe(rig.f()),
              "length 10.0s, clips [\"2.0\", \"0.5\u00d7\", \"2\u00d7\", \"Freeze\"], moves [\"orbit@6.0+3.0\"], "
              "titles [\"Hello\\nWorld @2.0+3.0 y0.13 s0.075\", \"Short@0.5+3.0 y0.13 s0.075\"], trim 0.0-10.0");

    rig.preview->trimStartValue = 1;
    rig.preview->trimEndValue = 1.05;
    EXPECT_EQ(describe(rig.f()).substr(0, 13), "length 0.1s, ");
}

TEST(ProjectTexts, BeatReportCountsInnerCutsOnTheBeat) {
    nimbalo::test::ModelRig rig;
    EXPECT_EQ(beatReport(rig.f()),
              "no beat, music start 0.00 in 0.00, cuts on the beat 0/0, titles off it [], camera moves off it []");

    auto audio = rig.m().audio();
    auto music = ostrel::AudioClip::make("/music/beat.wav", ostrel::AudioLane::music, 0.5);
    music.sourceIn = 0.5;
    music.duration = 30;
    audio.clips = {music};
    rig.m().setAudio(audio);
    // Beats fall at 1, 4 and 9.9 s on the timeline.
    ostrel::BeatGrid grid;
    grid.bpm = 120;
    grid.beats = {1.0, 4.0, 9.9};
    rig.f().timing.setBeatGrids({{"/music/beat.wav", grid}});
    // Cuts at exactly 0.05 s (not inner), 0.03 s and 0.029 s from a beat, and one inside the end's margin.
    rig.m().setEdits(cut({ostrel::EditSegment::make(0, 0.05), ostrel::EditSegment::make(0.05, 1.03),
                          ostrel::EditSegment::make(1.03, 4.029), ostrel::EditSegment::make(4.029, 9.96),
                          ostrel::EditSegment::make(9.96, 10)}));
    ostrel::Title title;
    title.start = 4.5;
    rig.m().setTitles({title});
    ostrel::CameraShot camera, device;
    camera.start = 1.25;
    device.target = ostrel::ShotTarget::device;
    rig.m().setShots({camera, device});
    EXPECT_EQ(beatReport(rig.f()), "120.0 BPM, music start 0.50 in 0.50, cuts on the beat 1/2, "
                                   "titles off it [\"0.50\"], camera moves off it [\"0.25\"]");
}

TEST(ProjectTexts, OutlineOfTheFirstSampleAtOrAfter) {
    nimbalo::test::ModelRig rig;
    EXPECT_EQ(outline(rig.f(), 0), "device not known");
    rig.preview->samples = [](const std::vector<double>&, ostrel::OutputAspect) {
        using Points = std::vector<ostrel::Point>;
        return std::vector<ostrel::DeviceSample>{
            ostrel::DeviceSample(0.5, Points{}, Points{{0.1, 0.2}, {0.5, 0.25}, {0.3, 0.22}}),
            ostrel::DeviceSample(1.0, Points{}, Points{}),
            ostrel::DeviceSample(2.0, Points{}, Points{{0.2, 0.2}, {0.4, 0.4}}),
        };
    };
    EXPECT_EQ(outline(rig.f(), 0.2), "device at 0.50 s x 0.100\u20130.500 y 0.200\u20130.250");
    // The first sample at or after the time decides, even without a body.
    EXPECT_EQ(outline(rig.f(), 0.9), "device not known");
    EXPECT_EQ(outline(rig.f(), 3), "device not known");
}

}  // namespace
}  // namespace project_texts_test
}  // namespace nimbalo::ShotScript
