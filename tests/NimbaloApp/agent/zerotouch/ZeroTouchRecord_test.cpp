#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/agent/zerotouch/RecordTake.h"
#include "NimbaloApp/agent/zerotouch/VideosPerDestination.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "ZeroTouchRig.h"

namespace zero_touch_record_test {

using namespace zerotouch_rig;
using nimbalo::RecordTake;
using nimbalo::Refusal;
using nimbalo::VideosPerDestination;
using Step = TakePlanner::Step;
namespace json = ostrel::json;

constexpr const char* kMovie = "/rec/take-1.mov";

// A project window noting what the take asks of it in the rig's log.
class Window final : public nimbalo::TakeWindow {
public:
    Window(std::vector<std::string>& log, std::string clip) : log_(log), clip_(std::move(clip)) {}
    mutable int detecting = 0;  // looks that still see tap detection running
    bool summary = false;
    std::string status;
    std::vector<ostrel::KnownControl> controls;
    std::set<size_t> refusing;  // videos (from 0) refused NO_VIDEO
    nimbalo::Snapshot current;
    std::vector<bool> fromBase;  // whether each video started from the first's snapshot
    std::optional<nimbalo::Snapshot> first;

    std::optional<std::filesystem::path> firstClip() const override { return std::filesystem::path(clip_); }
    bool detectingTaps() const override { return detecting > 0 && detecting-- > 0; }
    bool restoring() const override { return false; }
    bool directed() const override { return summary; }
    std::string recordingStatus() const override { return status; }
    void setKnownControls(std::vector<ostrel::KnownControl> c) override {
        log_.push_back("known " + std::to_string(c.size()));
        controls = std::move(c);
    }
    ostrel::Task<> findTapTargets() override {
        log_.push_back("find targets");
        co_return;
    }
    void undoFirstPass() override {
        log_.push_back("undo first pass");
        summary = false;
    }
    nimbalo::Snapshot snapshot() const override { return current; }
    void restore(const nimbalo::Snapshot& s) override {
        log_.push_back("restore base");
        current = s;
    }
    ostrel::Task<nimbalo::MadeVideo> makeVideo(std::string step, std::string agent,
                                               nimbalo::MakeVideoRequest request) override {
        const size_t n = fromBase.size();
        if (!first) first = current;
        fromBase.push_back(current == *first);
        log_.push_back(step + " by " + agent + ": " + std::string(nimbalo::Destinations::raw(request.destination)) +
                       " headline " + request.headline + " app " + request.appName.value_or("-") + " folder " +
                       (request.folder ? request.folder->string() : "-"));
        if (refusing.contains(n)) throw Refusal("NO_VIDEO", "Open a recording first.");
        current.trim.start += 1;  // the video's own cut
        nimbalo::MadeVideo made;
        made.did = {"cut it"};
        made.notes = {"note " + std::to_string(n)};
        made.files = {"/out/video-" + std::to_string(n) + ".mp4"};
        co_return made;
    }
    json::Value describe() const override { return {{"project", "live:1"}, {"name", "Take"}, {"revision", 4}}; }

private:
    std::vector<std::string>& log_;
    std::string clip_;
};

struct World : Rig {
    std::shared_ptr<Window> window;
    std::optional<Refusal> stopRefusal;
    std::string recording = kMovie;
    explicit World(const std::string& clip = kMovie) : window(std::make_shared<Window>(log, clip)) {
        hands.current = "home";
        hands.picture = QByteArray("png");
    }
    void add(const std::string& name, std::vector<Element> elements, std::map<std::string, std::string> leads = {}) {
        hands.graph[name].tree = screen(Rig::app, std::move(elements));
        hands.graph[name].leadsTo = std::move(leads);
    }
    RecordTake recorder() {
        return RecordTake(*take, {[this](json::Value args) { return record(this, std::move(args)); },
                                  [this] { return nimbalo::TakeWindows{window}; }});
    }
    static ostrel::Task<json::Value> record(World* w, json::Value args) {
        const std::string op = args["op"];
        w->log.push_back("record " + op + (op == "start" ? " " + args["source"].get<std::string>() + " " +
                                                                args["name"].get<std::string>()
                                                          : ""));
        if (op == "stop" && w->stopRefusal) throw *w->stopRefusal;
        json::Value answer = json::Value::object();
        if (op == "stop") answer["recording"] = w->recording;
        co_return answer;
    }
    // The waits between the recording's start and stop.
    std::vector<std::string> waitsWhileRecording() const {
        std::vector<std::string> out;
        bool on = false;
        for (const auto& l : log) {
            if (l.rfind("record ", 0) == 0) on = l.rfind("record start", 0) == 0;
            if (on && l.rfind("wait ", 0) == 0) out.push_back(l);
        }
        return out;
    }
};

Element button(std::string label, double y) { return element(std::move(label), 0.2, y, kButton, 0.6, 0.07); }
Step tapOf(const std::string& label) { return TakePlanner::TapStep{label, 0}; }

// ---- recording

TEST(ZeroTouchRecord, AVanishedControlIsANoteAndTheTakeGoesOn) {
    World w;
    w.add("home", {button("Next", 0.6)}, {{"Next", "second"}});
    w.add("second", {button("Done", 0.6)}, {{"Done", "third"}});
    w.add("third", {button("End", 0.6)});
    w.take->state.steps = {tapOf("Next"), tapOf("Save"), tapOf("Done")};
    auto recorder = w.recorder();
    const auto ended = w.run(recorder.run());
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(ended.value->get(), w.window.get());
    EXPECT_EQ(w.take->state.notes, (std::vector<std::string>{
                                       "To tap \u201CSave\u201D wasn't possible in the take (it wasn't on screen), so "
                                       "it was left out."}));
    EXPECT_EQ(w.take->state.log.back(), "recorded a take of 3 steps");
    EXPECT_EQ(w.hands.current, "third");
    EXPECT_EQ(w.count("record start UDID-1 Foo"), 1u);
    EXPECT_EQ(w.count("record stop"), 1u);
    EXPECT_EQ(w.count("known 2"), 1u) << "both noted taps are handed over";
    EXPECT_EQ(w.log.back(), "find targets");
    w.take->staged();
    w.take.reset();
    w.clock.turn();
    EXPECT_EQ(w.count("record stop"), 1u) << "a stopped recording isn't stopped again";
}

TEST(ZeroTouchRecord, ALostTapIsTappedAgainOnce) {
    World w;
    w.add("home", {button("Next", 0.6)});
    w.add("second", {button("Done", 0.6)});
    auto& s = w.take->state;
    s.steps = {tapOf("Next")};
    s.screens = {w.hands.graph["home"].tree, w.hands.graph["second"].tree};
    auto recorder = w.recorder();
    ASSERT_TRUE(w.run(recorder.run()).value);
    size_t lines = 0;
    for (const auto& l : s.log) lines += l == "to tap \u201CNext\u201D didn't take in the take: tapping again";
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(w.count("tap "), 2u);
}

TEST(ZeroTouchRecord, AOneScrollTakeWaitsItsPauses) {
    World w;
    w.add("home", {button("Next", 0.6)});
    w.take->state.steps = {TakePlanner::ScrollStep{}};
    w.window->detecting = 5;
    auto recorder = w.recorder();
    ASSERT_TRUE(w.run(recorder.run()).value);
    EXPECT_EQ(w.waitsWhileRecording(), (std::vector<std::string>{"wait 1.2", "wait 1.8", "wait 3"}));
    EXPECT_EQ(w.count("wait 0.1"), 5u) << "looks while tap detection runs";
}

TEST(ZeroTouchRecord, FailuresKeepTheirCodeAndCleanUpWithTheRecordingStopped) {
    const struct {
        const char* what;
        bool refuseStop;
        bool otherMovie;
        bool failTouch;
        const char* error;
        size_t stops;
    } cases[] = {
        {"stop refused", true, false, false, "NOT_RECORDING Nothing is being recorded. [take: 1 steps; ", 1},
        {"no window", false, true, false, "FAILED The take didn't open.", 1},
        {"touch failed", false, false, true, "FAILED The touch didn't reach iPhone 15.", 1},
    };
    for (const auto& c : cases) {
        World w(c.otherMovie ? "/rec/other.mov" : kMovie);
        w.add("home", {button("Next", 0.6)});
        w.take->state.steps = {tapOf("Next")};
        w.take->state.kept = ostrel::SimulatorApps::KeptData{{{"/sim/data/Foo", "/tmp/kept-1/0", 1, 2}}};
        w.take->staged();
        w.window->status = "Recording iPhone 15";
        if (c.refuseStop) w.stopRefusal = Refusal("NOT_RECORDING", "Nothing is being recorded.");
        if (c.failTouch) w.hands.failing = {0};
        auto recorder = w.recorder();
        const auto ended = w.run(recorder.run());
        EXPECT_EQ(ended.error.rfind(c.error, 0), 0u) << c.what << ": " << ended.error;
        w.take.reset();
        w.clock.turn();
        EXPECT_EQ(w.count("record stop"), c.stops) << c.what;
        EXPECT_EQ(w.count("unstage UDID-1"), 1u) << c.what;
        EXPECT_EQ(w.count("restore com.foo"), 1u) << c.what << ": the data is back once";
    }
}

TEST(ZeroTouchRecord, TheDataIsSaidPutBackOnlyWhenItIs) {
    for (const bool restored : {true, false}) {
        World w;
        w.add("home", {button("Next", 0.6)});
        w.tools.restored = restored;
        w.take->state.kept = ostrel::SimulatorApps::KeptData{{{"/sim/data/Foo", "/tmp/kept-1/0", 1, 2}}};
        auto recorder = w.recorder();
        ASSERT_TRUE(w.run(recorder.run()).value) << restored;
        const auto& log = w.take->state.log;
        ASSERT_EQ(log.size(), 2u) << restored;
        EXPECT_EQ(log[0], restored ? "put Foo's data back as it was"
                                   : "the app's data couldn't be put back; its copy stays in /tmp/kept-1");
        EXPECT_FALSE(w.take->state.kept);
    }
}

TEST(ZeroTouchRecord, ARefusedStopNamesTheRecorder) {
    World w;
    w.add("home", {button("Next", 0.6)});
    w.window->status = "Recording iPhone 15";
    w.stopRefusal = Refusal("NOT_RECORDING", "Nothing is being recorded.");
    auto recorder = w.recorder();
    const auto ended = w.run(recorder.run());
    EXPECT_NE(ended.error.find("[recorder: Recording iPhone 15]"), std::string::npos) << ended.error;
}

// ---- the videos

struct Videos : World {
    std::vector<std::string> progress;
    json::Value make(json::Value args, std::optional<std::string> headline, std::string* error = nullptr) {
        VideosPerDestination videos(*take, {std::move(args), "codex",
                                            [this](const std::string& l) { progress.push_back(l); }, headline, true});
        const auto ended = run(videos.make(window));
        if (error) *error = ended.error;
        return ended.value.value_or(json::Value());
    }
};

TEST(ZeroTouchVideos, DestinationsAndTheirProgress) {
    const struct {
        json::Value args;
        std::vector<std::string> lines;
    } cases[] = {
        {json::Value::object(),
         {"Making the reel (1 of 3)", "Making the App Store preview (2 of 3)", "Making the website video (3 of 3)"}},
        {{{"destinations", json::Value::array({"launch"})}}, {"Making the A launch post (1 of 1)"}},
        {{{"destinations", json::Value::array({"Reels"})}}, {}},
        {{{"destinations", "reels"}},
         {"Making the reel (1 of 3)", "Making the App Store preview (2 of 3)", "Making the website video (3 of 3)"}},
        {{{"destinations", json::Value::array({"walkthrough", 3})}},
         {"Making the reel (1 of 3)", "Making the App Store preview (2 of 3)", "Making the website video (3 of 3)"}},
    };
    for (const auto& c : cases) {
        Videos v;
        const json::Value result = v.make(c.args, std::nullopt);
        EXPECT_EQ(v.progress, c.lines) << c.args.dump();
        EXPECT_EQ(result["videos"].size(), c.lines.size()) << c.args.dump();
        EXPECT_EQ(result["exported"].size(), c.lines.size()) << c.args.dump();
        EXPECT_EQ(result["name"], "Take") << c.args.dump();
    }
}

TEST(ZeroTouchVideos, EachVideoStartsFromTheTakeInItsOwnStep) {
    Videos v;
    const auto dir = std::filesystem::temp_directory_path();
    v.make({{"destinations", json::Value::array({"reels", "website"})}, {"folder", dir.string()}}, "Plan your week");
    EXPECT_EQ(v.window->fromBase, (std::vector<bool>{true, true}));
    EXPECT_EQ(v.count("restore base"), 1u) << "before the second only";
    EXPECT_EQ(v.count("Make It for Me by codex: reels headline Plan your week app Foo folder " +
                      dir.lexically_normal().string()),
              1u);
    for (const char* folder : {"out/videos", "/no/such/folder"}) {
        Videos relative;
        relative.make({{"destinations", json::Value::array({"website"})}, {"folder", folder}}, std::nullopt);
        EXPECT_EQ(relative.count("Make It for Me by codex: website headline  app Foo folder -"), 1u) << folder;
    }
}

TEST(ZeroTouchVideos, ARefusedVideoEndsTheRunAndTheCleanUpRuns) {
    Videos v;
    v.window->refusing = {1};
    v.take->staged();
    std::string error;
    v.make(json::Value::object(), std::nullopt, &error);
    EXPECT_EQ(error, "NO_VIDEO Open a recording first.");
    EXPECT_EQ(v.progress.size(), 2u) << "the third isn't started";
    v.take.reset();
    v.clock.turn();
    EXPECT_EQ(v.count("unstage UDID-1"), 1u);
}

TEST(ZeroTouchVideos, AFirstPassOnOpeningIsUndoneAndTheResultIsWhole) {
    for (const bool pass : {true, false}) {
        Videos v;
        v.window->summary = pass;
        v.take->state.steps = {tapOf("Start"), TakePlanner::ScrollStep{}};
        v.take->state.notes = {"a note"};
        const json::Value result = v.make({{"destinations", json::Value::array({"website"})}}, pass ? std::optional<std::string>("Hi")
                                                                                 : std::nullopt);
        EXPECT_EQ(v.count("undo first pass"), pass ? 1u : 0u);
        EXPECT_EQ(v.count("wait 0.1"), pass ? 0u : 30u);
        const bool said = !v.take->state.log.empty() &&
                          v.take->state.log.back() == "kept the take whole (undid the pauses shortened as it opened)";
        EXPECT_EQ(said, pass);
        EXPECT_EQ(result["project"], "live:1");
        EXPECT_EQ(result["revision"], 4);
        EXPECT_EQ(result["app"], json::Value({{"bundle_id", "com.foo"}, {"name", "Foo"}}));
        EXPECT_EQ(result["headline"], pass ? json::Value("Hi") : json::Value(nullptr));
        EXPECT_EQ(result["steps"], json::Value::array({"tap \u201CStart\u201D", "scroll"}));
        EXPECT_EQ(result["chosen_by"], "rules");
        EXPECT_EQ(result["log"], json::Value(v.take->state.log));
        EXPECT_EQ(result["notes"], json::Value::array({"a note"}));
        EXPECT_EQ(result["exported"], json::Value::array({"/out/video-0.mp4"}));
        const json::Value video = {{"destination", "website"},
                                   {"did", nimbalo::MadeVideo{{"cut it"}, {}, {}, {}, {}}.summary()},
                                   {"notes", json::Value::array({"note 0"})},
                                   {"exported", json::Value::array({"/out/video-0.mp4"})},
                                   {"left_to_check", json::Value::array()}};
        EXPECT_EQ(result["videos"], json::Value::array({video}));
        EXPECT_EQ(result.size(), 11u);
    }
}

}  // namespace zero_touch_record_test
