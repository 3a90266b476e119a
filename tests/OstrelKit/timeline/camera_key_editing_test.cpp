// Editing a custom move channel by channel: finding, adding, keying,
// unkeying, moving, merging and clearing keyframes.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelKit/timeline/CameraShot.h"

using namespace ostrel;

namespace {

using C = CameraChannel;

uint16_t bits(std::initializer_list<C> cs) {
    uint16_t m = 0;
    for (C c : cs) m |= CameraChannels::bit(c);
    return m;
}

// A linear keyframe: yaw between two of them is a plain average, zoom (eased
// by ratio) a geometric one.
CameraKeyframe key(double at, float yaw = 0, float zoom = 1, uint16_t keyed = CameraChannels::all) {
    CameraKeyframe k = CameraKeyframe::make(at);
    k.yaw = yaw;
    k.zoom = zoom;
    k.keyed = keyed;
    k.easing = CameraEasing::linear;
    return k;
}

CameraShot keyedShot(std::vector<CameraKeyframe> keys) {
    CameraShot s = CameraShot::make(CameraMoveKind::keyframes, 0, 4);
    s.keys = std::move(keys);
    return s;
}

}  // namespace

TEST(CameraKeyEditing, FindingKeyframesAndNeighbours) {
    CameraShot s = keyedShot({key(0.2), key(0.6), key(0.4)});
    struct Case {
        double at, snap;
        std::optional<size_t> expected;
    };
    const Case cases[] = {
        {0.3, 0.1, 0u},           // equally near 0.2 and 0.4: the earlier in the list
        {0.5, 0.1, 1u},           // equally near 0.4 and 0.6: 0.6 comes first in the list
        {0.41, 0.05, 2u},
        {0.45, 0.01, std::nullopt},
        {0.4, 0, 2u},             // snap 0 finds only an exact place
        {0.40001, 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(s.keyIndex(c.at, c.snap), c.expected) << c.at << " " << c.snap;
    EXPECT_EQ(keyedShot({}).keyIndex(0, 1), std::nullopt);

    CameraShot three = keyedShot({key(0), key(1), key(0.5)});
    using N = CameraShot::Neighbours;
    EXPECT_EQ(three.neighbours(0.5, 0.01), (N{0.0, 1.0}));
    EXPECT_EQ(three.neighbours(0, 0.01), (N{std::nullopt, 0.5}));
    EXPECT_EQ(three.neighbours(1, 0.01), (N{0.5, std::nullopt}));
    EXPECT_EQ(three.neighbours(0.5, 0.6), (N{}));
}

TEST(CameraKeyEditing, AddingKeyframesAtAPlace) {
    CameraKeyframe a = key(0, 0, 1), b = key(1, 20, 2);
    a.curve = {0.1f, 0.2f, 0.3f, 0.4f};
    CameraShot s = keyedShot({a, b});
    size_t i = s.keyframe(0.5, 0.01);
    ASSERT_EQ(i, 2u);  // appended: the list is out of time order
    const CameraKeyframe& k = s.keys[2];
    EXPECT_EQ(k.at, 0.5);
    EXPECT_TRUE(k.isWhole());
    EXPECT_NEAR(k.yaw, 10, 1e-4);
    EXPECT_NEAR(k.zoom, std::sqrt(2.0), 1e-5);
    EXPECT_EQ(k.easing, CameraEasing::linear);  // from the keyframe before it
    EXPECT_EQ(k.curve, a.curve);
    EXPECT_EQ(s.keyframe(0.505, 0.01), 2u);  // near enough: found, nothing added
    EXPECT_EQ(s.keys.size(), 3u);

    // Without keyframes a new one is neutral and smooth.
    CameraShot empty = keyedShot({});
    EXPECT_EQ(empty.keyframe(0.3, 0), 0u);
    EXPECT_EQ(empty.keys[0].easing, CameraEasing::smooth);
    EXPECT_EQ(empty.keys[0].yaw, 0);

    // touchKey marks a place without keying; setting zoom there keys zoom only.
    CameraShot t = keyedShot({key(0, 0, 1), key(1, 20, 3)});
    size_t j = t.touchKey(0.5, 0);
    EXPECT_EQ(t.keys[j].keyed, 0);
    EXPECT_EQ(t.set(C::zoom, 2, 0.5, 0), j);
    EXPECT_EQ(t.keys[j].keyed, bits({C::zoom}));
    EXPECT_EQ(t.keys[j].zoom, 2);
    EXPECT_NEAR(t.keys[j].yaw, 10, 1e-4);  // filled from the neighbours
    EXPECT_TRUE(t.isKeyed(C::zoom, 0.5, 0));
    EXPECT_FALSE(t.isKeyed(C::yaw, 0.5, 0));
    EXPECT_FALSE(t.isKeyed(C::zoom, 0.7, 0.1));
}

TEST(CameraKeyEditing, SettlingFillsWhatAKeyframeDoesNotKey) {
    CameraShot s = keyedShot({key(0, 0, 1), key(1, 40, 3), key(0.25, 99, 9, bits({C::yaw}))});
    s.settle();
    const CameraKeyframe& k = s.keys[2];
    EXPECT_EQ(k.yaw, 99);
    EXPECT_EQ(k.keyed, bits({C::yaw}));
    EXPECT_NEAR(k.zoom, std::pow(3.0, 0.25), 1e-5);
    EXPECT_NEAR(k.lens, 50, 1e-4);
    EXPECT_EQ(s.keys[0].yaw, 0);  // whole keyframes are untouched
    // Settling a shot of whole keyframes changes nothing.
    CameraShot whole = keyedShot({key(0), key(1, 5)});
    CameraShot before = whole;
    whole.settle();
    EXPECT_EQ(whole, before);
}

TEST(CameraKeyEditing, KeyingAndUnkeying) {
    CameraShot s = keyedShot({key(0, 0, 1, bits({C::yaw, C::lens})), key(1, 10, 1, bits({C::yaw}))});
    // keyAll on a found keyframe keys every channel; elsewhere it adds one.
    EXPECT_EQ(s.keyAll(1, 0.01), 1u);
    EXPECT_EQ(s.keys[1].keyed, CameraChannels::all);
    EXPECT_EQ(s.keyAll(0.5, 0.01), 2u);
    EXPECT_TRUE(s.keys[2].isWhole());

    struct Case {
        const char* what;
        std::vector<CameraKeyframe> keys;
        C channel;
        double at;
        bool done;
        size_t keysAfter;
    };
    const Case cases[] = {
        {"no keyframe near", {key(0), key(1)}, C::yaw, 0.5, false, 2},
        {"keyframe does not key it", {key(0, 0, 1, bits({C::yaw})), key(1)}, C::lens, 0, false, 2},
        {"last keyframe keying lens", {key(0, 0, 1, bits({C::yaw, C::lens})), key(1, 0, 1, bits({C::yaw}))},
         C::lens, 0, false, 2},
        {"only channel, two keyframes", {key(0, 0, 1, bits({C::yaw})), key(1)}, C::yaw, 0, false, 2},
        {"only channel, three keyframes", {key(0, 0, 1, bits({C::yaw})), key(0.5), key(1)}, C::yaw, 0, true, 2},
        {"one of several channels", {key(0), key(1)}, C::yaw, 0, true, 2},
    };
    for (const auto& c : cases) {
        CameraShot t = keyedShot(c.keys);
        const CameraShot before = t;
        EXPECT_EQ(t.unkey(c.channel, c.at, 0.01), c.done) << c.what;
        EXPECT_EQ(t.keys.size(), c.keysAfter) << c.what;
        if (!c.done) {
            EXPECT_EQ(t, before) << c.what;
        }
    }
    CameraShot t = keyedShot({key(0), key(1, 20)});
    ASSERT_TRUE(t.unkey(C::yaw, 0, 0.01));
    EXPECT_FALSE(t.keys[0].sets(C::yaw));
    EXPECT_TRUE(t.keys[0].sets(C::zoom));
}

TEST(CameraKeyEditing, RemovingHandsChannelsToTheNearest) {
    CameraKeyframe focused = key(0.6, 0, 1, bits({C::focus, C::yaw}));
    focused.focus = 0.7f;
    CameraShot s = keyedShot({key(0, 0, 1, CameraChannels::all & ~bits({C::focus})), focused,
                         key(1, 0, 1, CameraChannels::all & ~bits({C::focus}))});
    s.removeKey(focused.id);
    ASSERT_EQ(s.keys.size(), 2u);
    EXPECT_TRUE(s.keys[1].sets(C::focus));  // 1 is nearer 0.6 than 0 is
    EXPECT_EQ(s.keys[1].focus, 0.7f);
    EXPECT_FALSE(s.keys[0].sets(C::focus));
    EXPECT_NEAR(s.keys[0].focus, 0.7, 1e-6);  // settled from the only focus key
    const CameraShot before = s;
    s.removeKey(Uuid::random());
    EXPECT_EQ(s, before);
    CameraShot one = keyedShot({key(0)});
    one.removeKey(one.keys[0].id);
    EXPECT_TRUE(one.keys.empty());
}

TEST(CameraKeyEditing, MovingAndMergingChannels) {
    CameraShot s = keyedShot({key(0), key(0.5, 10, 1, bits({C::yaw, C::zoom})), key(1)});
    const Uuid mid = s.keys[1].id;
    // A mask covering all its keys moves the keyframe itself; places clamp to 1.
    EXPECT_EQ(s.moveChannels(bits({C::yaw, C::zoom, C::blur}), mid, 1.4), mid);
    EXPECT_EQ(s.keys[1].at, 1);
    // Part of them: split off a new keyframe.
    Uuid split = s.moveChannels(bits({C::zoom}), mid, 0.25);
    EXPECT_NE(split, mid);
    ASSERT_EQ(s.keys.size(), 4u);
    EXPECT_EQ(s.keys[3].id, split);
    EXPECT_EQ(s.keys[3].at, 0.25);
    EXPECT_EQ(s.keys[3].keyed, bits({C::zoom}));
    EXPECT_EQ(s.keys[1].keyed, bits({C::yaw}));
    // Nothing of the mask keyed, or an unknown id: unchanged.
    EXPECT_EQ(s.moveChannels(bits({C::lens}), mid, 0.1), mid);
    EXPECT_EQ(s.keys[1].at, 1);
    Uuid stranger = Uuid::random();
    EXPECT_EQ(s.moveChannels(bits({C::yaw}), stranger, 0.1), stranger);

    // Merging into a neighbour within the snap that keys none of the same channels.
    CameraShot m = keyedShot({key(0), key(0.5, 0, 1, bits({C::yaw})), key(0.52, 0, 2, bits({C::zoom})), key(1)});
    const Uuid zoomKey = m.keys[2].id;
    m.keys[1].yaw = 7;
    EXPECT_EQ(m.mergeKey(m.keys[1].id, 0.05), zoomKey);
    ASSERT_EQ(m.keys.size(), 3u);
    EXPECT_EQ(m.keys[1].id, zoomKey);
    EXPECT_EQ(m.keys[1].keyed, bits({C::yaw, C::zoom}));
    EXPECT_EQ(m.keys[1].yaw, 7);
    // A neighbour keying the same channel is no candidate.
    CameraShot clash = keyedShot({key(0), key(0.5, 0, 1, bits({C::yaw})), key(0.52, 0, 1, bits({C::yaw})), key(1)});
    const CameraShot before = clash;
    EXPECT_EQ(clash.mergeKey(clash.keys[1].id, 0.05), clash.keys[1].id);
    EXPECT_EQ(clash, before);
}

TEST(CameraKeyEditing, ClearingChannelsFromAKeyframe) {
    // Every channel also keyed elsewhere: the keyframe goes when three or more exist.
    CameraShot three = keyedShot({key(0), key(0.5), key(1)});
    EXPECT_TRUE(three.clear(CameraChannels::all, three.keys[1].id));
    EXPECT_EQ(three.keys.size(), 2u);
    CameraShot two = keyedShot({key(0), key(1)});
    EXPECT_FALSE(two.clear(CameraChannels::all, two.keys[1].id));
    EXPECT_EQ(two.keys.size(), 2u);
    // Only channels keyed elsewhere are cleared.
    CameraShot part = keyedShot({key(0, 0, 1, bits({C::yaw})), key(1)});
    EXPECT_TRUE(part.clear(bits({C::yaw, C::zoom}), part.keys[1].id));
    EXPECT_EQ(part.keys[1].keyed, CameraChannels::all & ~bits({C::yaw}));  // zoom is keyed nowhere else
    EXPECT_FALSE(part.clear(bits({C::focus}), part.keys[0].id));
    EXPECT_FALSE(part.clear(bits({C::yaw}), Uuid::random()));
}

TEST(CameraKeyEditing, AnimatedChannels) {
    struct Case {
        float first, second;
        bool animated;
    };
    for (const Case& c : {Case{1.0f, 1.00005f, false}, Case{1.0f, 1.001f, true}}) {
        CameraShot s = keyedShot({key(0, 0, c.first), key(1, 0, c.second)});
        EXPECT_EQ(s.isAnimated(C::zoom), c.animated) << c.second;
    }
    // Values a keyframe does not key do not count.
    CameraShot s = keyedShot({key(0, 0, 1), key(1, 0, 5, bits({C::yaw}))});
    EXPECT_FALSE(s.isAnimated(C::zoom));
    EXPECT_FALSE(keyedShot({key(0, 3)}).isAnimated(C::yaw));
}
