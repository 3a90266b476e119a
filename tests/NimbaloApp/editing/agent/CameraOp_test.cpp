// The agent's camera moves: what a request reads as, what it refuses, the
// zoom that waits for its area, and the one step it makes.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "AgentOpRun.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/CameraOp.h"

namespace nimbalo {
namespace camera_op_test {

using nlohmann::json;
using ostrel::CameraMoveKind;
using test::refusalText;

std::vector<float> floats(std::initializer_list<double> values) {
    std::vector<float> out;
    for (double v : values) out.push_back(float(v));
    return out;
}

json ran(test::ModelRig& rig, json args) {
    return test::answerOf(rig.m(), rig.clock, CameraOp::run(rig.f(), std::move(args), "Claude"));
}

TEST(CameraOp, ReadsAddedMovesByTheKeysInTheirOrder) {
    test::ModelRig rig;  // ten seconds of content
    auto added = [&](json args) {
        args["op"] = "add";
        return CameraOp::read(rig.m(), args, {}).shots.at(0);
    };
    struct Case {
        json args;
        CameraMoveKind kind;
        double start, duration;
        std::vector<float> rect;
    } cases[] = {
        {{{"area", {0.1, 0.1, 0.2, 0.2}}}, CameraMoveKind::zoomToArea, 0, 3, floats({0.1, 0.1, 0.2, 0.2})},
        {{{"kind", "orbit"}, {"time", 20}}, CameraMoveKind::orbit, 9.5, 0.5, floats({0.25, 0.3, 0.5, 0.3})},
        {{{"kind", "pushIn"}, {"time", 2}}, CameraMoveKind::pushIn, 2, 3, floats({0.25, 0.3, 0.5, 0.3})},
        {{{"target_x", 0.5}, {"target_y", 0.5}}, CameraMoveKind::zoomToArea, 0, 3, floats({0.25, 0.35, 0.5, 0.3})},
        {{{"target_x", 0.95}, {"target_y", 0.05}, {"size", 0.2}}, CameraMoveKind::zoomToArea, 0, 3,
         {0.8f, 0, 0.2f, 0.6f * 0.2f}},
        {{{"target_x", 0.5}, {"target_y", 0.5}, {"size", 0.05}}, CameraMoveKind::zoomToArea, 0, 3,
         {0.45f, 0.47f, 0.1f, 0.6f * 0.1f}},
        {{{"area", {0.9, 0.9, 0.5, 0.5}}, {"target_x", 0.5}, {"target_y", 0.5}}, CameraMoveKind::zoomToArea, 0, 3,
         {0.9f, 0.9f, float(1 - 0.9), float(1 - 0.9)}},
        {{{"area", {0.1, 0.1, 0.2}}}, CameraMoveKind::zoomToArea, 0, 3, floats({0.25, 0.3, 0.5, 0.3})},
    };
    for (const Case& c : cases) {
        const ostrel::CameraShot s = added(c.args);
        EXPECT_EQ(s.kind, c.kind) << c.args.dump();
        EXPECT_NEAR(s.start, c.start, 1e-9) << c.args.dump();
        EXPECT_NEAR(s.duration, c.duration, 1e-9) << c.args.dump();
        ASSERT_EQ(s.rect.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(s.rect[i], c.rect[i], 1e-6) << c.args.dump() << " " << i;
    }
    const auto strong = added({{"kind", "sweep"}, {"amount", 2}, {"hold", true}});
    EXPECT_EQ(strong.amount, 1.0f);
    EXPECT_EQ(CameraOp::move(strong)["hold"], true);
    EXPECT_FALSE(CameraOp::move(added({{"kind", "sweep"}, {"hold", false}})).contains("hold"));
    EXPECT_FALSE(CameraOp::move(strong).contains("area"));
}

TEST(CameraOp, AZoomStartsWhenItsAreaIsReady) {
    test::ModelRig rig;
    const CameraOp::ReadyStart ready = [](const ostrel::CameraShot& s) -> std::optional<double> {
        return s.kind == CameraMoveKind::zoomToArea ? std::optional<double>(3.4) : std::nullopt;
    };
    ostrel::CameraShot zoom = ostrel::CameraShot::make(CameraMoveKind::zoomToArea, 2, 3);
    EXPECT_EQ(CameraOp::waitForPointer(zoom, ready),
              "The zoom starts at 3.40 s, not 2.00 s: before then its area is empty (nothing has come into it yet).");
    EXPECT_DOUBLE_EQ(zoom.start, 3.4);
    EXPECT_DOUBLE_EQ(zoom.start + zoom.duration, 5);
    ostrel::CameraShot late = ostrel::CameraShot::make(CameraMoveKind::zoomToArea, 2, 1.5);
    CameraOp::waitForPointer(late, ready);
    EXPECT_DOUBLE_EQ(late.duration, 0.5);
    ostrel::CameraShot orbit = ostrel::CameraShot::make(CameraMoveKind::orbit, 2, 3);
    EXPECT_EQ(CameraOp::waitForPointer(orbit, ready), std::nullopt);
}

TEST(CameraOp, RefusalsLeaveTheHistoryAsItWas) {
    test::ModelRig rig;
    ran(rig, {{"op", "add"}, {"kind", "orbit"}});
    const std::string id = rig.m().shots().at(0).id.string();
    struct Case {
        json args;
        std::string refusal;
        int64_t revisionRise = 0;  // a refusal inside the step rolls it back, which counts
    } cases[] = {
        {{{"op", "add"}, {"kind", "Zoom"}}, "BAD_REQUEST kind is zoom, orbit, push-in, pull-back or sweep", 0},
        {{{"op", "add"}, {"kind", "custom"}}, "BAD_REQUEST kind is zoom, orbit, push-in, pull-back or sweep", 0},
        {{{"op", "add"}, {"kind", "orbit"}, {"duration", 0.4}}, "BAD_REQUEST A camera move lasts at least 0.5 s.", 0},
        {{{"op", "set"}, {"id", id}, {"area", {0.1, 0.1, 0.01, 0.5}}},
         "BAD_REQUEST area is [x, y, w, h] with w and h above 0.02", 0},
        {{{"op", "add"}}, "BAD_REQUEST A zoom needs where: area [x, y, w, h] or target_x, target_y (fractions of the "
                          "recorded screen, from its top left; taps from describe_project are good targets).", 0},
        {{{"op", "delete"}}, "BAD_REQUEST Say which: id (or ids), from describe_project.", 0},
        {{{"op", "zoom"}}, "BAD_REQUEST op is add, set, delete, direct or list", 0},
    };
    for (const Case& c : cases) {
        const test::Untouched before(rig.m());
        const auto shots = rig.m().shots();
        EXPECT_EQ(refusalText([&] { ran(rig, c.args); }), c.refusal) << c.args.dump();
        const test::Untouched after(rig.m());
        EXPECT_EQ(after.steps, before.steps) << c.args.dump();
        EXPECT_EQ(after.index, before.index) << c.args.dump();
        EXPECT_EQ(after.revision, before.revision + c.revisionRise) << c.args.dump();
        EXPECT_EQ(rig.m().shots(), shots) << c.args.dump();
    }
    // The director's moves replace the agent's, as one step of their own.
    const size_t steps = rig.m().history().size();
    EXPECT_FALSE(ran(rig, {{"op", "direct"}}).contains("camera_move"));
    EXPECT_EQ(rig.m().history().size(), steps + 1);
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Direct Camera");

    rig.m().setLocked(ostrel::TrackLane::camera, true);
    EXPECT_FALSE(ran(rig, {{"op", "list"}})["camera_moves"].empty());
    EXPECT_EQ(refusalText([&] { ran(rig, {{"op", "dierct"}}); }),
              "LOCKED The Camera row is locked on the timeline; the user has to unlock it first.");
}

TEST(CameraOp, DirectingNothingTakesItsStepBack) {
    test::ModelRig rig;
    ran(rig, {{"op", "add"}, {"kind", "orbit"}});
    // Three seconds without taps or screen changes give the director nothing to visit.
    rig.preview->trimTo(0, 3);
    rig.settle();
    const test::Untouched before(rig.m());
    const std::string undo = rig.m().undoTitle();
    const auto shots = rig.m().shots();
    const size_t named = rig.m().autoSteps().size();
    EXPECT_EQ(refusalText([&] { ran(rig, {{"op", "direct"}}); }),
              "NOTHING_TO_DIRECT There are no taps to direct the camera to.");
    const test::Untouched after(rig.m());
    EXPECT_EQ(after.steps, before.steps);
    EXPECT_EQ(after.index, before.index);
    // The step was begun and taken back having changed nothing: the agent's
    // revision stays current.
    EXPECT_EQ(after.revision, before.revision);
    EXPECT_EQ(rig.m().shots(), shots);
    EXPECT_EQ(rig.m().autoSteps().size(), named);
    EXPECT_EQ(rig.m().undoTitle(), undo);
}

TEST(CameraOp, AddsSetsAndDeletesAsNamedSteps) {
    test::ModelRig rig;
    EXPECT_EQ(ran(rig, {})["camera_moves"], json::array());
    const json zoom = ran(rig, {{"op", "add"}, {"target_x", 0.95}, {"target_y", 0.05}, {"size", 0.2}});
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Add Zoom");
    EXPECT_EQ(zoom["camera_move"]["area"][2].get<double>(), double(0.2f));
    EXPECT_EQ(zoom["camera_move"]["kind"], "zoom");
    ran(rig, {{"op", "add"}, {"kind", "pull-back"}, {"time", 4}});
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Add Camera Move");
    const std::string a = rig.m().shots()[0].id.string(), b = rig.m().shots()[1].id.string();

    EXPECT_TRUE(ran(rig, {{"op", "set"}, {"id", a}, {"amount", 0.2}}).contains("camera_move"));
    EXPECT_FALSE(ran(rig, {{"op", "set"}, {"ids", {a, b}}, {"hold", true}}).contains("camera_move"));
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Camera Move Change");
    EXPECT_TRUE(rig.m().shots()[1].hold);
    EXPECT_EQ(rig.m().shots()[0].amount, 0.2f);

    ran(rig, {{"op", "delete"}, {"ids", {a, b}}});
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Delete 2 Camera Moves");
    EXPECT_TRUE(rig.m().shots().empty());
}

}  // namespace camera_op_test
}  // namespace nimbalo
