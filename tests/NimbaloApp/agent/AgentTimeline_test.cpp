// The agent's cut through the bridge: every refusal with its code and
// sentence and nothing changed, each change one named step, clip ids that
// the next request finds, and steps of one undo group merged.
#include <gtest/gtest.h>

#include "AgentRig.h"
#include "NimbaloApp/editing/clips/ClipEdits.h"

namespace nimbalo {
namespace agent_timeline_test {

using nlohmann::json;
using test::AgentRig;

// "$id": the first clip listed before the request; "$second": the second.
json withIds(json args, const json& listed) {
    for (auto& [key, value] : args.items()) {
        if (value == "$id") value = listed.at(0).at("id");
        if (value == "$second") value = listed.at(1).at("id");
    }
    return args;
}

TEST(AgentTimeline, EachEdgeOfTheCutAnswersAsSaid) {
    struct Case {
        json setup;  // a request made first, none when null
        json args;
        std::string outcome;
        std::string undo;  // the step Undo then takes back; empty: no step
    } cases[] = {
        {nullptr, {{"op", "trim"}, {"in_point", 1}, {"out_point", 1.4}},
         "BAD_REQUEST in_point and out_point: The In and Out points lie within the video (0 to 12.00 s), at least 0.5 s "
         "apart.", ""},
        {nullptr, {{"op", "trim"}, {"in_point", -3}, {"out_point", 99}}, "ok", ""},
        {nullptr, {{"op", "trim"}, {"out_point", 8}}, "ok", "Trim"},
        {nullptr, {{"op", "split"}, {"time", 2}}, "ok", "Split"},
        {json{{"op", "split"}, {"time", 2}}, {{"op", "split"}, {"time", 2}},
         "BAD_REQUEST 2.0 s is on a cut or an end: split inside a clip.", ""},
        {nullptr, {{"op", "split"}, {"time", 12}}, "BAD_REQUEST 12.0 s is on a cut or an end: split inside a clip.", ""},
        {nullptr, {{"op", "split"}}, "BAD_REQUEST time is needed (seconds of the video from its in point)", ""},
        {nullptr, {{"op", "delete_range"}, {"from", 5}, {"to", 5.05}},
         "BAD_REQUEST from and to: A stretch to cut lies within the video and is at least 0.05 s long.", ""},
        {nullptr, {{"op", "delete_range"}, {"from", 5}, {"to", 5.06}}, "ok", "Cut"},
        {nullptr, {{"op", "delete_range"}, {"from", -0.1}, {"to", 3}},
         "BAD_REQUEST from and to: A stretch to cut lies within the video and is at least 0.05 s long.", ""},
        {nullptr, {{"op", "delete_range"}, {"to", 3}},
         "BAD_REQUEST from is needed (seconds of the video from its in point)", ""},
        {nullptr, {{"op", "delete_clip"}, {"id", "$id"}},
         "BAD_REQUEST That's the only clip: delete_range takes a part of it.", ""},
        {json{{"op", "split"}, {"time", 4}}, {{"op", "delete_clip"}, {"id", "$second"}}, "ok", "Delete Clip"},
        {nullptr, {{"op", "speed"}, {"id", "$id"}, {"rate", 8}}, "ok", "Speed Change"},
        {nullptr, {{"op", "speed"}, {"id", "$id"}, {"rate", "8.01"}}, "BAD_REQUEST rate is 0.1 to 8 (1 is as recorded).",
         ""},
        {nullptr, {{"op", "speed"}, {"id", "nope"}, {"rate", 99}},
         "NOT_FOUND Say which clip: id, from describe_project's clips.", ""},
        {nullptr, {{"op", "keep"}, {"ranges", {{5, 5.05}}}},
         "BAD_REQUEST ranges ([[start, end], …] in seconds of the recording, played in that order): Each stretch to "
         "keep lies within the recording (0 to 12.00 s) and is at least 0.1 s long.",
         ""},
        {nullptr, {{"op", "keep"}, {"ranges", json::array()}},
         "BAD_REQUEST ranges ([[start, end], …] in seconds of the recording, played in that order): Each stretch to "
         "keep lies within the recording (0 to 12.00 s) and is at least 0.1 s long.",
         ""},
        {nullptr, {{"op", "keep"}, {"ranges", {{2, 5.5}, {9, 12.005}}}}, "ok", "Keep Ranges"},
        {nullptr, {{"op", "freeze"}, {"time", 3}, {"seconds", 30}}, "ok", "Freeze Frame"},
        {nullptr, {{"op", "slip"}, {"id", "$id"}}, "BAD_REQUEST by is needed: recording seconds to shift the clip's "
                                                   "footage (negative for earlier).", ""},
        {nullptr, {{"op", "slip"}, {"id", "$id"}, {"by", 0}},
         "BAD_REQUEST The recording has no footage that far after this clip that isn't in another clip.", ""},
        {json{{"op", "keep"}, {"ranges", {{2, 5}}}}, {{"op", "slip"}, {"id", "$id"}, {"by", -1}}, "ok", "Slip"},
        {nullptr, {{"op", "roll"}, {"id", "$id"}, {"by", 1}},
         "BAD_REQUEST The first clip has no cut before it: name the clip after the cut to move.", ""},
        {json{{"op", "split"}, {"time", 4}}, {{"op", "roll"}, {"id", "$second"}, {"to", 4}},
         "BAD_REQUEST The footage either side of the cut doesn't reach that far.", ""},
        {json{{"op", "split"}, {"time", 4}}, {{"op", "roll"}, {"id", "$second"}}, "BAD_REQUEST to (where the cut goes, in "
                                                                                  "video seconds) or by is needed.", ""},
        {json{{"op", "split"}, {"time", 4}}, {{"op", "roll"}, {"id", "$second"}, {"to", 5}}, "ok", "Roll Cut"},
        {nullptr, {{"op", "ending"}, {"exit", "fade"}}, "BAD_REQUEST exit is hold, slide, flip, tumble, drop, push", ""},
        {nullptr, {{"op", "ending"}, {"entrance", "hold"}},
         "BAD_REQUEST entrance is none, slide, flip, tumble, drop, push", ""},
        {nullptr, {{"op", "ending"}},
         "BAD_REQUEST Say exit (hold, slide, flip, tumble, drop, push) or entrance (none, or the same moves).", ""},
        {nullptr, {{"op", "ending"}, {"exit", "slide"}}, "ok", "Ending"},
        {nullptr, {{"op", "ending"}, {"exit", "drop"}, {"entrance", "flip"}}, "ok", "Entrance & Ending"},
        {nullptr, {{"op", "snap_to_beat"}}, "NO_BEAT Add music with a beat first (edit_audio op add).", ""},
        {nullptr, {{"op", "Split"}, {"time", 2}},
         "BAD_REQUEST op is split, delete_range, delete_clip, keep, speed, freeze, slip, roll, trim, ending, "
         "snap_to_beat, fold, delete_fold or list",
         ""},
        {nullptr, {{"expected_revision", 99}},
         "STALE_STATE", ""},
    };
    for (const Case& c : cases) {
        AgentRig rig;
        if (!c.setup.is_null()) {
            ASSERT_EQ(AgentRig::outcome(rig.answer("edit_timeline", c.setup)), "ok") << c.setup;
        }
        const json listed = rig.answer("edit_timeline", {{"op", "list"}})["result"]["clips"];
        const json args = withIds(c.args, listed);
        const int64_t revision = rig.m().revision();
        const size_t steps = rig.m().history().size();
        const std::string before = rig.m().undoTitle();
        const json reply = rig.answer("edit_timeline", args);
        const std::string outcome = AgentRig::outcome(reply);
        EXPECT_EQ(c.outcome == "STALE_STATE" ? outcome.substr(0, 11) : outcome, c.outcome) << args;
        if (c.undo.empty()) {
            EXPECT_EQ(rig.m().revision(), revision) << args;
            EXPECT_EQ(rig.m().history().size(), steps) << args;
            EXPECT_EQ(rig.m().undoTitle(), before) << args;
        } else {
            EXPECT_EQ(rig.m().revision(), revision + 1) << args;
            EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: " + c.undo) << args;
            EXPECT_EQ(reply["result"]["changed"], true) << args;
        }
    }
}

TEST(AgentTimeline, ChangesLandWhereTheRequestSaid) {
    AgentRig rig;
    const std::string uncut = ClipEdits::identityClip(rig.m()).string();
    EXPECT_TRUE(rig.answer("edit_timeline", json::object())["result"].contains("clips"));
    const json listed = rig.answer("edit_timeline", {{"op", "list"}})["result"];
    EXPECT_EQ(listed["clips"], json::parse(R"([{"end":12.0,"id":")" + uncut +
                                           R"(","source_end":12.0,"source_start":0.0,"start":0.0}])"));
    EXPECT_EQ(listed["folds"], json::array());
    EXPECT_FALSE(listed.contains("changed"));

    // The id listed before any cut is the one a speed change finds.
    json clips = rig.answer("edit_timeline", {{"op", "speed"}, {"id", uncut}, {"rate", 2}})["result"]["clips"];
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]["id"], uncut);
    EXPECT_EQ(clips[0]["speed"], 2.0);
    EXPECT_EQ(clips[0]["end"], 6.0);

    AgentRig kept;
    clips = kept.answer("edit_timeline", {{"op", "keep"}, {"ranges", {{2, 5.5}, {9, 12.005}}}})["result"]["clips"];
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]["source_start"], 2.0);
    EXPECT_EQ(clips[1]["source_end"], 12.0);
    EXPECT_NEAR(clips[1]["end"].get<double>(), 6.5, 1e-9);

    AgentRig frozen;
    clips = frozen.answer("edit_timeline", {{"op", "freeze"}, {"time", 3}, {"seconds", 0}})["result"]["clips"];
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1]["freeze"], 0.1);

    // A stretch to far past the end cuts to the end, beyond the out point too.
    AgentRig trimmed;
    trimmed.rig.preview->trimTo(2, 8);
    clips = trimmed.answer("edit_timeline", {{"op", "delete_range"}, {"from", 4}, {"to", 99}})["result"]["clips"];
    EXPECT_NEAR(trimmed.m().workingEdits().duration(), 6, 1e-9);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]["start"], -2.0);

    const json ending = rig.answer("edit_timeline", {{"op", "ending"}, {"exit", "push"}})["result"];
    EXPECT_EQ(ending["exit"], "push");
    EXPECT_EQ(rig.m().exitMove(), ostrel::TransitionKind::push);
    rig.answer("edit_timeline", {{"op", "ending"}, {"exit", "hold"}});
    EXPECT_EQ(rig.m().exitMove(), std::nullopt);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Ending");
}

TEST(AgentTimeline, OneUndoGroupMakesOneStepAndLockedRowsRefuse) {
    AgentRig rig;
    const size_t steps = rig.m().history().size();
    rig.answer("edit_timeline", {{"op", "split"}, {"time", 2}, {"undo_group", "rough cut"}});
    rig.answer("edit_timeline", {{"op", "split"}, {"time", 6}, {"undo_group", "rough cut"}});
    EXPECT_EQ(rig.m().workingEdits().segments.size(), 3u);
    EXPECT_EQ(rig.m().history().size(), steps + 1);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: rough cut");

    // Music whose beat is still being found has no steady beat yet.
    ostrel::AudioSettings sound = rig.m().audio();
    sound.clips.push_back(ostrel::AudioClip::make("/clips/song.m4a", ostrel::AudioLane::music, 0));
    rig.m().setAudio(sound);
    EXPECT_EQ(AgentRig::outcome(rig.answer("edit_timeline", {{"op", "snap_to_beat"}})),
              "NO_BEAT The music has no steady beat (or it's still being found: try again in a moment).");

    // A locked Video row refuses every sub-op but list, and changes nothing:
    // each edit's own form refuses it, once, inside the step.
    rig.m().setLocked(ostrel::TrackLane::video, true);
    const int64_t revision = rig.m().revision();
    for (const json& args : {json{{"op", "split"}, {"time", 1}}, json{{"op", "trim"}, {"out_point", 5}},
                             json{{"op", "freeze"}, {"time", 1}}, json{{"op", "ending"}, {"exit", "slide"}},
                             json{{"op", "snap_to_beat"}}}) {
        EXPECT_EQ(AgentRig::outcome(rig.answer("edit_timeline", args)),
                  "LOCKED The Video row is locked on the timeline; the user has to unlock it first.")
            << args;
    }
    EXPECT_EQ(rig.m().revision(), revision);
    EXPECT_EQ(rig.m().workingEdits().segments.size(), 3u);
    EXPECT_EQ(AgentRig::outcome(rig.answer("edit_timeline", {{"op", "list"}})), "ok");
    // The beat moves the music too: its row's lock is heard before the missing beat.
    rig.m().setLocked(ostrel::TrackLane::video, false);
    rig.m().setLocked(ostrel::TrackLane::music, true);
    EXPECT_EQ(AgentRig::outcome(rig.answer("edit_timeline", {{"op", "snap_to_beat"}})),
              "LOCKED The Music row is locked on the timeline; the user has to unlock it first.");
    EXPECT_EQ(rig.m().revision(), revision);

    AgentRig still;
    still.rig.preview->still = true;
    EXPECT_EQ(AgentRig::outcome(still.answer("edit_timeline", {{"op", "split"}, {"time", 1}})),
              "NOT_A_RECORDING A screenshot has no timeline to cut; only recordings do.");
}

}  // namespace agent_timeline_test
}  // namespace nimbalo
