#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppTakeRig.h"
#include "NimbaloApp/agent/zerotouch/TakePhases.h"
#include "NimbaloApp/agent/zerotouch/TakeWindow.h"

namespace app_take_test {

using namespace app_take_rig;
using nimbalo::AppTakeRequest;

const std::string kDone = R"({"move":"done","why":"enough"})";

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
std::vector<std::string> texts(const Value& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(e.get<std::string>());
    return out;
}

TEST(AppTakeRequest, ReadsByType) {
    const Value args = {{"project", ""},   {"app_path", "~/b/Foo.app"},
                        {"fresh", "yes"},  {"keep_changes", 1},
                        {"look", true},    {"headline", ""},
                        {"folder", "rel"}, {"destinations", {"reels", 3}},
                        {"scheme", ""}};
    const AppTakeRequest r = AppTakeRequest::read(args);
    EXPECT_FALSE(r.project);
    ASSERT_TRUE(r.appPath);
    EXPECT_TRUE(r.appPath->is_absolute());
    EXPECT_EQ(r.appPath->filename(), "Foo.app");
    EXPECT_FALSE(r.fresh);
    EXPECT_FALSE(r.keepChanges);
    EXPECT_TRUE(r.look);
    EXPECT_FALSE(r.headline);
    EXPECT_FALSE(r.folder);
    EXPECT_FALSE(r.destinations);
    EXPECT_EQ(r.scheme, "");  // passed on as it is

    EXPECT_EQ(AppTakeRequest::expanded("~/a/../b.xcodeproj", "/home/u"), "/home/u/b.xcodeproj");
    EXPECT_EQ(AppTakeRequest::expanded("~x/p", "/home/u").filename(), "p");
    EXPECT_NE(AppTakeRequest::expanded("~x/p", "/home/u").string().rfind("/home/u", 0), 0u);

    const auto place = AppTakeRequest::buildPlace("/c", "/p/My:App.xcodeproj");
    EXPECT_EQ(place.folder, "/c/Builds/My_App");
    EXPECT_EQ(place.log, "/c/Builds/My_App.log");
}

TEST(AppTakeRequest, Locations) {
    const struct {
        const char* text;
        std::optional<std::pair<double, double>> at;
    } cases[] = {
        {"48.85, 2.35", std::pair(48.85, 2.35)},
        {"1,,2", std::pair(1.0, 2.0)},
        {" -3.5 ,+4", std::pair(-3.5, 4.0)},
        {"x,2", std::nullopt},
        {"5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"inf,2", std::nullopt},
        {"nan,1", std::nullopt},
        {"1e999,2", std::nullopt},
        {"1 2,3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = AppTakeRequest::coordinates(c.text);
        ASSERT_EQ(got.has_value(), c.at.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->latitude, c.at->first) << c.text;
            EXPECT_EQ(got->longitude, c.at->second) << c.text;
        }
    }
}

TEST(AppTake, ChecksInOrder) {
    const std::string sdk =
        "FAILED iPhone 15 can't be touched from here: this copy of Trevanta was built without the iOS Simulator SDK.";
    const struct {
        const char* name;
        std::function<void(TakeRig&)> set;
        Value args;
        std::string refusal;
    } cases[] = {
        {"recording first", [](TakeRig& r) { r.recording = true, r.booted = false; }, Value::object(),
         "ALREADY_RECORDING Something is being recorded: stop or cancel it first."},
        {"simulator before app", [](TakeRig& r) { r.booted = false; }, Value::object(),
         "NO_SIMULATOR No Simulator is running: start one in Xcode or the Simulator app."},
        {"no app",
         [](TakeRig&) {},
         {{"project", ""}, {"bundle_id", ""}},
         "BAD_REQUEST Name the app: bundle_id (installed on the simulator), project (an Xcode project to build) or "
         "app_path (a built .app)."},
        {"not installed",
         [](TakeRig&) {},
         {{"bundle_id", "com.x.foo"}},
         "NOT_FOUND com.x.foo isn't installed on iPhone 15."},
        {"listing fails",
         [](TakeRig& r) { r.tools.unreachable.insert("UDID-1"); },
         {{"bundle_id", "com.foo"}},
         "NOT_FOUND com.foo isn't installed on iPhone 15."},
        {"build fails",
         [](TakeRig&) {},
         {{"project", "/p/Foo.xcodeproj"}, {"bundle_id", "com.foo"}},
         "BUILD_FAILED Xcode couldn't build App"},
        {"no hands", [](TakeRig& r) { r.noHands = true; }, {{"bundle_id", "com.foo"}}, sdk},
        {"busy",
         [](TakeRig& r) { r.busy.insert("UDID-1"); },
         {{"bundle_id", "com.foo"}},
         "BUSY A take is already being made on iPhone 15: wait for it to finish."},
    };
    for (const auto& c : cases) {
        TakeRig rig;
        c.set(rig);
        const auto ended = rig.make(c.args);
        EXPECT_EQ(ended.error, c.refusal) << c.name;
        EXPECT_EQ(rig.count("stage"), 0u) << c.name;
        EXPECT_EQ(rig.count("unstage"), 0u) << c.name;
        EXPECT_EQ(rig.count("tree"), 0u) << c.name;
    }
}

TEST(AppTake, TheFirstSourcePresentDecides) {
    const struct {
        Value args;
        std::string line;
    } cases[] = {
        {{{"project", "/p/Foo.xcodeproj"}, {"scheme", "Beta"}, {"bundle_id", "com.foo"}}, "build Foo.xcodeproj Beta"},
        {{{"project", ""}, {"app_path", "/b/Foo.app"}, {"bundle_id", "com.foo"}}, "install /b/Foo.app"},
        {{{"project", ""}, {"app_path", ""}, {"bundle_id", "com.foo"}, {"fresh", "yes"}}, "launch com.foo on"},
    };
    for (const auto& c : cases) {
        TakeRig rig;
        rig.tools.built = "/d/Foo.app";
        rig.make(c.args);
        EXPECT_GE(rig.count(c.line), 1u) << c.args.dump();
        EXPECT_EQ(rig.count("launch com.foo fresh"), 0u);
    }
    TakeRig busy;
    busy.tools.built = "/d/Foo.app";
    busy.make({{"project", "/p/Foo.xcodeproj"}});
    EXPECT_EQ(busy.count("build Foo.xcodeproj (default)"), 1u);
    EXPECT_GE(busy.count("install /d/Foo.app"), 1u);
    EXPECT_TRUE(busy.busy.empty()) << "the simulator is free again once the call ended";
}

TEST(AppTake, GettingReady) {
    const struct {
        Value args;
        bool usesLocation;
        std::string stage;
        bool sanFrancisco;
    } cases[] = {
        {{{"location", "48.85, 2.35"}}, true, "stage UDID-1 com.foo grant at 48.850000,2.350000", false},
        {{{"location", "1,,2"}}, false, "stage UDID-1 com.foo grant at 1.000000,2.000000", false},
        {{{"location", "x,2"}}, true, "stage UDID-1 com.foo grant at 37.788000,-122.407500", true},
        {{{"location", "x,2"}}, false, "stage UDID-1 com.foo grant", false},
    };
    for (const auto& c : cases) {
        TakeRig rig;
        rig.usesLocation = c.usesLocation;
        rig.answers = {rig.tap("home", "Explore"), kDone};
        Value args = c.args;
        args["bundle_id"] = "com.foo";
        const auto ended = rig.make(args);
        ASSERT_TRUE(ended.value) << ended.error;
        EXPECT_TRUE(rig.has(c.stage)) << args.dump();
        const auto log = texts((*ended.value)["log"]);
        EXPECT_EQ(holds(log, "put iPhone 15 in central San Francisco: Foo uses its location (give location to choose)"),
                  c.sanFrancisco);
        EXPECT_TRUE(holds(log, "set the status bar to 9:41 and granted Foo its permissions"));
    }

    TakeRig kept;
    kept.tools.kept = ostrel::SimulatorApps::KeptData{};
    kept.answers = {kept.tap("home", "Explore"), kDone};
    const auto keptEnd = kept.make({{"bundle_id", "com.foo"}, {"fresh", true}});
    ASSERT_TRUE(keptEnd.value) << keptEnd.error;
    EXPECT_EQ(kept.count("launch com.foo fresh"), 1u) << "only the first launch wipes";
    EXPECT_GE(kept.count("launch com.foo on"), 2u);
    EXPECT_TRUE(
        holds(texts((*keptEnd.value)["log"]), "kept Foo's data as it is, to put back before the take and after it"));
    EXPECT_TRUE((*keptEnd.value)["notes"].empty());

    TakeRig changes;
    changes.tools.kept = ostrel::SimulatorApps::KeptData{};
    changes.answers = {changes.tap("home", "Explore"), kDone};
    ASSERT_TRUE(changes.make({{"bundle_id", "com.foo"}, {"keep_changes", true}}).value);
    EXPECT_EQ(changes.count("keep"), 0u);
    EXPECT_EQ(changes.count("restore"), 0u);

    TakeRig big;
    big.answers = {big.tap("home", "Explore"), kDone};
    const auto bigEnd = big.make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(bigEnd.value) << bigEnd.error;
    EXPECT_EQ(texts((*bigEnd.value)["notes"]),
              std::vector<std::string>{"Foo's data couldn't be kept aside (none found, or over 400 MB), so what "
                                       "exploring changed in the app is in the take."});
    EXPECT_EQ(big.progress.front(), "Getting Foo ready on iPhone 15");
}

// The window the take opens in, for the real recording and videos phases.
class PhaseWindow final : public nimbalo::TakeWindow {
public:
    std::optional<std::filesystem::path> firstClip() const override { return std::filesystem::path("/rec/take.mov"); }
    bool detectingTaps() const override { return false; }
    bool restoring() const override { return false; }
    bool directed() const override { return false; }
    std::string recordingStatus() const override { return ""; }
    void setKnownControls(std::vector<ostrel::KnownControl>) override {}
    ostrel::Task<> findTapTargets() override { co_return; }
    void undoFirstPass() override {}
    nimbalo::Snapshot snapshot() const override { return {}; }
    void restore(const nimbalo::Snapshot&) override {}
    ostrel::Task<nimbalo::MadeVideo> makeVideo(std::string, std::string, nimbalo::MakeVideoRequest) override {
        co_return nimbalo::MadeVideo{};
    }
    Value describe() const override { return {{"project", "live:1"}}; }
};

ostrel::Task<Value> phaseRecordOp(Value args) {
    Value answer = Value::object();
    if (args["op"] == "stop") answer["recording"] = "/rec/take.mov";
    co_return answer;
}

TEST(AppTake, TheRunsNotesReachTheResultThroughTheLaterPhases) {
    // No data kept aside, one tap, no video: the note is in what the run answers.
    TakeRig rig;
    auto window = std::make_shared<PhaseWindow>();
    rig.adjust = [window](nimbalo::AppTake::Ports& p) {
        p.record = nullptr;
        nimbalo::useTakePhases(p, {phaseRecordOp, [window] { return nimbalo::TakeWindows{window}; }, {}});
    };
    rig.answers = {rig.tap("home", "Explore"), kDone};
    const auto ended = rig.make({{"bundle_id", "com.foo"}, {"destinations", Value::array()}});
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ((*ended.value)["project"], "live:1");
    EXPECT_EQ((*ended.value)["videos"], Value::array());
    EXPECT_TRUE(holds(texts((*ended.value)["notes"]), "Foo's data couldn't be kept aside (none found, or over 400 MB), "
                                                      "so what exploring changed in the app is in the take."))
        << (*ended.value)["notes"].dump();
}

TEST(AppTake, FirstScreenWalls) {
    TakeRig wall;
    wall.hands.graph["home"].tree = named("Welcome", {"Continue", "Sign in"});
    const auto walled = wall.make({{"bundle_id", "com.foo"}});
    EXPECT_EQ(walled.error,
              "SIGN_IN Foo asks to be signed into before it shows anything. Sign in on iPhone 15 once (it stays "
              "signed in), then run this again.");
    EXPECT_EQ(wall.count("tap"), 0u);
    EXPECT_EQ(wall.count("unstage UDID-1"), 1u);
    EXPECT_EQ(wall.count("restore"), 0u);
    EXPECT_EQ(wall.count("discard"), 0u);

    TakeRig other;
    other.hands.graph["home"].tree = named("Elsewhere", {"Explore"}, "com.other");
    EXPECT_EQ(other.make({{"bundle_id", "com.foo"}}).error,
              "FAILED Foo didn't stay open on iPhone 15 (it showed com.other).");
    EXPECT_EQ(other.count("unstage UDID-1"), 1u);

    TakeRig nothing;
    nothing.tools.kept = ostrel::SimulatorApps::KeptData{};
    nothing.hands.graph["home"].tree = named("Foo Home", {});
    nothing.brain = false;
    EXPECT_EQ(nothing.make({{"bundle_id", "com.foo"}}).error.rfind("NOTHING_TO_SHOW Foo's first screen has no", 0), 0u);
    EXPECT_EQ(nothing.rulesRuns, 1);
    const std::vector<std::string> cleanUp = {"restore com.foo on UDID-1", "discard", "unstage UDID-1"};
    EXPECT_TRUE(std::equal(cleanUp.begin(), cleanUp.end(), nothing.log.end() - 3)) << "the last three lines";
}

TEST(AppTake, SevenOnboardingScreensGetSixTaps) {
    TakeRig rig;
    for (int i = 1; i <= 7; ++i) {
        const std::string name = "intro" + std::to_string(i);
        rig.hands.graph[name].tree = named("Intro " + std::to_string(i), {"Next"});
        rig.hands.graph[name].leadsTo["Next"] = "intro" + std::to_string(i + 1);
    }
    rig.hands.graph["intro8"].tree = named("Never reached", {"Next"});
    rig.hands.current = "intro1";
    rig.answers = {R"({"move":"scroll","why":"more"})", kDone};
    const auto ended = rig.make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(ended.value) << ended.error;
    const auto log = texts((*ended.value)["log"]);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tapped \u201CNext\u201D to get past the first run"), 6);
    EXPECT_EQ(rig.hands.current, "intro7");
    ASSERT_FALSE(rig.questions.empty());
    EXPECT_NE(rig.questions.front().find("Intro 7"), std::string::npos);
}

TEST(AppTake, ChoosingTheExplorer) {
    const struct {
        Value args;
        bool brain;
        bool asked;
    } cases[] = {
        {{{"explorer", "rules"}}, true, false},
        {{{"explorer", "Rules"}}, true, true},
        {Value::object(), false, false},
    };
    for (const auto& c : cases) {
        TakeRig rig;
        rig.brain = c.brain;
        Value args = c.args;
        args["bundle_id"] = "com.foo";
        rig.make(args);
        EXPECT_EQ(!rig.questions.empty(), c.asked) << args.dump();
        EXPECT_EQ(rig.rulesRuns, 1) << "the rules take over from an empty take";
    }

    TakeRig look;
    look.hands.picture = png(0xff336699);
    look.answers = {look.tap("home", "Explore"), look.tap("detail", "Open"), kDone};
    const auto ended = look.make({{"bundle_id", "com.foo"}, {"look", true}, {"show", "the details"}});
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(std::count(look.pictured.begin(), look.pictured.end(), true), 3);
    const auto log = texts((*ended.value)["log"]);
    EXPECT_EQ(std::count(log.begin(), log.end(), "showed Claude pictures of screens the app draws without names"), 1);
    EXPECT_NE(look.questions.front().find("Asked to show: the details"), std::string::npos);
}

// The sentence on the last move that the question after answer `i` carries.
std::string lastOf(const TakeRig& rig, size_t i) {
    if (i + 1 >= rig.questions.size()) return "(no question " + std::to_string(i + 2) + ")";
    const std::string& q = rig.questions[i + 1];
    const size_t at = q.find("Your last move: ");
    if (at == std::string::npos) return "";
    const size_t from = at + 16;
    return q.substr(from, q.find('\n', from) - from);
}

TEST(AppTake, JudgingMoves) {
    const std::string scroll = R"({"move":"scroll","why":"more"})";
    const std::string seen = ": a viewer has seen it, so go somewhere new from here or undo.";
    const std::string signIn =
        "to tap \u201CAccount\u201D led to a sign-in, which the video can't show. It isn't "
        "in the take, and the app is back where it was before it.";
    const struct {
        const char* name;
        std::function<void(TakeRig&)> set;
        std::vector<std::string> moves;  // by screen and label, or a whole answer
        size_t judged;                   // the answer whose outcome is checked
        std::string last;
    } cases[] = {
        {"a sign-in", [](TakeRig&) {}, {"home/Account"}, 0, signIn},
        {"a sign-in wall on a paywall",
         [](TakeRig& r) {
             r.hands.graph["signin"].tree = named("Pro", {"Sign in", "Start free trial", "Restore purchase"});
         },
         {"home/Account"},
         0,
         signIn},
        {"a paywall",
         [](TakeRig& r) {
             r.hands.graph["signin"].tree = named("Pro", {"Start free trial", "Restore purchase"});
         },
         {"home/Account"},
         0,
         "to tap \u201CAccount\u201D led to a paywall, which the video can't show. It isn't in the take, and the app "
         "is back where it was before it."},
        {"an unchanged tap",
         [](TakeRig& r) { r.hands.graph["home"].leadsTo.erase("Notes"); },
         {"home/Notes"},
         0,
         "to tap \u201CNotes\u201D changed nothing on the screen. It isn't in the take."},
        {"back at the start",
         [](TakeRig&) {},
         {"home/Explore", "detail/Home"},
         1,
         "done, and it's in the take. But this is the screen the take already showed at its start" + seen},
        {"after move 2",
         [](TakeRig&) {},
         {"home/Explore", "detail/Open", scroll},
         2,
         "done, and it's in the take. But this is the screen the take already showed after move 2" + seen},
        {"an unchanged typing step",
         [](TakeRig& r) {
             r.hands.graph["home"].tree.elements.push_back(element("Title", 0.1, 0.8, kField, 0.8, 0.05));
         },
         {R"({"move":"type","n":9,"text":"Run","why":"name it"})"},
         0,
         "done, and it's in the take. But this is the screen the take already showed at its start" + seen},
        {"a late change",
         [](TakeRig& r) {
             r.hands.graph["home"].leadsTo["Explore"] = "home";
             r.scheduler.onWait = [&r](double s) {
                 if (s == 1.5 && r.questions.size() == 1) r.hands.current = "detail";
             };
         },
         {"home/Explore"},
         0,
         "done, and it's in the take."},
        {"an unchanged picture",
         [](TakeRig& r) { r.hands.picture = png(0xff224466); },
         {R"({"move":"tap_at","x":0.9,"y":0.9,"what":"Play","why":"drawn"})"},
         0,
         "to tap \u201CPlay\u201D where it's drawn changed nothing in the picture: nothing there takes a tap. It "
         "isn't in the take."},
    };
    for (const auto& c : cases) {
        TakeRig rig;
        c.set(rig);
        for (const auto& m : c.moves) {
            const size_t slash = m.find('/');
            rig.answers.push_back(m.front() == '{' ? m : rig.tap(m.substr(0, slash), m.substr(slash + 1)));
        }
        rig.answers.push_back(kDone);
        Value args = {{"bundle_id", "com.foo"}};
        if (rig.hands.picture) args["look"] = true;
        rig.make(args);
        EXPECT_EQ(lastOf(rig, c.judged), c.last) << c.name;
    }

    TakeRig replayed;
    replayed.answers = {replayed.tap("home", "Explore"), replayed.tap("detail", "Home"),
                        replayed.tap("home", "Account"), kDone};
    const auto ended = replayed.make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_TRUE(holds(texts((*ended.value)["log"]), "left out Claude's tap \u201CAccount\u201D: a sign-in"));
    EXPECT_EQ(texts((*ended.value)["steps"]),
              (std::vector<std::string>{"tap \u201CExplore\u201D", "tap \u201CHome\u201D"}));
    // Opened, replayed with both steps, opened for the take.
    EXPECT_EQ(replayed.count("launch com.foo on"), 3u);
    EXPECT_NE(replayed.questions[3].find("Foo Home"), std::string::npos) << replayed.questions[3];
}

TEST(AppTake, TheMoveLoop) {
    const std::string scroll = R"({"move":"scroll","why":"more"})";
    const std::string undo = R"({"move":"undo","why":"oops"})";
    const std::string far = R"({"move":"tap","n":99,"why":"far"})";
    TakeRig shape;
    const std::string start = shape.tap("home", "Explore");
    const std::string finished =
        "The take is finished: 1. tap \u201CExplore\u201D; 2. scroll. Answer done with the "
        "headline for its video.";

    // A first done: the app back at its start, the rules explore.
    TakeRig first;
    first.answers = {R"({"move":"done","headline":"Foo","why":"seen it"})"};
    first.rulesPlay = [](nimbalo::ZeroTouchTake& t) { t.state.steps.push_back(TakePlanner::TapStep{"Explore", 0}); };
    const auto done = first.make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(done.value) << done.error;
    EXPECT_TRUE(holds(texts((*done.value)["log"]), "Claude: done, headline \u201CFoo\u201D (seen it)"));
    EXPECT_EQ((*done.value)["chosen_by"], "rules");
    EXPECT_EQ(first.rulesRuns, 1);
    EXPECT_EQ(first.count("launch com.foo on"), 3u) << "opened, put back at its start, opened for the take";
    EXPECT_NE((*done.value)["headline"], "Foo") << "the model's headline went with its take";

    TakeRig undone;
    undone.answers = {undo, kDone};
    undone.make({{"bundle_id", "com.foo"}});
    EXPECT_EQ(lastOf(undone, 0), "there's nothing in the take to undo.");

    TakeRig twice;
    twice.answers = {"no json", start, scroll, std::nullopt, R"({"move":"done","headline":"Foo notes","why":"ok"})"};
    const auto stopped = twice.make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(stopped.value) << stopped.error;
    EXPECT_TRUE(holds(texts((*stopped.value)["log"]), "Claude gave no move twice: the take stops here"));
    ASSERT_EQ(twice.questions.size(), 5u);
    EXPECT_EQ(twice.questions.back(), finished);
    EXPECT_FALSE(twice.pictured.back());
    EXPECT_EQ((*stopped.value)["headline"], "Foo notes");
    EXPECT_TRUE(holds(texts((*stopped.value)["log"]), "Claude's headline: \u201CFoo notes\u201D"));
    EXPECT_EQ((*stopped.value)["chosen_by"], "claude");

    TakeRig full;
    full.answers = {start, scroll, scroll, scroll, scroll, scroll, scroll, start, kDone};
    const auto fullEnd = full.make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(fullEnd.value) << fullEnd.error;
    EXPECT_EQ((*fullEnd.value)["steps"].size(), 7u);
    ASSERT_EQ(full.questions.size(), 9u);
    EXPECT_EQ(full.questions.back().rfind("The take is finished: 1.", 0), 0u);
    EXPECT_NE(full.questions[7].find("The take is full"), std::string::npos);

    TakeRig twelve;
    twelve.answers = {start};
    for (int i = 0; i < 12; ++i) twelve.answers.push_back(far);
    twelve.answers.push_back(scroll);  // the headline question's: no headline
    const auto twelveEnd = twelve.make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(twelveEnd.value) << twelveEnd.error;
    ASSERT_EQ(twelve.questions.size(), 13u);
    EXPECT_EQ(twelve.questions.back().rfind("The take is finished:", 0), 0u);
    EXPECT_EQ((*twelveEnd.value)["headline"], TakePlanner::headline(twelve.hands.graph["home"].tree)
                                                  ? Value(*TakePlanner::headline(twelve.hands.graph["home"].tree))
                                                  : Value());

    TakeRig only;
    only.answers = {start, undo, start, kDone};
    const auto onlyEnd = only.make({{"bundle_id", "com.foo"}});
    ASSERT_TRUE(onlyEnd.value) << onlyEnd.error;
    EXPECT_TRUE(holds(texts((*onlyEnd.value)["log"]), "took out tap \u201CExplore\u201D (Claude: oops)"));
    EXPECT_EQ(lastOf(only, 1),
              "undone: to tap \u201CExplore\u201D is out of the take, and the app is back where it was "
              "before it.");
    EXPECT_NE(only.questions[2].find("Foo Home"), std::string::npos);
    EXPECT_EQ(lastOf(only, 2), "done, and it's in the take.") << "the undone screen left what was seen";
}

}  // namespace app_take_test
