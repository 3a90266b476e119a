#include <gtest/gtest.h>

#include "Rig.h"
#include "foldcast/Commands.h"
#include "foldcast/Text.h"

using namespace foldcast;
using namespace foldcast::testing;

namespace {

// A rig whose pose service, touchscreen "S1" and keyboard are already made, so
// a command's log holds only its own events.
struct Warm : Rig {
    Warm() {
        hid.openPoseService();
        hid.touchscreen("S1");
        hid.key(4, false);
        take();
    }
    // The command's events without its waits, and how long they waited.
    std::pair<Lines, long long> runLine(std::string_view line, bool& ok) {
        const Micros before = clock.elapsed();
        ok = run(hid, splitWords(line));
        Lines events;
        for (const std::string& l : take()) {
            if (!l.starts_with("wait ")) events.push_back(l);
        }
        return {events, (clock.elapsed() - before).count()};
    }
};

std::string move(double x, double y) { return "move S1 " + fake::numberText(x) + " " + fake::numberText(y); }
double smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

TEST(Run, ArgumentsCountsAndClamps) {
    struct Case {
        const char* line;
        bool ok;
        Lines events;
        long long waited;  // microseconds
    };
    const Case cases[] = {
        // touches: x and y clamp to 0..1, seconds to 0.05..30, extra words are ignored
        {"tap S1 0.25 0.75", true, {"down S1 0.25 0.75", "lift S1 0.25 0.75"}, 4 * 17500},
        {"tap S1 1.7 -3", true, {"down S1 1 0", "lift S1 1 0"}, 4 * 17500},
        {"tap S1 nan 0x5", true, {"down S1 0 0", "lift S1 0 0"}, 4 * 17500},
        {"tap S1 0.5 0.5 more words", true, {"down S1 0.5 0.5", "lift S1 0.5 0.5"}, 4 * 17500},
        {"tap S1 0.5", false, {}, 0},
        {"hold S1 0.5 0.5 0", true, {"down S1 0.5 0.5", "lift S1 0.5 0.5"}, 3 * 16666},
        {"hold S1 0.5 0.5 99", true, {"down S1 0.5 0.5", "lift S1 0.5 0.5"}, 1800 * 16666},
        {"hold S1 0.5 0.5 1 x", true, {"down S1 0.5 0.5", "lift S1 0.5 0.5"}, 60 * 16666},
        {"hold S1 0.5 0.5", false, {}, 0},
        {"swipe S1 0 0 1 0 0 flick", true,
         {"down S1 0 0", move(1.0 / 9, 0), move(4.0 / 9, 0), move(1, 0), "lift S1 1 0"}, 3 * 16666},
        {"swipe S1 0 0 1 0 0 Flick", true,
         {"down S1 0 0", move(smooth(1.0 / 3), 0), move(smooth(2.0 / 3), 0), move(1, 0), "lift S1 1 0"},
         3 * 16666},
        {"swipe S1 -1 2 0.5 0.5 0", true,
         {"down S1 0 1", move(0.5 * smooth(1.0 / 3), 1 - 0.5 * smooth(1.0 / 3)),
          move(0.5 * smooth(2.0 / 3), 1 - 0.5 * smooth(2.0 / 3)), move(0.5, 0.5), "lift S1 0.5 0.5"},
         3 * 16666},
        {"swipe S1 0.5 0.5 0.5 0.5 1", true, {"down S1 0.5 0.5", "lift S1 0.5 0.5"}, 60 * 16666},
        {"swipe S1 0 0 1 1", false, {}, 0},
        {"warm S1", true, {}, 0},
        {"warm S9", true, {"open app.kestrune.foldcast.touch S9"}, 250000},
        {"warm S1 x", false, {}, 0},
        {"warm", false, {}, 0},
        // keys
        {"key return", true, {"key 40 down", "key 40 up"}, 12000},
        {"key up more", true, {"key 82 down", "key 82 up"}, 12000},
        {"key enter", false, {}, 0},
        {"key", false, {}, 0},
        {"type YQ==", true, {"key 4 down", "key 4 up"}, 12000 + 60000},
        {"type YQ== 5", true, {"key 4 down", "key 4 up"}, 12000 + 1000000},
        {"type YQ== 0", true, {"key 4 down", "key 4 up"}, 12000 + 10000},
        {"type YQ== 0.2 9", true, {"key 4 down", "key 4 up"}, 12000 + 200000},
        {"type w6k=", false, {}, 0},    // "é"
        {"type YcOp", false, {}, 0},    // "aé": nothing typed
        {"type DQ==", false, {}, 0},    // carriage return
        {"type //79", false, {}, 0},    // not UTF-8
        {"type YQ", false, {}, 0},      // not padded
        {"type ", false, {}, 0},        // empty text
        {"type", false, {}, 0},
        // poses
        {"hinge 90.5", true, {"pose hinge-slider-control range 90.5"}, 0},
        {"hinge 200", true, {"pose hinge-slider-control range 180"}, 0},
        {"hinge -5", true, {"pose hinge-slider-control range 0"}, 0},
        {"hinge inf", true, {"pose hinge-slider-control range 0"}, 0},
        {"hinge", false, {}, 0},
        {"hinge 90 1", false, {}, 0},
        {"hinge  90", false, {}, 0},
        {"orient landscape-left", true, {"pose orientation-picker-control enum landscape-left"}, 0},
        {"orient sideways", false, {}, 0},
        {"orient portrait now", false, {}, 0},
        {"orient", false, {}, 0},
        // anything else
        {"Tap S1 0.5 0.5", false, {}, 0},
        {"tree", false, {}, 0},
        {"", false, {}, 0},
    };
    Warm rig;
    for (const Case& c : cases) {
        bool ok = false;
        const auto [events, waited] = rig.runLine(c.line, ok);
        EXPECT_EQ(ok, c.ok) << c.line;
        EXPECT_EQ(events, c.events) << c.line;
        EXPECT_EQ(waited, c.waited) << c.line;
    }
    EXPECT_FALSE(run(rig.hid, {}));
}

TEST(Run, EveryOrientationName) {
    Warm rig;
    const size_t before = rig.platform.dispatched().size();
    for (const char* name : {"portrait", "pud", "landscape-left", "landscape-right", "faceup", "facedown"}) {
        EXPECT_TRUE(run(rig.hid, {"orient", name})) << name;
    }
    EXPECT_EQ(rig.platform.dispatched().size(), before + 6);
    EXPECT_EQ(rig.platform.dispatched().back().pose.value, (std::variant<double, std::string>("facedown")));
}

TEST(Run, TypesEachCharacterOfTheDecodedText) {
    Warm rig;
    // "Hi!\n" with a 0.01 s interval
    ASSERT_TRUE(run(rig.hid, {"type", "SGkhCg==", "0.01"}));
    EXPECT_EQ(rig.take(), (Lines{
                              "key 225 down", "wait 8000", "key 11 down", "wait 12000", "key 11 up",
                              "wait 8000", "key 225 up", "wait 10000",
                              "key 12 down", "wait 12000", "key 12 up", "wait 10000",
                              "key 225 down", "wait 8000", "key 30 down", "wait 12000", "key 30 up",
                              "wait 8000", "key 225 up", "wait 10000",
                              "key 40 down", "wait 12000", "key 40 up", "wait 10000",
                          }));
}

TEST(Run, ResultIsTheLiftOrThePress) {
    Warm rig;
    rig.platform.accepts = [](const fake::Dispatched& d) {
        return d.kind != fake::Dispatched::Kind::touch || d.hand.touch;
    };
    EXPECT_FALSE(run(rig.hid, {"tap", "S1", "0.5", "0.5"}));
    EXPECT_FALSE(run(rig.hid, {"swipe", "S1", "0", "0", "1", "1", "0.1"}));

    rig.platform.accepts = [](const fake::Dispatched& d) { return d.kind != fake::Dispatched::Kind::key || !d.key.down; };
    EXPECT_FALSE(run(rig.hid, {"key", "tab"}));
    EXPECT_EQ(rig.take().back(), "key 43 up") << "the release goes out anyway";

    rig.platform.accepts = [](const fake::Dispatched& d) { return d.kind != fake::Dispatched::Kind::pose; };
    EXPECT_FALSE(run(rig.hid, {"hinge", "10"}));
    EXPECT_FALSE(run(rig.hid, {"orient", "pud"}));
}

TEST(Run, TouchesFailWithoutEventsWhenTheirScreenCantBeMade) {
    Warm rig;
    rig.platform.opens = [](std::string_view, const ServiceProperties&) { return false; };
    const size_t before = rig.platform.dispatched().size();
    for (const char* line : {"tap S2 0.5 0.5", "hold S2 0.5 0.5 1", "swipe S2 0 0 1 1 1", "warm S2"}) {
        EXPECT_FALSE(run(rig.hid, splitWords(line))) << line;
    }
    EXPECT_EQ(rig.platform.dispatched().size(), before);
    EXPECT_TRUE(run(rig.hid, {"tap", "S1", "0", "0"})) << "a screen made earlier still works";
}
