// The keyframe operations of a keyframed move's bar: who gets them, and what
// select, move, add and delete do to the move, the selection and the playhead.
#include <gtest/gtest.h>

#include <cmath>

#include "EventRig.h"
#include "NimbaloApp/timeline/KeyActions.h"

namespace nimbalo {
namespace key_actions_test {

using ostrel::Uuid;
using test::EventRig;

struct KeyRig : EventRig {
    Uuid move;
    KeyActions keys;
    explicit KeyRig(std::vector<double> places = {0, 0.5}) {
        move = keyMove(4, 2, std::move(places));
        keys = *KeyActions::forEvent(m(), bar(move));
        m().window().setShowInspector(false);
        settle();
    }
    const ostrel::CameraShot& shot() { return m().shots()[0]; }
};

TEST(KeyActions, OnlyKeyframedMovesWithMarksGetThem) {
    EventRig rig;
    const auto preset = rig.shot(1, 2);
    const auto empty = rig.keyMove(4, 2, {});
    const auto keyed = rig.keyMove(7, 2, {0, 1}, true);
    const auto title = rig.title(0, 1);
    EXPECT_FALSE(KeyActions::forEvent(rig.m(), rig.bar(preset)));
    EXPECT_FALSE(KeyActions::forEvent(rig.m(), rig.bar(empty)));
    EXPECT_FALSE(KeyActions::forEvent(rig.m(), rig.bar(title)));
    EXPECT_TRUE(KeyActions::forEvent(rig.m(), rig.bar(keyed)));
}

TEST(KeyActions, AddTakesANearKeyOrAppendsOneAndOpensTheInspector) {
    struct Case {
        double at;
        size_t keys;
        double selectedAt;
    };
    for (const Case& c : {Case{0.51, 2, 0.5}, Case{0.53, 3, 0.53}, Case{1.3, 3, 1.0}, Case{NAN, 2, 0}}) {
        KeyRig rig;
        const auto steps = rig.steps();
        rig.m().transport().seek(1);
        const size_t seeks = rig.preview->seeks.size();
        rig.keys.add(c.at);
        rig.settle();
        ASSERT_EQ(rig.shot().keys.size(), c.keys) << c.at;
        const auto selected = rig.m().window().selectedKeyframe();
        ASSERT_TRUE(selected) << c.at;
        const auto& keys = rig.shot().keys;
        const auto k = std::find_if(keys.begin(), keys.end(), [&](const auto& x) { return x.id == *selected; });
        ASSERT_NE(k, keys.end());
        EXPECT_NEAR(k->at, c.selectedAt, 1e-12) << c.at;
        if (c.keys == 3) { EXPECT_EQ(keys.back().id, *selected) << c.at; }
        EXPECT_EQ(rig.m().selection(), Selection::shot(rig.move));
        EXPECT_TRUE(rig.m().window().showInspector());
        EXPECT_EQ(rig.preview->seeks.size(), seeks) << "add leaves the playhead";
        EXPECT_EQ(rig.steps(), steps + (c.keys == 3 ? 1 : 0)) << c.at;
    }
}

TEST(KeyActions, MoveClampsSettlesAndFollowsWithThePlayhead) {
    KeyRig rig;
    const auto key = rig.shot().keys[1].id;
    rig.keys.move(key, -0.2);
    EXPECT_EQ(rig.shot().keys[1].at, 0);
    EXPECT_EQ(rig.preview->seeks.back(), 4);
    rig.keys.move(key, 0.75);
    EXPECT_EQ(rig.shot().keys[1].at, 0.75);
    EXPECT_EQ(rig.preview->seeks.back(), 5.5);
    EXPECT_FALSE(rig.m().window().selectedKeyframe());
}

TEST(KeyActions, DeleteKeepsTwoKeysAndForgetsTheSelectedOne) {
    {
        KeyRig rig;
        const auto steps = rig.steps();
        rig.keys.remove(rig.shot().keys[0].id);
        rig.settle();
        EXPECT_EQ(rig.shot().keys.size(), 2u);
        EXPECT_EQ(rig.m().window().timelineNotice(), KeyActions::kTooFewKeys);
        EXPECT_EQ(rig.steps(), steps);
    }
    {
        KeyRig rig({0, 0.5, 1});
        const auto key = rig.shot().keys[1].id;
        rig.m().window().setSelectedKeyframe(key);
        rig.keys.remove(key);
        EXPECT_EQ(rig.shot().keys.size(), 2u);
        EXPECT_FALSE(rig.m().window().selectedKeyframe());
    }
}

TEST(KeyActions, SelectSeeksToTheKeyOnThePreviewsClock) {
    KeyRig rig({0, 0.25});
    rig.trimStart(1.5);
    const auto key = rig.shot().keys[1].id;
    const auto steps = rig.steps();
    rig.keys.select(key);
    rig.settle();
    EXPECT_EQ(rig.preview->seeks.back(), 6.0);
    EXPECT_EQ(rig.m().selection(), Selection::shot(rig.move));
    EXPECT_EQ(rig.m().window().selectedKeyframe(), key);
    EXPECT_TRUE(rig.m().window().showInspector());
    EXPECT_EQ(rig.steps(), steps);
    // A key that is gone still selects, without moving the playhead.
    const size_t seeks = rig.preview->seeks.size();
    const auto gone = Uuid::random();
    rig.keys.select(gone);
    EXPECT_EQ(rig.m().window().selectedKeyframe(), gone);
    EXPECT_EQ(rig.preview->seeks.size(), seeks);
}

}  // namespace key_actions_test
}  // namespace nimbalo
