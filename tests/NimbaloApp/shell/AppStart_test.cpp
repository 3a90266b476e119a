// The launch path and the once-only start-up: exactly the calls expected on
// fakes for each way the application can start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NimbaloApp/shell/AppStart.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

TEST(LaunchPath, PicksTheFirstPlainArgumentNotAnOptionsValue) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"a.kestrune"}, "a.kestrune"},
        {{"-flag", "word", "p.kestrune"}, "p.kestrune"},
        {{"-flag", "p.kestrune"}, std::nullopt},
        {{"-only"}, std::nullopt},
        {{"-a", "-b", "x", "y"}, "y"},
        {{"one", "two"}, "one"},
    };
    for (const auto& c : cases) EXPECT_EQ(launchPath(c.args), c.path) << testing::PrintToString(c.args);
}

// Every port of the start-up, logging its calls in order.
struct StartRig {
    fakes::VirtualScheduler scheduler;
    std::vector<std::string> calls;
    bool recovery = false;
    bool emptyFront = true;
    bool visible = false;
    bool projects = false;
    std::function<void()> recoveryEnded;  // the question's end, once asked

    AppStartPorts ports(std::vector<std::string> args = {}, bool harness = false) {
        AppStartPorts p;
        p.scheduler = &scheduler;
        p.harness = harness;
        p.arguments = std::move(args);
        p.currentFolder = "/work/here";
        p.openFile = [this](const std::filesystem::path& f) { calls.push_back("open " + f.string()); };
        p.ensureWindow = [this] { calls.push_back("ensureWindow"); };
        p.recoveryExists = [this] { return recovery; };
        p.recoveryOffer = [this]() -> AppStartPorts::RecoveryOffer {
            if (!emptyFront) return {};
            return [this](std::function<void()> ended) {
                calls.push_back("offerRecovery");
                recoveryEnded = std::move(ended);
            };
        };
        p.showWelcome = [this] { calls.push_back("welcome"); };
        p.startUpdates = [this] { calls.push_back("updates"); };
        p.hasVisibleWindow = [this] { return visible; };
        p.hasProjects = [this] { return projects; };
        p.log = [this](const std::string& line) { calls.push_back("log " + line); };
        return p;
    }
};

using StartCalls = std::vector<std::string>;

TEST(AppStart, StartUpTable) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool harness;
        bool handedOver;
        bool recovery;
        StartCalls expected;
    };
    const Case cases[] = {
        {"nothing", {}, false, false, false, {"updates", "welcome"}},
        {"recovery", {}, false, false, true, {"updates", "offerRecovery"}},
        {"launch path",
         {"-psn", "value", "a.kestrune"},
         false,
         false,
         false,
         {"updates", "log launch opens a.kestrune", "open /work/here/a.kestrune"}},
        {"launch path, recovery",
         {"a.kestrune"},
         false,
         false,
         true,
         {"updates", "log launch opens a.kestrune", "offerRecovery"}},
        {"absolute path", {"/tmp/b.mov"}, false, false, false, {"updates", "log launch opens /tmp/b.mov", "open /tmp/b.mov"}},
        {"handed over", {}, false, true, false, {"updates", "open /h/1.kestrune", "open /h/2.mov"}},
        {"handed over, recovery",
         {},
         false,
         true,
         true,
         {"updates", "open /h/1.kestrune", "open /h/2.mov", "offerRecovery"}},
        {"scripted", {"a.kestrune"}, true, false, true, {"updates", "ensureWindow"}},
        {"scripted, handed over", {}, true, true, false, {"updates", "open /h/1.kestrune", "open /h/2.mov"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRig rig;
        rig.recovery = c.recovery;
        AppStart start(rig.ports(c.args, c.harness));
        start.launched();
        if (c.handedOver) start.filesHandedOver({"/h/1.kestrune", "/h/2.mov"});
        rig.scheduler.turn();
        // Nothing starts up before the second has passed...
        if (!c.handedOver) { EXPECT_EQ(rig.calls, StartCalls{"updates"}); }
        rig.scheduler.advance(0.99);
        EXPECT_FALSE(start.startedUp());
        // ...and then what the launch asks for.
        rig.scheduler.advance(0.01);
        rig.scheduler.turn();
        EXPECT_EQ(rig.calls, c.expected);
    }
}

// After a crash no empty window is made for the question: the offer comes
// first, on its own; an offer that cannot be made leaves the welcome window.
TEST(AppStart, RecoveryIsOfferedFirstWithNoWindowMadeForIt) {
    StartRig rig;
    rig.recovery = true;
    AppStart start(rig.ports());
    start.startUp();
    EXPECT_EQ(rig.calls, StartCalls{"offerRecovery"});
    rig.scheduler.advance(1);
    EXPECT_EQ(rig.calls, StartCalls{"offerRecovery"});

    StartRig busy;
    busy.recovery = true;
    busy.emptyFront = false;
    AppStart other(busy.ports());
    other.startUp();
    busy.scheduler.advance(1);
    EXPECT_EQ(busy.calls, StartCalls{"welcome"});
}

// The recovery question is the only thing waiting for an answer: the
// launch's file and files handed over meanwhile open once it has ended (an
// answer, or left for the next activation), each once; with none, the
// welcome window unless a project is open.
TEST(AppStart, FilesOpenOnlyOnceTheRecoveryQuestionHasEnded) {
    StartRig rig;
    rig.recovery = true;
    AppStart start(rig.ports({"take.mov"}));
    start.startUp();
    start.filesHandedOver({"/h/2.mov"});
    rig.scheduler.advance(1);
    EXPECT_EQ(rig.calls, (StartCalls{"log launch opens take.mov", "offerRecovery"}));
    ASSERT_TRUE(rig.recoveryEnded);
    rig.recoveryEnded();
    EXPECT_EQ(rig.calls,
              (StartCalls{"log launch opens take.mov", "offerRecovery", "open /work/here/take.mov", "open /h/2.mov"}));
    // Asked again later and ended again: nothing opens twice; later hand-overs open as usual.
    rig.projects = true;
    rig.recoveryEnded();
    start.filesHandedOver({"/h/3.mov"});
    rig.scheduler.turn();
    EXPECT_EQ(rig.calls.back(), "open /h/3.mov");
    EXPECT_EQ(rig.calls.size(), 5u);

    StartRig bare;
    bare.recovery = true;
    AppStart alone(bare.ports());
    alone.startUp();
    bare.recoveryEnded();
    EXPECT_EQ(bare.calls, (StartCalls{"offerRecovery", "welcome"}));
}

TEST(AppStart, SecondStartUpDoesNothing) {
    StartRig rig;
    AppStart start(rig.ports());
    start.launched();
    start.startUp();  // an earlier request
    EXPECT_EQ(rig.calls, (StartCalls{"updates", "welcome"}));
    rig.scheduler.advance(2);  // the delayed call finds it done
    start.startUp();
    EXPECT_EQ(rig.calls, (StartCalls{"updates", "welcome"}));
}

TEST(AppStart, FilesHandedOverAfterStartUpSimplyOpen) {
    StartRig rig;
    AppStart start(rig.ports());
    start.startUp();
    start.filesHandedOver({"/x.mov"});
    EXPECT_EQ(rig.calls, StartCalls{"welcome"});  // next turn, not inside the call
    rig.scheduler.turn();
    EXPECT_EQ(rig.calls, (StartCalls{"welcome", "open /x.mov"}));
}

TEST(AppStart, ReopenShowsWelcomeOnlyWithNothingOpen) {
    StartRig rig;
    AppStart start(rig.ports());
    EXPECT_FALSE(start.reopen());
    EXPECT_EQ(rig.calls, StartCalls{"welcome"});
    rig.visible = true;
    EXPECT_TRUE(start.reopen());
    rig.visible = false;
    rig.projects = true;  // a minimised project window
    EXPECT_TRUE(start.reopen());
    EXPECT_EQ(rig.calls, StartCalls{"welcome"});
}

}  // namespace
}  // namespace nimbalo
