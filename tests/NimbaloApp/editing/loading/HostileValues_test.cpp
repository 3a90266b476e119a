// A project file holding values no edit makes: each is brought into range
// when the project is loaded (so it is never saved back), and the load's
// notice names the field.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "LoadFakes.h"

namespace nimbalo {
namespace {

using ostrel::EditSegment;
using ostrel::ProjectFile;
using test::LoadRig;

struct HostileCase {
    const char* field;
    std::function<void(ProjectFile&)> spoil;
    std::function<void(const ProjectFile&)> check;  // the project as it would be saved again
};

ostrel::EditList cutOf(std::vector<EditSegment> pieces) {
    ostrel::EditList list;
    list.segments = std::move(pieces);
    return list;
}

ostrel::Title titleSpanning(double start, double duration) {
    ostrel::Title t;
    t.text = "Hello";
    t.start = start;
    t.duration = duration;
    return t;
}

ostrel::Censor blurOver(std::vector<float> rect, double start, double end) {
    ostrel::Censor c;
    c.rect = std::move(rect);
    c.start = start;
    c.end = end;
    c.label = "Blur";
    return c;
}

// Every piece inside the 10 s recording, playable and short enough to watch.
void expectPlayableCut(const ProjectFile& p) {
    ASSERT_TRUE(p.edits);
    ASSERT_FALSE(p.edits->segments.empty());
    for (const auto& s : p.edits->segments) {
        EXPECT_GE(s.sourceStart, 0);
        EXPECT_LE(s.sourceEnd, 10 + 1e-9);
        EXPECT_LE(s.sourceStart, s.sourceEnd);
        EXPECT_GE(s.speed, 0.1);
        EXPECT_LE(s.speed, 8);
    }
    EXPECT_LT(p.edits->duration(), 24 * 3600);
}

const std::vector<HostileCase>& hostileCases() {
    static const std::vector<HostileCase> cases{
        {"edits.sourceStart",
         [](ProjectFile& p) {
             p.edits = cutOf({EditSegment::make(2, 6), EditSegment::make(50, 80)});
         },
         [](const ProjectFile& p) {
             expectPlayableCut(p);
             ASSERT_EQ(p.edits->segments.size(), 1u);  // the piece wholly past the end goes
             EXPECT_EQ(p.edits->segments[0].sourceStart, 2);
         }},
        {"edits.sourceStart", [](ProjectFile& p) { p.edits = cutOf({EditSegment::make(-20, 4)}); },
         [](const ProjectFile& p) {
             expectPlayableCut(p);
             EXPECT_EQ(p.edits->segments[0].sourceStart, 0);
         }},
        {"edits.sourceEnd", [](ProjectFile& p) { p.edits = cutOf({EditSegment::make(4, 30)}); },
         [](const ProjectFile& p) {
             expectPlayableCut(p);
             EXPECT_EQ(p.edits->segments[0].sourceEnd, 10);
         }},
        {"edits.speed", [](ProjectFile& p) { p.edits = cutOf({EditSegment::make(0, 10, 1e-9)}); },
         [](const ProjectFile& p) { expectPlayableCut(p); }},
        {"edits.hold",
         [](ProjectFile& p) {
             p.edits = cutOf({EditSegment::make(0, 5), EditSegment::make(5, 5, 1, true, 1e9)});
         },
         [](const ProjectFile& p) {
             expectPlayableCut(p);
             EXPECT_GT(p.edits->segments[1].hold, 0);
         }},
        {"edits.id",
         [](ProjectFile& p) {
             p.edits = cutOf({EditSegment::make(0, 4), EditSegment::make(4, 10)});
             p.edits->segments[1].id = p.edits->segments[0].id;
         },
         [](const ProjectFile& p) {
             expectPlayableCut(p);
             ASSERT_EQ(p.edits->segments.size(), 2u);
             EXPECT_NE(p.edits->segments[0].id, p.edits->segments[1].id);
         }},
        {"stillDuration", [](ProjectFile& p) { p.stillDuration = -3; },
         [](const ProjectFile& p) { EXPECT_TRUE(!p.stillDuration || *p.stillDuration >= 0.5); }},
        {"stillDuration", [](ProjectFile& p) { p.stillDuration = 1e300; },
         [](const ProjectFile& p) { EXPECT_TRUE(!p.stillDuration || *p.stillDuration <= 60); }},
        {"titles.start", [](ProjectFile& p) { p.titles = {titleSpanning(-5, 2)}; },
         [](const ProjectFile& p) {
             ASSERT_EQ(p.titles.size(), 1u);
             EXPECT_GE(p.titles[0].start, 0);
         }},
        {"titles.duration", [](ProjectFile& p) { p.titles = {titleSpanning(1, -2)}; },
         [](const ProjectFile& p) {
             ASSERT_EQ(p.titles.size(), 1u);
             EXPECT_GT(p.titles[0].duration, 0);
         }},
        {"shots.start",
         [](ProjectFile& p) { p.shots = {ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, -4, 2)}; },
         [](const ProjectFile& p) {
             ASSERT_EQ(p.shots.size(), 1u);
             EXPECT_GE(p.shots[0].start, 0);
         }},
        {"audio.clips.start",
         [](ProjectFile& p) {
             p.audio.clips = {ostrel::AudioClip::make("/sounds/pop.m4a", ostrel::AudioLane::effects, -7)};
         },
         [](const ProjectFile& p) {
             ASSERT_EQ(p.audio.clips.size(), 1u);
             EXPECT_GE(p.audio.clips[0].start, 0);
         }},
        {"audio.musicOffset",
         [](ProjectFile& p) {
             p.audio.music = "/sounds/song.m4a";
             p.audio.musicOffset = -12;
         },
         [](const ProjectFile& p) { EXPECT_GE(p.audio.musicOffset, 0); }},
        {"censors.rect",
         [](ProjectFile& p) {
             p.censors = {blurOver({1.5f, 2, 0.2f, 0.2f}, 1, 3)};
         },
         [](const ProjectFile& p) { EXPECT_TRUE(p.censors.empty()); }},  // wholly off the frame: nothing to blur
        {"censors.rect",
         [](ProjectFile& p) {
             p.censors = {blurOver({0.9f, -0.5f, 0.5f, 1}, 1, 3)};
         },
         [](const ProjectFile& p) {
             ASSERT_EQ(p.censors.size(), 1u);
             const auto& r = p.censors[0].rect;
             ASSERT_EQ(r.size(), 4u);
             EXPECT_FLOAT_EQ(r[0], 0.9f);
             EXPECT_FLOAT_EQ(r[1], 0);
             EXPECT_LE(r[0] + r[2], 1.0f + 1e-6f);
             EXPECT_LE(r[1] + r[3], 1.0f + 1e-6f);
         }},
        {"censors.start",
         [](ProjectFile& p) {
             p.censors = {blurOver({0.1f, 0.1f, 0.2f, 0.2f}, -3, 2)};
         },
         [](const ProjectFile& p) {
             ASSERT_EQ(p.censors.size(), 1u);
             EXPECT_GE(p.censors[0].start, 0);
         }},
        {"censors.end",
         [](ProjectFile& p) {
             p.censors = {blurOver({0.1f, 0.1f, 0.2f, 0.2f}, 5, 2)};
         },
         [](const ProjectFile& p) {
             ASSERT_EQ(p.censors.size(), 1u);
             EXPECT_GT(p.censors[0].end, p.censors[0].start);
         }},
        {"captions.end",
         [](ProjectFile& p) {
             ostrel::CaptionTrack track;
             ostrel::CaptionCue cue;
             cue.start = 5;
             cue.end = 2;
             cue.text = "Backwards";
             track.cues = {cue};
             p.captions = track;
         },
         [](const ProjectFile& p) {
             ASSERT_TRUE(p.captions);
             ASSERT_EQ(p.captions->cues.size(), 1u);
             EXPECT_GT(p.captions->cues[0].end, p.captions->cues[0].start);
             EXPECT_EQ(p.captions->cues[0].text, "Backwards");
         }},
        {"rotationMarkers.angleDeg",
         [](ProjectFile& p) {
             p.rotationMarkers = {ostrel::DeviceRotation{ostrel::Uuid::random(), -1e300, 1e30f, 1e300}};
         },
         [](const ProjectFile& p) {
             ASSERT_TRUE(p.rotationMarkers);
             ASSERT_EQ(p.rotationMarkers->size(), 1u);
             const auto& r = p.rotationMarkers->front();
             EXPECT_GE(r.at, 0);
             EXPECT_LE(std::fabs(r.angleDeg), 360);
             EXPECT_LE(r.duration, 24 * 3600);
         }},
        {"rotationMarkers.duration",
         [](ProjectFile& p) { p.rotationMarkers = {ostrel::DeviceRotation{ostrel::Uuid::random(), 1, 90, 1e300}}; },
         [](const ProjectFile& p) {
             ASSERT_TRUE(p.rotationMarkers);
             EXPECT_LE(p.rotationMarkers->front().duration, 24 * 3600);
         }},
        {"primaryVisibleEnd", [](ProjectFile& p) { p.primaryVisibleEnd = -1e300; },
         [](const ProjectFile& p) { EXPECT_FALSE(p.primaryVisibleEnd); }},  // the device shows throughout
        {"outerVideoOffset",
         [](ProjectFile& p) {
             p.outerVideo = "/clips/cover.mov";
             p.outerVideoOffset = 1e300;
         },
         [](const ProjectFile& p) { EXPECT_LE(std::fabs(p.outerVideoOffset.value_or(0)), 24 * 3600); }},
        {"callouts.start",
         [](ProjectFile& p) {
             ostrel::Callout c;
             c.text = "Here";
             c.start = 1e300;
             p.callouts = {c};
         },
         [](const ProjectFile& p) {
             ASSERT_TRUE(p.callouts);
             ASSERT_EQ(p.callouts->size(), 1u);
             EXPECT_LE(p.callouts->front().start, 24 * 3600);
         }},
    };
    return cases;
}

// One case in a window of its own (a failed assertion ends only this case).
void loadHostile(const HostileCase& c) {
    LoadRig rig;
    rig.preview->loadAnswer = true;
    rig.preview->primaryDurationValue = 10;
    rig.preview->durationValue = 10;
    ProjectFile file;
    file.video = "/clips/a.mov";
    file.trimEnd = 10;
    c.spoil(file);
    rig.loading().loadProject(file, ostrel::Footage::single("/clips/a.mov", 10), std::filesystem::path("/p/H.kestrune"),
                              false, false);
    rig.finish();
    ASSERT_EQ(rig.document.loaded, 1);
    const auto saved = rig.loading().projectFile(std::nullopt);
    ASSERT_TRUE(saved);
    c.check(*saved);
    EXPECT_GE(rig.preview->stillDurationValue, 0.5);
    EXPECT_LE(rig.preview->stillDurationValue, 60);
    const auto notice = rig.m().window().timelineNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find(c.field), std::string::npos) << *notice;
}

TEST(HostileProjectValues, AreBroughtIntoRangeOnLoadAndNamedInTheNotice) {
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.field);
        loadHostile(c);
    }
}

TEST(HostileProjectValues, ASoundProjectLoadsWithoutANotice) {
    LoadRig rig;
    rig.preview->loadAnswer = true;
    rig.preview->primaryDurationValue = 10;
    rig.preview->durationValue = 10;
    ProjectFile file;
    file.video = "/clips/a.mov";
    file.trimEnd = 10;
    file.edits = cutOf({EditSegment::make(0, 4, 2), EditSegment::make(4, 4, 1, true, 3), EditSegment::make(6, 10)});
    file.titles = {titleSpanning(0.5, 3)};
    file.censors = {blurOver({0.1f, 0.2f, 0.3f, 0.4f}, 1, 3)};
    file.stillDuration = 6;
    rig.loading().loadProject(file, ostrel::Footage::single("/clips/a.mov", 10), std::nullopt, false, false);
    rig.finish();
    ASSERT_EQ(rig.document.loaded, 1);
    EXPECT_FALSE(rig.m().window().timelineNotice());
    const auto saved = rig.loading().projectFile(std::nullopt);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->edits, file.edits);
    EXPECT_EQ(saved->titles, file.titles);
    EXPECT_EQ(saved->censors, file.censors);
}

}  // namespace
}  // namespace nimbalo
