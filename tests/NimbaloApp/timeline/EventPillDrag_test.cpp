// An event bar without its widget: width and label rules, its words, the
// move and end drags with snapping and their ticks, clicks, diamonds, and
// the named accessibility actions.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/EventPillDrag.h"
#include "support/FakeHaptics.h"

namespace nimbalo {
namespace event_pill_drag_test {

using ostrel::Uuid;

TimelineEvent event(double start, double end, EventKind kind = EventKind::title, std::string label = "Hello") {
    TimelineEvent e;
    e.kind = kind;
    e.start = start;
    e.end = end;
    e.label = std::move(label);
    return e;
}

// The calls a bar makes, in order.
struct Calls {
    std::vector<std::string> log;
    std::vector<std::tuple<double, double, bool>> changes;
    std::vector<double> points;  // snap points
    PillCallbacks callbacks() {
        PillCallbacks c;
        c.snap = [this](double t) {
            for (double p : points)
                if (std::fabs(p - t) < 0.08) return p;
            return t;
        };
        c.onMoveBegan = [this] { log.push_back("began"); };
        c.onChange = [this](double s, double e, bool moving) { changes.push_back({s, e, moving}); };
        c.onEnded = [this] { log.push_back("ended"); };
        c.onSelect = [this] { log.push_back("select"); };
        return c;
    }
};

const TimelineScale kScale = TimelineScale::make(10, 1000);  // 100 points a second

TEST(EventPillLook, WidthLabelAndWords) {
    EXPECT_EQ(EventPillLook::width(kScale, event(2, 2)), 14);
    EXPECT_FALSE(EventPillLook::showsLabel(EventPillLook::width(kScale, event(2, 2.71))));
    EXPECT_TRUE(EventPillLook::showsLabel(EventPillLook::width(kScale, event(2, 2.72))));
    EXPECT_EQ(EventPillLook::shownLabel(event(0, 1, EventKind::blur, "Blur · Face")), "Face");
    EXPECT_EQ(EventPillLook::shownLabel(event(0, 1, EventKind::title, "Blur · Face")), "Blur · Face");
    EXPECT_EQ(EventPillLook::symbol(event(0, 1, EventKind::camera)), "video.fill");
    auto pinned = event(0, 1);
    pinned.movable = false;
    EXPECT_EQ(EventPillLook::help(pinned, false), "Hello");
    EXPECT_EQ(EventPillLook::help(event(0, 1), false),
              "Hello: drag to move, drag an end to change its length. Shift-click to select more.");
    const auto lowered = TimelineScale::make(10, 1000, -0.5);
    auto shifted = lowered;
    shifted.lower = 0.5;  // a scale whose times count from 0.5 s
    EXPECT_EQ(EventPillLook::spoken(event(0.25, 1.5), shifted), "Hello, 0:00.00 to 0:01.00");
    EXPECT_EQ(EventPillLook::diamondCentre(20, 0), 5);
    EXPECT_EQ(EventPillLook::diamondCentre(200, 0), 9);
    EXPECT_EQ(EventPillLook::diamondCentre(200, 1), 191);
}

TEST(EventPillDrag, AMoveKeepsItsLengthInsideTheRow) {
    struct Case {
        double start, end, dx;
        double askedStart;
    };
    for (const Case& c : {Case{1, 3, -500, 0}, Case{1, 3, 900, 8}, Case{1, 3, 150, 2.5}, Case{0, 12, 50, -2}}) {
        Calls calls;
        EventPillDrag drag;
        const auto e = event(c.start, c.end);
        drag.moveChanged(e, kScale, calls.callbacks(), c.dx / 2, nullptr);
        drag.moveChanged(e, kScale, calls.callbacks(), c.dx, nullptr);
        const auto [s, en, moving] = calls.changes.back();
        EXPECT_NEAR(s, c.askedStart, 1e-9) << c.dx;
        EXPECT_NEAR(en - s, c.end - c.start, 1e-9) << c.dx;
        EXPECT_TRUE(moving);
        EXPECT_EQ(calls.log, std::vector<std::string>{"began"});
        drag.barEnded(calls.callbacks());
        EXPECT_EQ(calls.log.back(), "ended");
        EXPECT_FALSE(drag.dragOrigin);
        EXPECT_FALSE(drag.snapAt);
    }
}

TEST(EventPillDrag, TheEndsSnapPointWinsAndTicksOncePerCatch) {
    Calls calls;
    calls.points = {2.04, 4.02};
    fakes::FakeHaptics haptics;
    EventPillDrag drag;
    const auto e = event(1, 3);
    drag.moveChanged(e, kScale, calls.callbacks(), 100, &haptics);  // start 2 near 2.04, end 4 near 4.02
    EXPECT_NEAR(std::get<0>(calls.changes.back()), 2.02, 1e-9);
    EXPECT_EQ(drag.snapAt, 4.02);
    EXPECT_EQ(haptics.ticks, 1);
    drag.moveChanged(e, kScale, calls.callbacks(), 101, &haptics);
    EXPECT_EQ(haptics.ticks, 1) << "still caught";
    drag.moveChanged(e, kScale, calls.callbacks(), 500, &haptics);
    EXPECT_FALSE(drag.snapAt);
    drag.moveChanged(e, kScale, calls.callbacks(), 100, &haptics);
    EXPECT_EQ(haptics.ticks, 2);
    EXPECT_EQ(drag.readout(event(2.02, 4.02), kScale)->text, "0:02.02 – 0:04.02");

    Calls off;  // snapping off: no point ever catches
    fakes::FakeHaptics none;
    EventPillDrag free;
    free.moveChanged(e, kScale, off.callbacks(), 100, &none);
    EXPECT_EQ(none.ticks, 0);
    EXPECT_FALSE(free.snapAt);
}

TEST(EventPillDrag, EndsStopAtTheKindsShortestLengthAndTheRow) {
    struct Case {
        EventKind kind;
        bool left;
        double dx;
        double asked;  // the moved end
    };
    for (const Case& c : {Case{EventKind::camera, true, 500, 2.2}, Case{EventKind::rotation, true, 500, 2.85},
                          Case{EventKind::title, true, 500, 2.7}, Case{EventKind::title, true, -500, 0},
                          Case{EventKind::title, false, 900, 10}, Case{EventKind::camera, false, -500, 1.8}}) {
        Calls calls;
        EventPillDrag drag;
        drag.edgeChanged(c.left, event(1, 3, c.kind), kScale, calls.callbacks(), c.dx, nullptr);
        const auto [s, e, moving] = calls.changes.back();
        EXPECT_NEAR(c.left ? s : e, c.asked, 1e-9);
        EXPECT_EQ(c.left ? e : s, c.left ? 3 : 1);
        EXPECT_FALSE(moving);
        EXPECT_TRUE(calls.log.empty()) << "an end drag begins no group move";
    }
}

TEST(EventPillDrag, OptionClickAddsAKeyOnlyWhereThereAreKeys) {
    Calls calls;
    std::vector<double> added;
    auto c = calls.callbacks();
    EventPillDrag::click(c, 50, 200, true);
    EXPECT_EQ(calls.log, std::vector<std::string>{"select"});
    c.keys = KeyActions{{}, {}, [&](double at) { added.push_back(at); }, {}};
    EventPillDrag::click(c, 50, 200, true);
    EXPECT_EQ(added, std::vector<double>{0.25});
    EventPillDrag::click(c, 50, 200, false);
    EXPECT_EQ(calls.log.size(), 2u);
}

TEST(EventPillDrag, ADiamondClicksWithinTwoPointsAndRetimesBeyond) {
    const Uuid key = Uuid::random();
    auto e = event(1, 3, EventKind::camera);
    e.marks = {{key, 0.5, true}};
    struct Case {
        double dx;
        bool moves;
    };
    for (const Case& c : {Case{2, false}, Case{3, true}}) {
        Calls calls;
        std::vector<std::pair<Uuid, double>> moved;
        std::vector<Uuid> selected;
        auto cb = calls.callbacks();
        cb.keys = KeyActions{[&](const Uuid& id) { selected.push_back(id); },
                             [&](const Uuid& id, double at) { moved.push_back({id, at}); }, {}, {}};
        EventPillDrag drag;
        drag.keyChanged(e.marks[0], e, 200, cb, 0, nullptr);
        drag.keyChanged(e.marks[0], e, 200, cb, c.dx, nullptr);
        if (c.moves) { EXPECT_EQ(drag.readout(e, kScale)->text, "0:02.00"); }
        drag.keyEnded(e.marks[0], cb);
        EXPECT_EQ(moved.size(), c.moves ? 1u : 0u) << c.dx;
        EXPECT_EQ(selected.size(), c.moves ? 0u : 1u) << c.dx;
        if (c.moves) { EXPECT_NEAR(moved[0].second, 0.5 + 3.0 / 200, 1e-12); }
        EXPECT_FALSE(drag.keyDrag);
    }
}

TEST(EventPillActions, NamedActionsAskForTheirTimes) {
    struct Case {
        const char* action;
        TimelineEvent e;
        double start, end;
    };
    for (const Case& c :
         {Case{"Move Earlier", event(0.1, 1.1), 0, 1.0}, Case{"Move Later", event(0.1, 1.1), 0.35, 1.35},
          Case{"Make Shorter", event(1, 1.3, EventKind::rotation), 1, 1.15},
          Case{"Make Shorter", event(1, 2, EventKind::camera), 1, 1.8},
          Case{"Make Longer", event(1, 2), 1, 2.25}}) {
        Calls calls;
        EXPECT_TRUE(EventPillActions::perform(c.action, c.e, calls.callbacks()));
        ASSERT_EQ(calls.changes.size(), 1u);
        EXPECT_NEAR(std::get<0>(calls.changes[0]), c.start, 1e-9) << c.action;
        EXPECT_NEAR(std::get<1>(calls.changes[0]), c.end, 1e-9) << c.action;
        EXPECT_TRUE(calls.log.empty());
    }
    Calls calls;
    auto pinned = event(1, 2);
    pinned.movable = false;
    EXPECT_FALSE(EventPillActions::perform("Move Later", pinned, calls.callbacks()));
    EXPECT_TRUE(calls.changes.empty());
}

}  // namespace event_pill_drag_test
}  // namespace nimbalo
