#include <gtest/gtest.h>

#include "Rig.h"

using namespace foldcast;
using namespace foldcast::testing;

TEST(HidFinger, EachTouchIsOneFingerInAHandEvent) {
    Rig rig;
    VirtualService* screen = rig.hid.touchscreen("S1");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(rig.hid.finger(*screen, Phase::down, 0.25, 0.75));
    ASSERT_TRUE(rig.hid.finger(*screen, Phase::move, 0.3, 0.7));
    ASSERT_TRUE(rig.hid.finger(*screen, Phase::lift, 0.3, 0.7));
    const auto& sent = rig.platform.dispatched();
    ASSERT_EQ(sent.size(), 3u);

    struct Want {
        uint32_t mask;
        bool contact;
        double pressure;
    };
    const Want wants[] = {{3, true, 1.0}, {4, true, 1.0}, {3, false, 0.0}};
    for (size_t i = 0; i < 3; ++i) {
        const fake::Dispatched& d = sent[i];
        EXPECT_EQ(d.service, "app.kestrune.foldcast.touch");
        EXPECT_EQ(d.screen, "S1");
        const HandEventArgs& h = d.hand;
        EXPECT_EQ(h.transducer, 3u);
        EXPECT_EQ(h.index, 0u);
        EXPECT_EQ(h.identity, 0u);
        EXPECT_EQ(h.eventMask, wants[i].mask);
        EXPECT_EQ(h.buttonMask, 0u);
        EXPECT_EQ(h.tipPressure, 0.0);
        EXPECT_EQ(h.barrelPressure, 0.0);
        EXPECT_EQ(h.range, wants[i].contact);
        EXPECT_EQ(h.touch, wants[i].contact);
        EXPECT_EQ(d.integers, (std::map<uint32_t, int64_t>{{0xB0019, 1}}));
        ASSERT_EQ(d.fingers.size(), 1u);
        const FingerEventArgs& f = d.fingers[0];
        EXPECT_EQ(f.time, h.time) << "hand and finger share one time stamp";
        EXPECT_EQ(f.index, 1u);
        EXPECT_EQ(f.identity, 2u);
        EXPECT_EQ(f.eventMask, wants[i].mask);
        EXPECT_EQ(f.x, h.x);
        EXPECT_EQ(f.y, h.y);
        EXPECT_EQ(f.z, 0.0);
        EXPECT_EQ(f.tipPressure, wants[i].pressure);
        EXPECT_EQ(f.twist, 0.0);
        EXPECT_EQ(f.range, wants[i].contact);
        EXPECT_EQ(f.touch, wants[i].contact);
    }
    EXPECT_EQ(sent[0].hand.x, 0.25);
    EXPECT_EQ(sent[0].hand.y, 0.75);
    EXPECT_LT(sent[0].hand.time, sent[1].hand.time);
    EXPECT_EQ(rig.platform.liveEvents(), 0) << "every event is released";
}

TEST(HidDraw, TapIsDownFourWaitsAndLift) {
    Rig rig;
    VirtualService* screen = rig.hid.touchscreen("S1");
    rig.take();
    EXPECT_TRUE(rig.hid.draw(*screen, false, 0.5, 0.5, 0.5, 0.5, 0.07));
    EXPECT_EQ(rig.take(), Lines{"down S1 0.5 0.5"} + waits(4, 17500) + Lines{"lift S1 0.5 0.5"});
}

TEST(HidDraw, HoldLastsItsTimeWithoutMoves) {
    Rig rig;
    VirtualService* screen = rig.hid.touchscreen("S1");
    rig.take();
    EXPECT_TRUE(rig.hid.draw(*screen, false, 0.1, 0.2, 0.1, 0.2, 0.05));
    EXPECT_EQ(rig.take(), Lines{"down S1 0.1 0.2"} + waits(3, 16666) + Lines{"lift S1 0.1 0.2"});
    const auto before = rig.clock.elapsed();
    EXPECT_TRUE(rig.hid.draw(*screen, false, 0.1, 0.2, 0.1, 0.2, 30));
    const Lines lines = rig.take();
    EXPECT_EQ(lines.size(), 1802u);
    EXPECT_EQ(rig.clock.elapsed() - before, Micros(1800 * 16666));
}

TEST(HidDraw, SwipeMovesSmoothlyAndEndsOnItsPoint) {
    Rig rig;
    VirtualService* screen = rig.hid.touchscreen("S1");
    rig.take();
    EXPECT_TRUE(rig.hid.draw(*screen, false, 0.1, 0.8, 0.5, 0.2, 0.3));
    const Lines lines = rig.take();
    ASSERT_EQ(lines.size(), 1u + 18 * 2 + 1);
    EXPECT_EQ(lines.front(), "down S1 0.1 0.8");
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(lines[size_t(2 * k - 1)], "wait 16666") << k;
    EXPECT_EQ(lines.back(), "lift S1 0.5 0.2");

    const auto& sent = rig.platform.dispatched();
    ASSERT_EQ(sent.size(), 20u);
    for (int k = 1; k <= 18; ++k) {
        const double t = k / 18.0;
        const double e = t * t * (3 - 2 * t);
        EXPECT_EQ(sent[size_t(k)].hand.eventMask, 4u);
        EXPECT_DOUBLE_EQ(sent[size_t(k)].hand.x, 0.1 + 0.4 * e) << k;
        EXPECT_DOUBLE_EQ(sent[size_t(k)].hand.y, 0.8 - 0.6 * e) << k;
    }
    EXPECT_DOUBLE_EQ(sent[18].hand.x, 0.5);
    EXPECT_DOUBLE_EQ(sent[18].hand.y, 0.2);
    // Smoothstep is symmetric: halfway in time is halfway in space.
    EXPECT_DOUBLE_EQ(sent[9].hand.x, 0.3);
}

TEST(HidDraw, FlickEasesIn) {
    Rig rig;
    VirtualService* screen = rig.hid.touchscreen("S1");
    EXPECT_TRUE(rig.hid.draw(*screen, true, 0, 0, 1, 0, 0.1));  // 6 steps
    const auto& sent = rig.platform.dispatched();
    ASSERT_EQ(sent.size(), 8u);
    for (int k = 1; k <= 6; ++k) {
        const double t = k / 6.0;
        EXPECT_DOUBLE_EQ(sent[size_t(k)].hand.x, t * t) << k;
    }
}

TEST(HidDraw, RefusedDownSendsNoLiftAndRefusedMovesDontMatter) {
    Rig rig;
    VirtualService* screen = rig.hid.touchscreen("S1");
    rig.take();
    rig.platform.accepts = [](const fake::Dispatched& d) { return !d.hand.touch || d.hand.eventMask == 4; };
    EXPECT_FALSE(rig.hid.draw(*screen, false, 0.5, 0.5, 0.5, 0.5, 0.07));
    EXPECT_EQ(rig.take(), Lines{"down S1 0.5 0.5 refused"});

    rig.platform.accepts = [](const fake::Dispatched& d) { return d.hand.eventMask != 4; };
    EXPECT_TRUE(rig.hid.draw(*screen, false, 0, 0, 1, 1, 0.05));
    EXPECT_EQ(rig.take().back(), "lift S1 1 1");

    rig.platform.accepts = [](const fake::Dispatched& d) { return d.hand.touch; };
    EXPECT_FALSE(rig.hid.draw(*screen, false, 0, 0, 1, 1, 0.05));
    EXPECT_EQ(rig.take().back(), "lift S1 1 1 refused");
}

TEST(HidTouchscreen, OnePerDisplayMadeOnceWithItsProperties) {
    Rig rig;
    VirtualService* first = rig.hid.touchscreen("S1");
    VirtualService* again = rig.hid.touchscreen("S1");
    VirtualService* other = rig.hid.touchscreen("S2");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(rig.take(), (Lines{"open app.kestrune.foldcast.touch S1", "wait 250000",
                                 "open app.kestrune.foldcast.touch S2", "wait 250000"}));
    ASSERT_EQ(rig.platform.made().size(), 2u);
    const ServiceProperties& p = rig.platform.made()[0];
    EXPECT_EQ(p.at("PrimaryUsagePage"), PropertyValue(int32_t(13)));
    EXPECT_EQ(p.at("PrimaryUsage"), PropertyValue(int32_t(4)));
    EXPECT_EQ(p.at("DeviceUsagePairs"), PropertyValue(std::vector<UsagePair>{{13, 4}}));
    EXPECT_EQ(p.at("Transport"), PropertyValue(std::string("Virtual")));
    EXPECT_EQ(p.at("Product"), PropertyValue(std::string("Kestrune touch")));
    EXPECT_EQ(p.at("Built-In"), PropertyValue(true));
    EXPECT_EQ(p.at("DisplayIntegrated"), PropertyValue(true));
    EXPECT_EQ(p.at("displayUUID"), PropertyValue(std::string("S1")));
    EXPECT_EQ(p.size(), 8u);
    EXPECT_EQ(rig.platform.made()[1].at("displayUUID"), PropertyValue(std::string("S2")));
}

TEST(HidTouchscreen, FailedOpeningIsTriedAgainNextTime) {
    Rig rig;
    bool open = false;
    rig.platform.opens = [&](std::string_view, const ServiceProperties&) { return open; };
    EXPECT_EQ(rig.hid.touchscreen("S1"), nullptr);
    EXPECT_EQ(rig.take(), (Lines{"open app.kestrune.foldcast.touch S1", "wait 3000000", "wait 250000"}));
    open = true;
    EXPECT_NE(rig.hid.touchscreen("S1"), nullptr);
    EXPECT_EQ(rig.take(), (Lines{"open app.kestrune.foldcast.touch S1", "wait 250000"}));
    EXPECT_EQ(rig.hid.delegates().size(), 2u) << "the delegate of the failed opening stays alive";
}

TEST(HidTouchscreen, NeedsEveryDigitizerFunction) {
    for (HidFunction f : {HidFunction::createHand, HidFunction::createFinger, HidFunction::appendEvent,
                          HidFunction::setInteger}) {
        Rig rig;
        rig.platform.missing = {f};
        EXPECT_EQ(rig.hid.touchscreen("S1"), nullptr) << hidFunctionName(f);
        EXPECT_TRUE(rig.log.lines().empty()) << "no service is made without the functions";
    }
}

TEST(HidKeys, TypingHiBangShiftsAroundCapitalsAndSymbols) {
    Rig rig;
    ASSERT_TRUE(rig.hid.key(4, true));
    rig.take();
    const std::vector<KeyStroke> keys{{11, true}, {12, false}, {30, true}};
    EXPECT_TRUE(rig.hid.typeKeys(keys, Micros(60000)));
    EXPECT_EQ(rig.take(), (Lines{
                              "key 225 down", "wait 8000", "key 11 down", "wait 12000", "key 11 up",
                              "wait 8000", "key 225 up", "wait 60000",
                              "key 12 down", "wait 12000", "key 12 up", "wait 60000",
                              "key 225 down", "wait 8000", "key 30 down", "wait 12000", "key 30 up",
                              "wait 8000", "key 225 up", "wait 60000",
                          }));
    for (const auto& d : rig.platform.dispatched()) {
        EXPECT_EQ(d.service, "app.kestrune.foldcast.keys");
        EXPECT_EQ(d.key.usagePage, 7u);
        EXPECT_EQ(d.key.flags, 0u);
    }
}

TEST(HidKeys, RefusedPressStopsTypingAfterItsReleases) {
    Rig rig;
    rig.hid.key(4, true);
    rig.take();
    rig.platform.accepts = [](const fake::Dispatched& d) { return !(d.key.usage == 11 && d.key.down); };
    EXPECT_FALSE(rig.hid.typeKeys({{4, false}, {11, true}, {12, false}}, Micros(10000)));
    EXPECT_EQ(rig.take(), (Lines{
                              "key 4 down", "wait 12000", "key 4 up", "wait 10000",
                              "key 225 down", "wait 8000", "key 11 down refused", "wait 12000", "key 11 up",
                              "wait 8000", "key 225 up",
                          }));
}

TEST(HidKeys, KeyboardIsMadeOnFirstUseAndRetriedWhenItFails) {
    Rig rig;
    int openings = 0;
    rig.platform.opens = [&](std::string_view, const ServiceProperties&) { return ++openings > 1; };
    EXPECT_FALSE(rig.hid.key(40, true));
    EXPECT_EQ(rig.take(), (Lines{"open app.kestrune.foldcast.keys", "wait 3000000", "wait 250000"}));
    EXPECT_TRUE(rig.hid.pressKey(40));
    EXPECT_EQ(rig.take(), (Lines{"open app.kestrune.foldcast.keys", "wait 250000", "key 40 down",
                                 "wait 12000", "key 40 up"}));
    const ServiceProperties& p = rig.platform.made().back();
    EXPECT_EQ(p.at("PrimaryUsagePage"), PropertyValue(int32_t(1)));
    EXPECT_EQ(p.at("PrimaryUsage"), PropertyValue(int32_t(6)));
    EXPECT_EQ(p.at("Product"), PropertyValue(std::string("Kestrune keys")));
    EXPECT_EQ(p.at("Built-In"), PropertyValue(true));
    EXPECT_EQ(p.size(), 6u);

    Rig noKeys;
    noKeys.platform.missing = {HidFunction::createKey};
    EXPECT_FALSE(noKeys.hid.pressKey(40));
    EXPECT_EQ(noKeys.take(), Lines{"wait 12000"});
}

TEST(HidPose, PostsADictionaryAsAVendorEvent) {
    Rig rig;
    ASSERT_TRUE(rig.hid.canPose());
    EXPECT_FALSE(rig.hid.post("hinge-slider-control", "range", 90.0)) << "no pose service yet";
    ASSERT_TRUE(rig.hid.openPoseService());
    EXPECT_TRUE(rig.hid.post("hinge-slider-control", "range", 90.5));
    EXPECT_TRUE(rig.hid.post("orientation-picker-control", "enum", std::string("pud")));
    EXPECT_EQ(rig.take(), (Lines{"open app.kestrune.foldcast", "pose hinge-slider-control range 90.5",
                                 "pose orientation-picker-control enum pud"}));
    const auto& sent = rig.platform.dispatched();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].service, "app.kestrune.foldcast");
    EXPECT_EQ(sent[0].vendor.usagePage, 0xFF61u);
    EXPECT_EQ(sent[0].vendor.usage, 0x5Bu);
    EXPECT_EQ(sent[0].vendor.version, 0u);
    EXPECT_EQ(sent[0].vendor.options, 0u);
    EXPECT_EQ(sent[0].pose, (PoseMessage{"hinge-slider-control", "range", 90.5,
                                         "com.apple.Virtualization.VirtualMachines"}));

    const ServiceProperties& p = rig.platform.made()[0];
    EXPECT_EQ(p, (ServiceProperties{
                     {"PrimaryUsagePage", uint32_t(0xFF61)},
                     {"PrimaryUsage", uint32_t(0x5B)},
                     {"DeviceUsagePairs", std::vector<UsagePair>{{0xFF61, 0x5B}}},
                     {"Transport", std::string("Virtual")},
                     {"Product", std::string("Kestrune pose")},
                 }));

    rig.platform.serializeFails = true;
    EXPECT_FALSE(rig.hid.post("hinge-slider-control", "range", 1.0));
    EXPECT_TRUE(rig.take().empty());
    EXPECT_EQ(rig.platform.liveEvents(), 0);
}

TEST(HidPose, StartUpNeedsVendorEventsSerialisationAndTheServiceClass) {
    for (HidFunction f : {HidFunction::createEvent, HidFunction::serialize}) {
        Rig rig;
        rig.platform.missing = {f};
        EXPECT_FALSE(rig.hid.canPose());
    }
    Rig noClass;
    noClass.platform.serviceClass = false;
    EXPECT_FALSE(noClass.hid.canPose());
    Rig noKeysOrTouch;
    noKeysOrTouch.platform.missing = {HidFunction::createKey, HidFunction::createHand};
    EXPECT_TRUE(noKeysOrTouch.hid.canPose());
}

TEST(RuviService, SignalsOnlyWhenTheEventSystemOpenedIt) {
    RuviService delegate(poseProperties());
    EXPECT_TRUE(delegate.setProperty("SomethingElse"));
    EXPECT_FALSE(delegate.opened().try_acquire());
    EXPECT_TRUE(delegate.setProperty("DeviceOpenedByEventSystem"));
    EXPECT_TRUE(delegate.opened().try_acquire());
    EXPECT_EQ(delegate.propertyForKey("Product"), PropertyValue(std::string("Kestrune pose")));
    EXPECT_FALSE(delegate.propertyForKey("displayUUID"));
    EXPECT_FALSE(RuviService::setOutputEvent());
    EXPECT_EQ(RuviService::copyEventMatching(), nullptr);
}
