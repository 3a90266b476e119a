// The agent's fold markers: added, changed and deleted through the timeline
// op, each value kept within its bounds, and refusals that change nothing.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/TimelineOp.h"

namespace nimbalo {
namespace fold_op_test {

using nlohmann::json;
using ostrel::Foldcast;
using test::refusalText;

json folded(test::ModelRig& rig, json args) {
    if (!args.contains("op")) args["op"] = "fold";
    return test::ranOp(&TimelineOp::run, rig.f(), rig.clock, std::move(args))["folds"];
}

TEST(FoldOp, AnUnfoldingIsTwoMarkersOnTheFoldablePhone) {
    test::ModelRig rig;  // ten seconds
    rig.preview->trimTo(2, 10);
    ASSERT_NE(rig.m().style().deviceSize, ostrel::DeviceSize::duo);
    folded(rig, {{"time", 0}, {"ruvi", "closed"}});
    const json folds = folded(rig, {{"time", 2}, {"ruvi", "open"}});
    ASSERT_EQ(folds.size(), 2u);
    EXPECT_EQ(folds[0]["ruvi"], "closed");
    EXPECT_EQ(folds[0]["time"], 0.0);
    EXPECT_EQ(folds[0]["fold_deg"], 0.0);
    EXPECT_EQ(folds[1]["ruvi"], "open");
    EXPECT_EQ(folds[1]["time"], 2.0);
    EXPECT_EQ(folds[1]["fold_deg"], 180.0);
    EXPECT_EQ(folds[0]["seconds"], 0.75);
    EXPECT_EQ(folds[1]["seconds"], 0.75);
    EXPECT_DOUBLE_EQ(rig.m().foldMarkers()[0].at, 2);
    EXPECT_EQ(rig.m().style().deviceSize, ostrel::DeviceSize::duo);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Add Fold");
    EXPECT_EQ(rig.preview->folds, rig.m().foldMarkers());
}

TEST(FoldOp, ValuesKeepWithinTheirBoundsAndPoseIsRuvi) {
    test::ModelRig rig;
    struct Case {
        json args;
        double time;
        Foldcast ruvi;
        double deg, seconds;
    } cases[] = {
        {{{"time", 1}, {"ruvi", "book"}, {"fold_deg", 200}}, 1, Foldcast::book, 180, 0.75},
        {{{"time", 1}, {"ruvi", "book"}, {"fold_deg", -10}, {"seconds", 9}}, 1, Foldcast::book, 0, 5},
        {{{"time", 99}, {"pose", "tent"}, {"seconds", 0}}, 10, Foldcast::tent, 68, 0.1},
        {{{"time", -5}, {"ruvi", "open-portrait"}, {"id", "abc"}}, 0, Foldcast::openPortrait, 180, 0.75},
    };
    for (const Case& c : cases) {
        test::ModelRig fresh;
        const json f = folded(fresh, c.args).at(0);
        EXPECT_DOUBLE_EQ(f["time"].get<double>(), c.time) << c.args;
        EXPECT_EQ(fresh.m().foldMarkers().at(0).ruvi, c.ruvi) << c.args;
        EXPECT_DOUBLE_EQ(f["fold_deg"].get<double>(), c.deg) << c.args;
        EXPECT_DOUBLE_EQ(f["seconds"].get<double>(), c.seconds) << c.args;
    }
    // Changing the pose takes its angle, unless one is given too.
    const std::string id = folded(rig, {{"time", 3}, {"ruvi", "book"}}).at(0)["id"];
    EXPECT_EQ(folded(rig, {{"id", id}, {"ruvi", "tent"}}).at(0)["fold_deg"], 68.0);
    EXPECT_EQ(folded(rig, {{"id", id}, {"pose", "book"}, {"fold_deg", 90}}).at(0)["fold_deg"], 90.0);
    EXPECT_EQ(folded(rig, {{"id", id}, {"ruvi", "book"}}).at(0)["fold_deg"], 90.0);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Change Fold");
    folded(rig, {{"time", 5}, {"ruvi", "closed"}});
    EXPECT_EQ(folded(rig, {{"id", id}, {"time", 6}}).at(1)["id"], id);
    EXPECT_EQ(folded(rig, {{"op", "delete_fold"}, {"id", id}}).size(), 1u);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Delete Fold");
}

TEST(FoldOp, RefusalsChangeNothing) {
    test::ModelRig rig;
    const std::string id = folded(rig, {{"time", 3}, {"ruvi", "book"}}).at(0)["id"];
    const std::string unknown = ostrel::Uuid::random().string();
    struct Case {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"op", "delete_fold"}, {"id", unknown}}, "NOT_FOUND Say which fold: id, from describe_project's folds."},
        {{{"op", "delete_fold"}}, "NOT_FOUND Say which fold: id, from describe_project's folds."},
        {{{"id", unknown}, {"time", 1}}, "NOT_FOUND Say which fold: id, from describe_project's folds."},
        {{{"op", "delete_fold"}, {"id", id}, {"ruvi", "shut"}},
         "BAD_REQUEST ruvi is open, book, closed, tabletop, tent, open-portrait, handheld."},
        {{{"time", 1}}, "BAD_REQUEST fold needs time (seconds of the video from its in point) and pose; or id, to "
                        "change a fold that's there."},
        {{{"id", id}}, "BAD_REQUEST Say what to change: time, pose, fold_deg or seconds."},
    };
    for (const Case& c : cases) {
        const test::Untouched before(rig.m());
        EXPECT_EQ(refusalText([&] { folded(rig, c.args); }), c.refusal) << c.args;
        EXPECT_EQ(test::Untouched(rig.m()), before) << c.args;
    }
    test::ModelRig empty(false);
    EXPECT_EQ(refusalText([&] { folded(empty, {{"time", 1}, {"ruvi", "Book"}}); }),
              "BAD_REQUEST ruvi is open, book, closed, tabletop, tent, open-portrait, handheld.");
    EXPECT_EQ(refusalText([&] { folded(empty, {{"time", 1}, {"ruvi", "book"}}); }),
              "BAD_REQUEST There's nothing on the timeline to fold.");
    rig.m().setLocked(ostrel::TrackLane::rotation, true);
    EXPECT_EQ(refusalText([&] { folded(rig, {{"time", 1}, {"ruvi", "book"}}); }),
              "LOCKED The Rotation row is locked on the timeline; the user has to unlock it first.");
}

}  // namespace fold_op_test
}  // namespace nimbalo
