// Clip edits of a device track, rotation and fold markers, and the cover.
#include <gtest/gtest.h>

#include "../model/MultiDeviceRig.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"

namespace nimbalo {
namespace device_clip_markers_test {

using ostrel::DeviceTrack;
using ostrel::EditList;
using test::MultiDeviceRig;

bool deleteClip(EditList& list, double at) {
    const auto i = list.segmentIndex(at);
    if (!i || list.segments.size() < 2) return false;
    list.deleteSegment(*i);
    return true;
}

DeviceClipChange speed(double rate) {
    return [rate](EditList& list, double at) {
        const auto i = list.segmentIndex(at);
        if (!i || list.segments[size_t(*i)].freeze) return false;
        list.setSpeed(rate, *i);
        return true;
    };
}

struct Clips : MultiDeviceRig {
    DeviceTrack a = clip("a", 2, 3);
    std::map<ostrel::Uuid, double> lengths;
    Clips() {
        a.sourceIn = 1;
        lay({a});
        lengths[a.id] = 8;
        md().ports.mediaLength = [this](const ostrel::Uuid& id) -> std::optional<double> {
            const auto it = lengths.find(id);
            if (it == lengths.end()) return std::nullopt;
            return it->second;
        };
    }
    std::string refusal(const ostrel::Uuid& id, double at, const std::string& verb, const DeviceClipChange& change) {
        const auto result = md().editedDeviceTrack(id, at, verb, change);
        const auto* refused = std::get_if<DeviceEditRefusal>(&result);
        return refused ? refused->message : "";
    }
};

TEST(DeviceClipEdits, RefusalsNameTheDeviceInTheirOrder) {
    Clips r;
    auto shot = MultiDeviceRig::clip("shot", 0, 3);
    shot.url = "/clips/shot.PNG";
    auto fresh = MultiDeviceRig::clip("fresh", 0, 3);
    r.lay({r.a, shot, fresh});
    EXPECT_EQ(r.refusal(ostrel::Uuid::random(), 3, "Split", speed(2)), "There's no such device track.");
    EXPECT_EQ(r.refusal(shot.id, 1, "Split", speed(2)), "Device 3 shows a screenshot: only recordings can be cut.");
    EXPECT_EQ(r.refusal(r.a.id, 5.01, "Delete Clip", deleteClip),
              "Move the playhead over Device 2's clip to delete clip it.");
    EXPECT_EQ(r.refusal(fresh.id, 1, "Speed", speed(2)),
              "Device 4's recording is still loading: try again in a moment.");
    EXPECT_EQ(r.refusal(r.a.id, 2, "Delete Clip", deleteClip),
              "Delete Clip: nothing to change there on Device 2 (it needs a clip under it, away from a cut).");
    // Both ends of the clip count as over it.
    EXPECT_EQ(r.refusal(r.a.id, 5, "Speed", speed(2)), "");
    r.m().select(Selection::deviceTrack(shot.id));
    EXPECT_FALSE(editableDeviceTrack(r.m()));
    r.m().select(Selection::deviceTrack(r.a.id));
    EXPECT_EQ(editableDeviceTrack(r.m()), r.a.id);
}

TEST(DeviceClipEdits, ASlowerClipLengthensTheTrackAFasterOneKeepsItsLength) {
    struct Case {
        double rate;
        double media;
        double duration;
    };
    for (const auto& c : std::vector<Case>{{0.5, 8, 3 + 8}, {2, 8, 3}, {2, 0.3, 0.25}}) {
        Clips r;
        r.lengths[r.a.id] = c.media;
        const auto result = r.md().editedDeviceTrack(r.a.id, 2, "Speed", speed(c.rate));
        const auto* track = std::get_if<DeviceTrack>(&result);
        ASSERT_TRUE(track) << c.rate;
        EXPECT_DOUBLE_EQ(track->duration, c.duration) << c.rate;
        EXPECT_EQ(track->start, 2);
        EXPECT_EQ(track->sourceIn, 1);
        EXPECT_EQ(r.m().extraTracks()[0], r.a);  // the model is not touched
    }
}

TEST(DeviceClipEdits, LocksStopTheEditTheLaneOneSayingSo) {
    Clips r;
    r.preview->timeValue = 3;
    r.m().setLocked(ostrel::TrackLane::video, true);
    r.md().editDeviceTrack(r.a.id, "Speed", speed(0.5));
    EXPECT_EQ(r.notice(), "Video is locked. Unlock it beside its name on the timeline to change it.");
    r.m().setLocked(ostrel::TrackLane::video, false);
    r.m().window().setTimelineNotice(std::nullopt);
    r.m().setDeviceTrackLocked(r.a.id, true);
    r.md().editDeviceTrack(r.a.id, "Speed", speed(0.5));
    EXPECT_FALSE(r.notice());
    EXPECT_EQ(r.m().extraTracks()[0], r.a);

    r.m().setDeviceTrackLocked(r.a.id, false);
    r.preview->log.clear();
    r.md().editDeviceTrack(r.a.id, "Speed", speed(0.5));
    EXPECT_TRUE(r.m().extraTracks()[0].edits);
    // The preview stops before it is handed the changed track.
    ASSERT_GE(r.preview->log.size(), 2u);
    EXPECT_EQ(r.preview->log[0], "pause");
    EXPECT_EQ(r.preview->log[1], "setExtraTracks");
    r.md().editDeviceTrack(r.a.id, "Delete Clip", deleteClip);
    EXPECT_EQ(r.notice(),
              "Delete Clip: nothing to change there on Device 2 (it needs a clip under it, away from a cut).");
}

TEST(DeviceMarkers, ARotationTurnsAnUprightDeviceAndTurnsItBack) {
    struct Case {
        std::optional<float> inForce;
        float added;
    };
    for (const auto& c : std::vector<Case>{{std::nullopt, 90}, {90, 0}, {-90, 0}, {180, 0}, {0.5f, 90}}) {
        MultiDeviceRig r;
        if (c.inForce) {
            ostrel::DeviceRotation before;
            before.at = 1;
            before.angleDeg = *c.inForce;
            r.m().setRotationMarkers({before});
        }
        r.preview->timeValue = 4;
        r.md().addRotationMarker(std::nullopt, false);
        const auto markers = r.m().rotationMarkers();
        EXPECT_EQ(markers.back().angleDeg, c.added);
        EXPECT_EQ(markers.back().at, 4);
        EXPECT_EQ(r.m().selection(), Selection::rotation(markers.back().id));
    }
}

TEST(DeviceMarkers, TheMarkerTimeStaysWithinTheVideo) {
    for (const auto& [playhead, at] : std::vector<std::pair<double, double>>{{12, 10}, {-1, 0}}) {
        MultiDeviceRig r;
        r.preview->timeValue = playhead;
        r.md().addRotationMarker(std::nullopt, false);
        EXPECT_EQ(r.m().rotationMarkers().at(0).at, at);
    }
}

TEST(DeviceMarkers, AFoldMakesTheDeviceTheFoldableAndTogglesItsPose) {
    struct Case {
        ostrel::Foldcast base;
        ostrel::Foldcast pose;
        float deg;
    };
    for (const auto& c : std::vector<Case>{{ostrel::Foldcast::open, ostrel::Foldcast::closed, 0},
                                           {ostrel::Foldcast::tent, ostrel::Foldcast::open, 180}}) {
        MultiDeviceRig r;
        r.m().updateStyle([&](ostrel::Style& s) {
            s.deviceSize = ostrel::DeviceSize::pro;
            s.foldcast = c.base;
        });
        r.md().addFoldMarker(std::nullopt, std::nullopt);
        EXPECT_EQ(r.m().style().deviceSize, ostrel::DeviceSize::duo);
        const auto& fold = r.m().foldMarkers().at(0);
        EXPECT_EQ(fold.ruvi, c.pose);
        EXPECT_EQ(fold.foldDeg, c.deg);
        EXPECT_EQ(fold.duration, 0.75);
    }
}

TEST(DeviceMarkers, ALockedRotationLaneRefusesTheMainDeviceButNotAnExtraOne) {
    MultiDeviceRig r;
    auto a = MultiDeviceRig::clip("a", 3, 4);
    r.lay({a});
    r.m().setLocked(ostrel::TrackLane::rotation, true);
    r.md().addRotationMarker(std::nullopt, false);
    EXPECT_TRUE(r.m().rotationMarkers().empty());
    EXPECT_EQ(r.notice(), "Rotation is locked. Unlock it beside its name on the timeline to change it.");
    r.m().select(std::nullopt);
    r.preview->timeValue = 1;  // before the track
    addExtraTrackRotation(r.m(), a.id, std::nullopt);
    const auto& turn = r.find(a.id)->rotationMarkers.at(0);
    EXPECT_EQ(turn.at, 3);
    EXPECT_EQ(turn.angleDeg, 90);
    EXPECT_FALSE(r.m().selection());
}

TEST(DeviceMarkers, RemovingAMarkerClearsItsSelectionAndItsHandleKeepsTheCopy) {
    MultiDeviceRig r;
    ostrel::DeviceRotation one, two;
    one.at = 1;
    two.at = 2;
    r.m().setRotationMarkers({one, two});
    r.m().select(Selection::rotation(one.id));
    r.m().setAlsoSelected({Selection::rotation(two.id)});
    auto handle = *rotationBinding(r.m(), two.id);
    removeRotationMarker(r.m(), two.id);
    EXPECT_EQ(r.m().selection(), Selection::rotation(one.id));
    EXPECT_TRUE(r.m().alsoSelected().empty());
    removeRotationMarker(r.m(), one.id);
    EXPECT_FALSE(r.m().selection());
    auto moved = handle.get();
    EXPECT_EQ(moved.at, 2);
    moved.at = 5;
    handle.set(moved);
    EXPECT_TRUE(r.m().rotationMarkers().empty());
    EXPECT_FALSE(rotationBinding(r.m(), two.id));
}

TEST(CoverInView, TheShutStretchesOfTheFoldable) {
    using Spans = std::vector<std::pair<double, double>>;
    struct Case {
        const char* name;
        float base;
        std::vector<std::pair<double, float>> folds;  // at, hinge angle
        double length;
        bool lane;
        Spans spans;
    };
    const std::vector<Case> cases{
        {"shut", 0, {}, 10, true, {{0, 10}}},
        {"open", 180, {}, 10, true, {}},
        {"empty video", 0, {}, 0, true, {{0, 0.01}}},
        {"open then shut", 0, {{2, 180}, {5, 0}}, 10, true, {{0, 2.75}, {5, 10}}},
        {"lane off", 0, {{2, 180}, {5, 0}}, 10, false, {{0, 10}}},
        {"past the end", 180, {{10, 0}}, 10, true, {}},
        {"shut while opening", 0, {{2, 180}, {2.5, 0}}, 10, true, {{0, 2.75}, {2.75, 10}}},
    };
    for (const auto& c : cases) {
        MultiDeviceRig r;
        r.preview->durationValue = c.length;
        r.m().updateStyle([&](ostrel::Style& s) { s.duoFoldDeg = c.base; });
        std::vector<ostrel::DeviceFold> folds;
        for (const auto& [at, deg] : c.folds) folds.push_back(ostrel::DeviceFold::make(at, ostrel::Foldcast::open, deg));
        r.m().setFoldMarkers(folds);
        r.m().setOff(ostrel::TrackLane::rotation, !c.lane);
        const auto spans = r.md().coverInView();
        ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i].first, c.spans[i].first, 1e-9) << c.name;
            EXPECT_NEAR(spans[i].second, c.spans[i].second, 1e-9) << c.name;
        }
    }
}

TEST(CoverRecording, ChoosingReplacesAndClearingTakesTheSelection) {
    MultiDeviceRig r;
    r.prompter.openFiles = {"/clips/outer.mov"};
    r.m().setOuterVideo(std::filesystem::path("/clips/old.mov"));
    r.m().setOuterVideoOffset(1.5);
    r.md().chooseOuterVideo();
    EXPECT_EQ(r.m().outerVideo(), std::filesystem::path("/clips/outer.mov"));
    EXPECT_EQ(r.m().outerVideoOffset(), 0);
    r.m().select(Selection::cover());
    r.md().clearOuterVideo();
    EXPECT_FALSE(r.m().outerVideo());
    EXPECT_FALSE(r.m().selection());
}

}  // namespace device_clip_markers_test
}  // namespace nimbalo
