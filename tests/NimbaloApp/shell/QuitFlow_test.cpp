// Quitting: one question about exports, one about recordings, then every
// busy window wound down in order, each wait bounded on virtual time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/shell/QuitFlow.h"
#include "support/FakePrompter.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

// One window's work; stopping takes `takes` seconds of virtual time (none: never ends).
struct QuitFake final : QuitWork {
    fakes::VirtualScheduler& clock;
    std::vector<std::string>& log;
    std::string name;
    bool exports = false, records = false, starting = false;
    std::optional<double> takes = 0.5;

    QuitFake(fakes::VirtualScheduler& c, std::vector<std::string>& l, std::string n) : clock(c), log(l), name(n) {}
    bool exporting() const override { return exports; }
    bool recording() const override { return records; }
    bool startingRecording() const override { return starting; }
    std::string deviceName() const override { return "iPhone 15"; }
    ostrel::Task<> stopExport(double atMost, ostrel::CancelToken token) override {
        return step("stop export", atMost, std::move(token));
    }
    ostrel::Task<> finishRecording(double atMost, ostrel::CancelToken token) override {
        return step("finish recording", atMost, std::move(token));
    }
    ostrel::Task<> step(std::string what, double atMost, ostrel::CancelToken token) {
        EXPECT_EQ(atMost, 5.0);
        log.push_back(name + " " + what);
        if (!takes) {
            auto never = [](std::function<void()>) {};
            co_await ostrel::answered(token, never);
        }
        co_await ostrel::sleep(clock, token, *takes);
    }
};

ostrel::Task<bool> settledNow(bool settled) { co_return settled; }

struct QuitRig {
    fakes::VirtualScheduler clock;
    test::FakePrompter prompter;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<QuitFake>> windows;
    std::vector<QuitReply> replies;
    int terminated = 0;
    std::optional<double> terminatedAt;
    bool harness = false;
    std::function<bool()> settle;
    std::unique_ptr<QuitFlow> flow;

    QuitFake& add(const std::string& name) {
        windows.push_back(std::make_shared<QuitFake>(clock, log, name));
        return *windows.back();
    }
    void quit() {
        if (!flow)
            flow = std::make_unique<QuitFlow>(
                clock, prompter,
                [this] { return std::vector<std::shared_ptr<QuitWork>>(windows.begin(), windows.end()); },
                [this] {
                    ++terminated;
                    terminatedAt = clock.now();
                },
                harness);
        if (settle)
            flow->setSettle([this](ostrel::CancelToken) { return settledNow(settle()); });
        flow->request([this](QuitReply r) { replies.push_back(r); });
    }
};

TEST(QuitFlow, NothingBusyEndsAtOnce) {
    QuitRig rig;
    rig.add("a");
    rig.quit();
    EXPECT_EQ(rig.replies, std::vector{QuitReply::now});
    EXPECT_TRUE(rig.prompter.alerts.empty());
    EXPECT_TRUE(rig.log.empty());
}

TEST(QuitFlow, TwoExportsOneQuestionBothStoppedInOrder) {
    QuitRig rig;
    rig.add("a").exports = true;
    rig.add("idle");
    rig.add("b").exports = true;
    rig.prompter.answers = {1};
    rig.quit();
    ASSERT_EQ(rig.prompter.alerts.size(), 1u);
    const AlertQuestion& q = rig.prompter.alerts[0];
    EXPECT_EQ(q.message, "An export is still running");
    EXPECT_EQ(q.informative, "Quitting now stops it before the file is finished.");
    EXPECT_EQ(q.buttons, (std::vector<std::string>{"Keep Exporting", "Quit"}));
    EXPECT_FALSE(q.cancelIsDefault);  // Return answers the first button
    EXPECT_EQ(q.escape, size_t(0));
    EXPECT_EQ(rig.replies, std::vector{QuitReply::later});
    rig.clock.advance(10);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"a stop export", "a finish recording", "b stop export",
                                                 "b finish recording"}));
    EXPECT_EQ(rig.terminated, 1);
    EXPECT_DOUBLE_EQ(*rig.terminatedAt, 2.0);
}

TEST(QuitFlow, AnyAnswerButTheSecondCancels) {
    for (std::optional<size_t> answer : {std::optional<size_t>(0), std::optional<size_t>()}) {
        QuitRig rig;
        rig.add("a").exports = true;
        rig.prompter.answers = {answer};
        rig.quit();
        EXPECT_EQ(rig.replies, std::vector{QuitReply::cancel});
        rig.clock.advance(20);
        EXPECT_TRUE(rig.log.empty());
        EXPECT_EQ(rig.terminated, 0);
    }
}

TEST(QuitFlow, ExportThenRecordingAndKeepRecordingCancels) {
    QuitRig rig;
    rig.add("a").exports = true;
    rig.add("b").records = true;
    rig.prompter.answers = {1, 0};
    rig.quit();
    ASSERT_EQ(rig.prompter.alerts.size(), 2u);
    EXPECT_EQ(rig.prompter.alerts[0].message, "An export is still running");
    EXPECT_EQ(rig.prompter.alerts[1].message, "iPhone 15 is still being recorded");
    EXPECT_EQ(rig.prompter.alerts[1].informative,
              "Quitting stops the recording. What's been recorded so far is kept in the Kestrune folder in Movies.");
    EXPECT_EQ(rig.prompter.alerts[1].buttons, (std::vector<std::string>{"Keep Recording", "Stop and Quit"}));
    EXPECT_EQ(rig.replies, std::vector{QuitReply::cancel});
    rig.clock.advance(20);
    EXPECT_TRUE(rig.log.empty());  // the export keeps running
}

TEST(QuitFlow, UnsavedWorkIsSettledAfterTheBusyQuestionsAndBeforeAnythingStops) {
    for (const bool settles : {true, false}) {
        QuitRig rig;
        rig.add("a").exports = true;
        std::vector<size_t> askedBefore;
        rig.settle = [&] {
            askedBefore.push_back(rig.prompter.alerts.size());
            EXPECT_TRUE(rig.log.empty());  // nothing stopped yet
            return settles;
        };
        rig.prompter.answers = {1};
        rig.quit();
        EXPECT_EQ(askedBefore, std::vector<size_t>{1});
        rig.clock.advance(20);
        if (settles) {
            EXPECT_EQ(rig.replies, std::vector{QuitReply::later});
            EXPECT_EQ(rig.terminated, 1);
        } else {
            // Cancelled: the export goes on and the application stays.
            EXPECT_EQ(rig.replies, std::vector{QuitReply::cancel});
            EXPECT_TRUE(rig.log.empty());
            EXPECT_EQ(rig.terminated, 0);
        }
    }
}

TEST(QuitFlow, AStartingRecordingAsksAboutAScreen) {
    QuitRig rig;
    rig.add("a").starting = true;
    rig.prompter.answers = {1};
    rig.quit();
    ASSERT_EQ(rig.prompter.alerts.size(), 1u);
    EXPECT_EQ(rig.prompter.alerts[0].message, "A screen is still being recorded");
    EXPECT_EQ(rig.replies, std::vector{QuitReply::later});
    rig.clock.advance(5);
    EXPECT_EQ(rig.terminated, 1);
}

TEST(QuitFlow, ARecorderThatNeverStopsEndsTheQuitFiveSecondsAfterItsWaitBegan) {
    QuitRig rig;
    auto& first = rig.add("a");
    first.exports = true;
    first.takes = 1.0;
    auto& stuck = rig.add("b");
    stuck.records = true;
    stuck.takes = std::nullopt;
    rig.prompter.answers = {1, 1};
    rig.quit();
    // a: export 1 s, recording 1 s; b: export never ends (5 s), recording never ends (5 s).
    rig.clock.advance(11.99);
    EXPECT_EQ(rig.terminated, 0);
    rig.clock.advance(0.01);
    EXPECT_EQ(rig.terminated, 1);
    EXPECT_DOUBLE_EQ(*rig.terminatedAt, 12.0);
    rig.clock.advance(60);
    EXPECT_EQ(rig.terminated, 1);
}

TEST(QuitFlow, ScriptedRunNeverAsks) {
    QuitRig rig;
    rig.harness = true;
    rig.add("a").exports = true;
    rig.quit();
    EXPECT_EQ(rig.replies, std::vector{QuitReply::now});
    EXPECT_EQ(rig.prompter.asked(), 0u);
    EXPECT_TRUE(rig.log.empty());
}

// A question answered later (from the event loop) leaves the flow waiting in between.
TEST(QuitFlow, AnswerArrivesLater) {
    fakes::VirtualScheduler clock;
    test::FakePrompter prompter;
    prompter.holding = true;
    std::vector<std::string> log;
    auto w = std::make_shared<QuitFake>(clock, log, "a");
    w->exports = true;
    int terminated = 0;
    QuitFlow flow(clock, prompter, [&] { return std::vector<std::shared_ptr<QuitWork>>{w}; }, [&] { ++terminated; });
    std::vector<QuitReply> replies;
    flow.request([&](QuitReply r) { replies.push_back(r); });
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(flow.underWay());
    // A second Quit while the question is up changes nothing.
    flow.request([&](QuitReply r) { replies.push_back(r); });
    EXPECT_EQ(replies, std::vector{QuitReply::cancel});
    prompter.answers.push_back(1);
    ASSERT_TRUE(prompter.answerNext());
    EXPECT_EQ(replies, (std::vector{QuitReply::cancel, QuitReply::later}));
    clock.advance(1);
    EXPECT_EQ(terminated, 1);
}

TEST(QuitFlow, AnAnswerAfterTheFlowWentReachesNothing) {
    QuitRig rig;
    rig.prompter.holding = true;
    rig.add("a").exports = true;
    rig.quit();
    rig.flow.reset();
    rig.prompter.answers.push_back(1);
    EXPECT_TRUE(rig.prompter.answerNext());
    rig.clock.advance(10);
    EXPECT_TRUE(rig.replies.empty());
    EXPECT_TRUE(rig.log.empty());
    EXPECT_EQ(rig.terminated, 0);
}

}  // namespace
}  // namespace nimbalo
