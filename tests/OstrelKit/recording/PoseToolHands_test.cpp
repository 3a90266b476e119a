#include "OstrelKit/recording/PoseToolHands.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <QColor>
#include <QSize>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OstrelKit/platform/ProcessRunner.h"
#include "support/EventPump.h"
#include "support/FakeSimulatorWorld.h"
#include "support/FakeToolPids.h"

namespace ostrel {

namespace pose_tool_hands_test {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json display(int id, const std::string& unique, int w, int h, bool lit) {
    return {{"displayId", id},
            {"uniqueId", unique},
            {"type", {{"integrated", Json::object()}}},
            {"nativeSize", {w, h}},
            {"backlightState", lit ? "on" : "off"}};
}

const Json oneDisplay = {{"result", {{"displays", {display(1, "U", 1179, 2556, true)}}}}};
const Json twoDisplays = {
    {"result", {{"displays", {display(1, "C", 1080, 2520, false), display(2, "I", 1768, 2208, true)}}}}};

// A small app: "welcome" shows loading once, then a Next button that leads
// through a system alert home.
Json world() {
    auto element = [](const char* label, double y, const char* to) {
        Json e = {{"label", label}, {"traits", 1}, {"frame", {100, y, 190, 44}}};
        if (to) e["to"] = to;
        return e;
    };
    const Json frame = {0, 0, 390, 844};
    return {{"first", "welcome"},
            {"screens",
             {{"welcome",
               {{"app", "com.example.app"},
                {"frame", frame},
                {"loading", 1},
                {"elements", {element("Skip", 80, nullptr), element("Next", 700, "alert")}},
                {"color", {220, 30, 30}},
                {"picture", {118, 256}}}},
              {"alert",
               {{"app", "com.apple.springboard"},
                {"frame", frame},
                {"elements", {element("Don’t Allow", 400, "home"), element("Allow", 450, "home")}}}},
              {"home",
               {{"app", "com.example.app"},
                {"frame", frame},
                {"elements", {element("Settings", 60, nullptr)}},
                {"color", {20, 40, 200}},
                {"picture", {118, 256}}}}}}};
}

// The driver is the fake tools program and the pose tool the fake one; the
// tool's log shows each line it read ("in ...").
class PoseToolHandsTest : public fakes::FakeSimulatorWorld {
protected:
    void SetUp() override {
        FakeSimulatorWorld::SetUp();
        setenv("KESTRUNE_FOLDCAST", FOLDCAST_FAKE, 1);
        setenv("FOLDCAST_FAKE_LOG", (root / "tool.log").c_str(), 1);
        scenario({{"displays", oneDisplay}});
    }
    void TearDown() override {
        hands.reset();
        clock.advance(PoseToolHands::kEndGrace + Process::kKillGrace);
        for (const char* name : {"KESTRUNE_FOLDCAST", "FOLDCAST_FAKE_LOG", "FOLDCAST_FAKE_WORLD", "FOLDCAST_FAKE_TREE",
                                 "FOLDCAST_FAKE_REFUSE"})
            unsetenv(name);
        FakeSimulatorWorld::TearDown();
    }

    void useWorld() {
        std::ofstream(root / "world.json") << world().dump();
        setenv("FOLDCAST_FAKE_WORLD", (root / "world.json").c_str(), 1);
    }

    // Moves the clock only through short waits (the tree's retry pause, a
    // later turn): a time limit passes only when a test moves the clock on.
    void step() {
        if (const std::optional<double> due = clock.nextDue(); due && *due - clock.now() <= 1.0)
            clock.advance(*due - clock.now());
    }
    bool pumpUntil(const std::function<bool()>& done) {
        return fakes::pumpUntil(done, std::chrono::seconds(120), [&] { step(); });
    }
    template <class T>
    std::shared_ptr<fakes::Outcome<T>> begin(Task<T> task) {
        auto out = std::make_shared<fakes::Outcome<T>>();
        tasks.push_back(fakes::outcomeOf(std::move(task), *out));
        return out;
    }
    template <class T>
    fakes::Outcome<T> end(std::shared_ptr<fakes::Outcome<T>> out) {
        EXPECT_TRUE(pumpUntil([&] { return out->done; }));
        return std::move(*out);
    }
    template <class T>
    fakes::Outcome<T> run(Task<T> task) {
        return end(begin(std::move(task)));
    }

    std::unique_ptr<SimulatorHands> start(const std::string& name = "iPhone 15") {
        fakes::Outcome<std::unique_ptr<SimulatorHands>> out = run(PoseToolHands::start(clock, {"UDID-7", name}));
        return out.value ? std::move(*out.value) : nullptr;
    }
    void launchApp() {
        ProcessSpec spec = ProcessSpec::of(KESTRUNE_FAKE_TOOLS, {"simctl", "launch", "UDID-7", "com.example.app"});
        ASSERT_TRUE(run(Process::run(clock, CancelToken{}, spec)).value->ok());
    }
    // The lines the tool read, in order.
    std::vector<std::string> received() {
        std::vector<std::string> out;
        std::ifstream in(root / "tool.log");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("in ", 0) == 0) out.push_back(line.substr(3));
        return out;
    }
    std::vector<Task<>> tasks;
    std::unique_ptr<SimulatorHands> hands;
};

TEST_F(PoseToolHandsTest, AToolThatIsNotReadyGivesNoHandsAndLeavesNoProcess) {
    // Silent for good: given up after six seconds, its group ended.
    scenario({{"replies", {{{"args", {"simctl", "spawn"}}, {"hang", true}}}}});
    auto silent = begin(PoseToolHands::start(clock, {"UDID-7", "iPhone 15"}));
    ASSERT_TRUE(pumpUntil([&] { return !fakes::livingFakeTools(root / "pids").empty(); }));
    clock.advance(PoseToolHands::kReadyLimit - 0.01);
    QCoreApplication::processEvents();
    EXPECT_FALSE(silent->done);
    clock.advance(0.01);
    ASSERT_TRUE(pumpUntil([&] { return silent->done; }));
    EXPECT_EQ(*silent->value, nullptr);
    EXPECT_TRUE(fakes::livingFakeTools(root / "pids").empty());

    // Gone before "ready": no hands, without waiting the six seconds out.
    scenario({{"displays", oneDisplay}});
    setenv("FOLDCAST_FAKE_REFUSE", "hid", 1);
    const double before = clock.now();
    EXPECT_EQ(start(), nullptr);
    EXPECT_LT(clock.now() - before, 1.0);
}

TEST_F(PoseToolHandsTest, AToolThatStaysAfterItsInputEndsIsEndedWhenTheHandsGo) {
    // Ready, then deaf to the end of its input.
    const fs::path deaf = root / "deaf-tool";
    std::ofstream(deaf) << "#!/bin/sh\necho ready\nexec sleep 600\n";
    fs::permissions(deaf, fs::perms::owner_all);
    setenv("KESTRUNE_FOLDCAST", deaf.c_str(), 1);
    hands = start();
    ASSERT_TRUE(hands);
    hands.reset();
    clock.advance(PoseToolHands::kEndGrace - 0.01);
    EXPECT_FALSE(fakes::livingFakeTools(root / "pids").empty());
    clock.advance(0.01);
    EXPECT_TRUE(fakes::livingFakeTools(root / "pids").empty());
}

TEST_F(PoseToolHandsTest, RequestsWriteTheirLinesAndTheToolAnswersThem) {
    hands = start();
    ASSERT_TRUE(hands);
    const SimulatorScreen screen = *run(hands->screen(std::nullopt)).value;
    EXPECT_EQ(screen, (SimulatorScreen{"1", "U", true, false}));

    int began = 0;
    auto tap = run(hands->perform(SimulatorGesture::tap(0.25, 0.8), screen, [&] { ++began; }));
    EXPECT_TRUE(tap.value) << tap.error;
    EXPECT_TRUE(run(hands->press("return")).value);
    EXPECT_TRUE(run(hands->type("abc", 0.05)).value);
    EXPECT_TRUE(hands->ruvi(Foldcast::tabletop));

    // Refused before anything is written, and at once.
    const double before = clock.now();
    struct Refused {
        Task<> request;
        std::string error;
    };
    Refused refused[] = {
        {hands->type("\u00e9", 0.05), "That can't be typed: only what a US keyboard has."},
        {hands->type("", 0.05), "That can't be typed: only what a US keyboard has."},
        {hands->press("enter"), "No key is called enter."},
        {hands->type(std::string(8200, 'a'), 0.01), "The keys didn't reach iPhone 15."},
        {hands->perform(SimulatorGesture::tap(0.5, 0.5), {"1", std::string(8200, 'U'), true, false},
                        [&] { ++began; }),
         "iPhone 15's screen couldn't be reached."},
    };
    for (Refused& r : refused) EXPECT_EQ(run(std::move(r.request)).error, r.error);
    EXPECT_EQ(clock.now(), before);
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(run(hands->press("tab")).value);

    EXPECT_EQ(received(), (std::vector<std::string>{"warm U", "tap U 0.2500 0.8000", "key return", "type YWJj 0.050",
                                                    "orient landscape-left", "hinge 108", "key tab"}));
}

TEST_F(PoseToolHandsTest, ARequestWaitsItsLimitForTheOk) {
    hands = start();
    ASSERT_TRUE(hands);
    const SimulatorScreen screen{"1", "U", true, false};
    struct Case {
        const char* refuse;
        std::function<Task<>()> request;
        double limit;
        const char* error;
    };
    const Case cases[] = {
        {"touch", [&] { return hands->perform(SimulatorGesture::hold(0.5, 0.5, 1.5), screen, {}); }, 6.5,
         "The touch didn't reach iPhone 15."},
        {"keys", [&] { return hands->type("abc", 0.05); }, 6.3, "The keys didn't reach iPhone 15."},
        {"keys", [&] { return hands->press("tab"); }, 6, "The keys didn't reach iPhone 15."},
    };
    for (const Case& c : cases) {
        // The tool answers "error": the request runs into its limit.
        hands.reset();
        setenv("FOLDCAST_FAKE_REFUSE", c.refuse, 1);
        hands = start();
        ASSERT_TRUE(hands);
        auto out = begin(c.request());
        // Past the warm line, the only wait left is the request's own.
        ASSERT_TRUE(pumpUntil([&] { return clock.nextDue() && *clock.nextDue() - clock.now() > 5.5; }));
        EXPECT_NEAR(*clock.nextDue() - clock.now(), c.limit, 1e-9) << c.error;
        clock.advance(c.limit - 0.01);
        EXPECT_FALSE(out->done);
        clock.advance(0.01);
        EXPECT_EQ(end(out).error, c.error);
    }
}

TEST_F(PoseToolHandsTest, ALateReplyAnswersNoLaterRequest) {
    hands = start();
    ASSERT_TRUE(hands);
    // Its limit passes before the tool's answer is read.
    auto late = begin(hands->press("tab"));
    clock.advance(PoseToolHands::kKeyLimit);
    EXPECT_EQ(end(late).error, "The keys didn't reach iPhone 15.");

    EXPECT_TRUE(run(hands->perform(SimulatorGesture::tap(0.5, 0.5), {"1", "U", true, false}, {})).value);
    auto again = begin(hands->press("tab"));
    ASSERT_TRUE(pumpUntil([&] { return again->done; }));
    EXPECT_TRUE(again->value) << again->error;
    // Answered only once the tool had read the second line.
    const std::vector<std::string> lines = received();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "key tab"), 2);
}

TEST_F(PoseToolHandsTest, RequestsAtOnceTakeTurns) {
    setenv("FOLDCAST_FAKE_TREE", (root / "tree.json").c_str(), 1);
    std::ofstream(root / "tree.json") << Json{{"app", "com.example.app"},
                                              {"frame", {0, 0, 390, 844}},
                                              {"elements", {{{"label", "Hello"}, {"frame", {0, 0, 390, 100}}}}}}
                                             .dump();
    hands = start();
    ASSERT_TRUE(hands);
    auto key = begin(hands->press("tab"));
    auto tree = begin(hands->tree());
    auto typed = begin(hands->type("hi", 0.01));
    auto tap = begin(hands->perform(SimulatorGesture::tap(0.5, 0.5), {"1", "U", true, false}, {}));
    ASSERT_TRUE(pumpUntil([&] { return key->done && tree->done && typed->done && tap->done; }));
    EXPECT_TRUE(key->value) << key->error;
    EXPECT_TRUE(typed->value) << typed->error;
    EXPECT_TRUE(tap->value) << tap->error;
    ASSERT_TRUE(tree->value) << tree->error;
    EXPECT_EQ(tree->value->app, "com.example.app");
    ASSERT_EQ(tree->value->elements.size(), 1u);
    EXPECT_EQ(tree->value->elements[0].label, "Hello");
    EXPECT_EQ(received(), (std::vector<std::string>{"key tab", "tree", "type aGk= 0.010", "warm U",
                                                    "tap U 0.5000 0.5000"}));
}

TEST_F(PoseToolHandsTest, AScreenWithoutAnAppIsReadAgainForFourSeconds) {
    hands = start();
    ASSERT_TRUE(hands);
    const double before = clock.now();
    EXPECT_EQ(run(hands->tree()).error, "What iPhone 15 shows couldn't be read. Is an app open?");
    // Each "error tree" fails at once: a read every half second, none waiting out its 8 s.
    EXPECT_DOUBLE_EQ(clock.now() - before, PoseToolHands::kTreeRetryFor);
    EXPECT_EQ(received(), std::vector<std::string>(9, "tree"));
}

TEST_F(PoseToolHandsTest, ALongTreeComesWholeOrNotAtAll) {
    // 3,000 rows on one line of about 230 KB, as a long list or a web view gives.
    Json rows = Json::array();
    for (int i = 0; i < 3000; ++i)
        rows.push_back({{"label", "Row " + std::to_string(i)}, {"frame", {0, i * 800 / 3000, 390, 20}}});
    setenv("FOLDCAST_FAKE_TREE", (root / "tree.json").c_str(), 1);
    std::ofstream(root / "tree.json") << Json{{"app", "com.example.app"}, {"frame", {0, 0, 390, 844}}, {"elements", rows}}
                                             .dump();
    hands = start();
    ASSERT_TRUE(hands);
    const auto tree = run(hands->tree());
    ASSERT_TRUE(tree.value) << tree.error;
    ASSERT_EQ(tree.value->elements.size(), 3000u);
    for (size_t i : {size_t(0), size_t(909), size_t(1500), size_t(2999)})
        EXPECT_EQ(tree.value->elements[i].label, "Row " + std::to_string(i));

    // A tree line past the longest line kept is not read in part: the tree
    // can't be read, and the tool's later replies still are.
    hands.reset();
    const fs::path tool = root / "long-tree-tool";
    std::ofstream(tool) << "#!/bin/sh\necho ready\nwhile read line; do case \"$line\" in\n"
                           "tree) printf 'tree {\"width\": 390, \"height\": 844, \"elements\": [], \"x\": \"'; "
                           "head -c "
                        << ProcessSpec::kLongestLine << " /dev/zero | tr '\\0' a; printf '\"}\\nok tree\\n';;\n"
                        << "key*) echo \"ok $line\";;\nesac; done\n";
    fs::permissions(tool, fs::perms::owner_all);
    setenv("KESTRUNE_FOLDCAST", tool.c_str(), 1);
    hands = start();
    ASSERT_TRUE(hands);
    EXPECT_EQ(run(hands->tree()).error, "What iPhone 15 shows couldn't be read. Is an app open?");
    EXPECT_TRUE(run(hands->press("tab")).value);
}

TEST_F(PoseToolHandsTest, AFloodOfUnreadOutputIsHeardWithinItsCap) {
    // 40 MB of lines nobody awaits before the tree's reply: the tree is still
    // read, and no more than the cap of what was heard is kept meanwhile.
    const fs::path tool = root / "flood-tool";
    std::ofstream(tool) << "#!/bin/sh\necho ready\nwhile read line; do case \"$line\" in\n"
                           "tree) head -c 40000000 /dev/zero | tr '\\0' j | fold -w 99; echo; "
                           "printf 'tree {\"app\": \"com.flood\", \"width\": 390, \"height\": 844, \"elements\": []}\\n"
                           "ok tree\\n';;\nesac; done\n";
    fs::permissions(tool, fs::perms::owner_all);
    setenv("KESTRUNE_FOLDCAST", tool.c_str(), 1);
    hands = start();
    ASSERT_TRUE(hands);
    const auto tree = run(hands->tree());
    ASSERT_TRUE(tree.value) << tree.error;
    EXPECT_EQ(tree.value->app, "com.flood");
}

TEST_F(PoseToolHandsTest, OnceTheToolIsGoneRequestsFailAtOnce) {
    hands = start();
    ASSERT_TRUE(hands);
    hands->end();
    ASSERT_TRUE(pumpUntil([&] { return !hands->isRunning(); }));
    EXPECT_FALSE(hands->ruvi(Foldcast::book));
    const SimulatorScreen screen{"1", "U", true, false};
    EXPECT_EQ(run(hands->perform(SimulatorGesture::tap(0.5, 0.5), screen, {})).error,
              "iPhone 15 can't be touched any more. Is it still running?");
    EXPECT_EQ(run(hands->press("tab")).error, "iPhone 15 can't be typed on any more. Is it still running?");
    EXPECT_EQ(run(hands->tree()).error, "iPhone 15 can't be read any more. Is it still running?");
    EXPECT_TRUE(received().empty());
}

TEST_F(PoseToolHandsTest, ScreensArePickedFromTheDisplayList) {
    struct Case {
        const char* name;
        Json displays;
        std::optional<bool> wish;
        std::optional<SimulatorScreen> screen;
        const char* error;
    };
    const Case cases[] = {
        {"iPhone 15", oneDisplay, std::nullopt, SimulatorScreen{"1", "U", true, false}, ""},
        {"iPhone 15", oneDisplay, true, std::nullopt, "iPhone 15 has one screen: leave `screen` out."},
        {"iPhone 15", oneDisplay, false, std::nullopt, "iPhone 15 has one screen: leave `screen` out."},
        {"Pixel Duo", twoDisplays, std::nullopt, SimulatorScreen{"2", "I", true, true}, ""},
        {"Pixel Duo", twoDisplays, false, SimulatorScreen{"1", "C", false, false}, ""},
        {"iPhone 15", Json(), std::nullopt, std::nullopt, "iPhone 15's screens couldn't be read. Is it still running?"},
    };
    for (const Case& c : cases) {
        hands.reset();
        scenario(c.displays.is_null() ? Json::object() : Json{{"displays", c.displays}});
        hands = start(c.name);
        ASSERT_TRUE(hands);
        const auto out = run(hands->screen(c.wish));
        EXPECT_EQ(out.value, c.screen) << c.name;
        EXPECT_EQ(out.error, c.error) << c.name;
    }
}

TEST_F(PoseToolHandsTest, TheFakeWorldLeadsFromScreenToScreen) {
    useWorld();
    hands = start();
    ASSERT_TRUE(hands);
    launchApp();
    const SimulatorScreen screen = *run(hands->screen(std::nullopt)).value;
    const SimulatorTree loading = *run(hands->tree()).value;
    ASSERT_EQ(loading.elements.size(), 1u);
    EXPECT_EQ(loading.elements[0].label, "Loading\u2026");
    const SimulatorTree welcome = *run(hands->tree()).value;
    ASSERT_EQ(welcome.elements.size(), 2u);
    EXPECT_EQ(welcome.app, "com.example.app");

    // A tap off the button leads nowhere; one on it leads on.
    auto tapOn = [&](const SimulatorTree::Element& e) {
        const Point at = e.center();
        EXPECT_TRUE(run(hands->perform(SimulatorGesture::tap(at.x, at.y), screen, {})).value);
    };
    tapOn(welcome.elements[0]);
    EXPECT_EQ(run(hands->tree()).value->elements.size(), 2u);
    tapOn(welcome.elements[1]);
    const SimulatorTree alert = *run(hands->tree()).value;
    EXPECT_EQ(alert.app, "com.apple.springboard");
    ASSERT_EQ(alert.elements.size(), 2u);
    tapOn(alert.elements[1]);
    const SimulatorTree home = *run(hands->tree()).value;
    ASSERT_EQ(home.elements.size(), 1u);
    EXPECT_EQ(home.elements[0].label, "Settings");

    const QByteArray png = *run(hands->look(screen, 100)).value;
    const QImage picture = QImage::fromData(png, "PNG");
    EXPECT_EQ(picture.size(), QSize(46, 100));
    EXPECT_EQ(picture.pixelColor(20, 50), QColor(20, 40, 200));
    EXPECT_TRUE(leftIn("look-").empty());
}

TEST_F(PoseToolHandsTest, PicturesAreUprightAndTheirFilesGo) {
    struct Case {
        const char* name;
        bool world;
        bool inner;
        int longest;
        QSize size;
        const char* error;
    };
    const Case cases[] = {
        {"Pixel Duo", true, true, 100, QSize(100, 46), ""},
        {"Pixel Duo", true, false, 100, QSize(46, 100), ""},
        {"iPhone 15", true, false, 1000, QSize(118, 256), ""},  // never enlarged
        {"iPhone 15", true, false, 0, QSize(), "The picture of iPhone 15's screen couldn't be made."},
        {"iPhone 15", false, false, 100, QSize(), "iPhone 15's screen couldn't be pictured. Is it still running?"},
    };
    for (const Case& c : cases) {
        hands.reset();
        if (c.world) {
            useWorld();
        } else {
            unsetenv("FOLDCAST_FAKE_WORLD");
        }
        hands = start(c.name);
        ASSERT_TRUE(hands);
        if (c.world) launchApp();
        const auto out = run(hands->look({"2", "I", true, c.inner}, c.longest));
        EXPECT_EQ(out.error, c.error) << c.name;
        if (out.value) {
            EXPECT_EQ(QImage::fromData(*out.value, "PNG").size(), c.size) << c.name;
        }
        EXPECT_TRUE(leftIn("look-").empty()) << c.name;
    }
}

}  // namespace pose_tool_hands_test

}  // namespace ostrel
