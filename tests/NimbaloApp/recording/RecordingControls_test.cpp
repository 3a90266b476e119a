// The recording controls: the tray item follows the earliest running take,
// the menu stops, cancels and poses each take, and the global key is held
// exactly while the item shows, its handler installed once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/recording/RecordingControls.h"
#include "support/HeldAnswers.h"

namespace nimbalo {
namespace {

using test::ModelRig;
using MenuKind = ControlsMenuItem::Kind;

class ControlsTake final : public ScreenRecording {
public:
    std::string name = "Mail";
    bool duo = false;
    int stops = 0;
    int cancels = 0;
    std::vector<ostrel::Foldcast> poses;
    ostrel::Task<Stopped> stop(ostrel::CancelToken token) override {
        ++stops;
        return fakes::answerNever<Stopped>(token);
    }
    void cancel() override { ++cancels; }
    std::string deviceName() const override { return name; }
    bool isDuo() const override { return duo; }
    void triggerFoldcast(ostrel::Foldcast pose) override { poses.push_back(pose); }
};

class FakeTrayItem final : public StatusItemPort {
public:
    bool shown = false;
    int shows = 0;
    std::string text, label, toolTip;
    void show() override {
        shown = true;
        ++shows;
    }
    void remove() override { shown = false; }
    void setTitle(const std::string& t, const std::string& l, const std::string& tip) override {
        text = t;
        label = l;
        toolTip = tip;
    }
};

class FakeStopKey final : public HotKeyPort {
public:
    int installs = 0;
    int installStatus = 0;
    int registerStatus = 0;
    bool registered = false;
    std::function<void()> pressed;
    int installHandler(std::function<void()> handler) override {
        ++installs;
        if (installStatus == 0) pressed = std::move(handler);
        return installStatus;
    }
    int registerKey() override {
        registered = registerStatus == 0;
        return registerStatus;
    }
    void unregisterKey() override { registered = false; }
};

struct ControlsRig {
    test::VirtualScheduler clock;
    double wall = 1000;
    FakeTrayItem item;
    FakeStopKey key;
    std::vector<Recording*> fronted;
    RecordingControls controls;
    std::vector<std::unique_ptr<ModelRig>> windows;

    ControlsRig() {
        controls.setPorts({&item, &key, &clock, [this] { return wall; },
                           [this](Recording& r) { fronted.push_back(&r); }});
    }

    Recording& window(size_t i) {
        while (windows.size() <= i) {
            windows.push_back(std::make_unique<ModelRig>(false));
            windows.back()->f().recording.ports().recorderChanged = [this](Recording& r) { controls.update(r); };
        }
        return windows[i]->f().recording;
    }
    // Starts a take in window `i` that began `ago` seconds before now (none: no start yet).
    std::shared_ptr<ControlsTake> record(size_t i, std::string name, std::optional<double> ago, bool duo = false) {
        auto take = std::make_shared<ControlsTake>();
        take->name = std::move(name);
        take->duo = duo;
        Recording& r = window(i);
        if (ago) r.setRecordingStarted(wall - *ago);
        r.setScreenRecording(take);
        return take;
    }
    std::vector<std::string> titles(const std::vector<ControlsMenuItem>& items) {
        std::vector<std::string> out;
        for (const auto& m : items) {
            const std::string key = m.shortcut.empty() ? "" : " [" + m.shortcut + "]";
            out.push_back(m.kind == MenuKind::separator ? "---" : m.title + key);
        }
        return out;
    }
};

TEST(RecordingControls, ElapsedText) {
    const std::pair<double, const char*> cases[] = {
        {7, "0:07"},       {75, "1:15"},        {75.9, "1:15"}, {3599, "59:59"},
        {3600, "1:00:00"}, {86400, "24:00:00"}, {-1, "0:00"},   {360000, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(RecordingControls::elapsed(500, 500 + seconds), text) << seconds;
}

TEST(RecordingControls, ItemAndKeyShowExactlyWhileATakeRuns) {
    ControlsRig r;
    EXPECT_FALSE(r.controls.isUp());
    r.record(0, "Test Duo", 75.0);
    EXPECT_TRUE(r.item.shown);
    EXPECT_EQ(r.item.text, " 1:15");
    EXPECT_EQ(r.item.label, "Recording, 1:15");
    EXPECT_EQ(r.item.toolTip, "Recording Test Duo. Ctrl+Shift+2 stops it from any app.");
    EXPECT_TRUE(r.key.registered);

    r.wall += 1;
    r.clock.advance(1.0);
    EXPECT_EQ(r.item.text, " 1:16");

    r.window(0).cancelRecording();
    EXPECT_FALSE(r.item.shown);
    EXPECT_FALSE(r.key.registered);
    EXPECT_FALSE(r.controls.isUp());
    r.wall += 5;
    r.clock.advance(5.0);
    EXPECT_EQ(r.item.text, " 1:16");  // no ticks once down

    // The next take holds the key again through the one handler.
    r.record(0, "Mail", 0.0);
    EXPECT_TRUE(r.key.registered);
    EXPECT_EQ(r.key.installs, 1);
    EXPECT_EQ(r.item.shows, 2);
}

TEST(RecordingControls, TwoTakesEarliestFirstAndTheKeyStopsOnlyIt) {
    ControlsRig r;
    auto later = r.record(0, "Notes", 10.0);
    auto earlier = r.record(1, "Mail", 75.0);
    EXPECT_EQ(r.controls.recordings(), (std::vector<Recording*>{&r.window(1), &r.window(0)}));
    EXPECT_EQ(r.item.text, " 1:15");
    EXPECT_EQ(r.titles(r.controls.menu()),
              (std::vector<std::string>{"Recording Mail", "Stop and Open [Ctrl+Shift+2]", "Cancel Recording", "---",
                                        "Recording Notes", "Stop and Open", "Cancel Recording"}));
    EXPECT_EQ(r.controls.menu()[0].kind, MenuKind::label);

    r.key.pressed();
    EXPECT_EQ(earlier->stops, 0);  // handled on a later turn, never inside the key's event
    r.clock.turn();
    EXPECT_EQ(earlier->stops, 1);
    EXPECT_EQ(later->stops, 0);
    EXPECT_EQ(r.fronted, (std::vector<Recording*>{&r.window(1)}));
    EXPECT_TRUE(r.item.shown);
    EXPECT_TRUE(r.key.registered);
    EXPECT_EQ(r.item.text, " 0:10");
}

TEST(RecordingControls, ATakeWithoutAStartSortsLastAndShowsNothingElapsed) {
    ControlsRig r;
    r.record(0, "Fresh", std::nullopt);
    EXPECT_EQ(r.item.text, " 0:00");
    r.record(1, "Older", 30.0);
    EXPECT_EQ(r.controls.recordings().front(), &r.window(1));
}

TEST(RecordingControls, MenuActions) {
    ControlsRig r;
    auto duo = r.record(0, "Test Duo", 5.0, true);
    auto win = r.record(1, "Mail", 1.0);
    auto items = r.controls.menu();
    ASSERT_EQ(items.size(), 8u);
    ASSERT_EQ(items[1].kind, MenuKind::submenu);
    EXPECT_EQ(items[1].title, "Record Foldcast");
    EXPECT_EQ(r.titles(items[1].submenu),
              (std::vector<std::string>{"Closed (0\u00B0)", "Book (132\u00B0)", "Open (180\u00B0)",
                                        "Open Portrait (180\u00B0)", "Handheld (120\u00B0)", "Tabletop (108\u00B0)",
                                        "Tent (68\u00B0)"}));
    EXPECT_EQ(r.titles(items), (std::vector<std::string>{"Recording Test Duo", "Record Foldcast",
                                                         "Stop and Open [Ctrl+Shift+2]", "Cancel Recording", "---",
                                                         "Recording Mail", "Stop and Open", "Cancel Recording"}));
    items[1].submenu.back().triggered();
    EXPECT_EQ(duo->poses, std::vector<ostrel::Foldcast>{ostrel::Foldcast::tent});

    items[7].triggered();  // cancel the window's take: nothing is brought to the front
    EXPECT_EQ(win->cancels, 1);
    EXPECT_EQ(win->stops, 0);
    EXPECT_TRUE(r.fronted.empty());
    items[6].triggered();  // a stale entry of a take that ended does nothing
    EXPECT_EQ(win->stops, 0);

    items[2].triggered();
    EXPECT_EQ(duo->stops, 1);
    EXPECT_EQ(r.fronted, (std::vector<Recording*>{&r.window(0)}));
    items[1].submenu.front().triggered();  // the pose of a stopped take goes nowhere
    EXPECT_EQ(duo->poses.size(), 1u);
    EXPECT_FALSE(r.item.shown);
    EXPECT_FALSE(r.key.registered);
}

TEST(RecordingControls, AWindowThatGoesDropsOutWithoutBeingKeptAlive) {
    ControlsRig r;
    r.record(0, "Mail", 75.0);
    auto items = r.controls.menu();
    r.windows.clear();
    EXPECT_TRUE(r.controls.recordings().empty());
    r.wall += 3;
    r.clock.advance(3.0);
    EXPECT_EQ(r.item.text, " 1:15");  // kept until the next update
    items[1].triggered();
    items[2].triggered();
    EXPECT_TRUE(r.item.shown);
    r.record(0, "Notes", 1.0);
    r.window(0).cancelRecording();
    EXPECT_FALSE(r.item.shown);
}

TEST(RecordingControls, TheKeyWaitsForItsHandlerAndRetriesOnTheNextTake) {
    ControlsRig r;
    r.key.installStatus = -9;
    r.record(0, "Mail", 1.0);
    EXPECT_TRUE(r.item.shown);
    EXPECT_FALSE(r.key.registered);  // a key without a handler would stop nothing

    r.key.installStatus = 0;
    r.key.registerStatus = 10;  // another client holds it
    r.record(1, "Notes", 1.0);
    EXPECT_EQ(r.key.installs, 2);
    EXPECT_FALSE(r.key.registered);
    EXPECT_FALSE(r.controls.hotKeyRegistered());
    EXPECT_EQ(r.controls.menu().size(), 7u);  // the menu still works

    r.key.registerStatus = 0;
    r.window(1).cancelRecording();
    EXPECT_TRUE(r.key.registered);
    EXPECT_EQ(r.key.installs, 2);
}

TEST(RecordingControls, WithoutATrayOrKeyTheTakesStillCount) {
    ControlsRig r;
    r.controls.setPorts({nullptr, nullptr, &r.clock, [&r] { return r.wall; }, nullptr});
    r.record(0, "Mail", 1.0);
    EXPECT_TRUE(r.controls.isUp());
    EXPECT_EQ(r.controls.recordings().size(), 1u);
    r.controls.menu()[1].triggered();
    EXPECT_FALSE(r.controls.isUp());
}

}  // namespace
}  // namespace nimbalo
