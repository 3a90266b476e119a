#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/ProcessRunner.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;

namespace {

// Gone or a zombie waiting for its reaper: either way no longer running.
bool processGone(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return true;
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

ProcessSpec shell(const std::string& script) { return ProcessSpec::of("/bin/sh", {"-c", script}); }

Task<> endedInto(Process& p, std::optional<ProcessResult>& out) { out = co_await p.ended(CancelToken()); }

class ProcessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication<QCoreApplication>(); }
    bool waitEnd(Process& p) { return fakes::pumpUntil([&] { return p.hasEnded(); }); }
    fakes::VirtualScheduler clock;
};

}  // namespace

TEST_F(ProcessRunnerTest, PassesArgumentsAsTheyAreAndReadsBothChannelsByLine) {
    Process p(clock);
    std::vector<std::string> outLines, errLines;
    p.onOutLine([&](const std::string& l) { outLines.push_back(l); });
    p.onErrLine([&](const std::string& l) { errLines.push_back(l); });
    // Quotes, `$` and `;` reach the program untouched: no shell in between.
    const std::string odd = "two words; $(echo no) 'q'";
    ASSERT_TRUE(p.start(ProcessSpec::of("/usr/bin/printf", {"%s\\n%s", odd, "tail"})));
    ASSERT_TRUE(waitEnd(p));
    EXPECT_EQ(outLines, (std::vector<std::string>{odd, "tail"}));
    EXPECT_TRUE(p.result().ok());

    Process q(clock);
    q.onErrLine([&](const std::string& l) { errLines.push_back(l); });
    ASSERT_TRUE(q.start(shell("printf 'a\\nb' >&2; echo out; exit 3")));
    ASSERT_TRUE(waitEnd(q));
    EXPECT_EQ(errLines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(q.result().out, "out\n");
    EXPECT_EQ(q.result().exit, 3);
    EXPECT_FALSE(q.result().ok());

    // An ended process answers every later wait with the same result.
    for (int i = 0; i < 2; ++i) {
        std::optional<ProcessResult> got;
        auto task = endedInto(q, got);
        ASSERT_TRUE(fakes::pumpUntil([&] { return got.has_value(); }));
        EXPECT_EQ(got->out, "out\n") << "wait " << i;
        EXPECT_EQ(q.result().out, "out\n") << "after wait " << i;
    }
}

TEST_F(ProcessRunnerTest, RefusesWhatCannotStart) {
    Process missing(clock);
    EXPECT_FALSE(missing.start(ProcessSpec::of("/nonexistent/tool", {})));
    EXPECT_FALSE(missing.result().started);
    EXPECT_FALSE(missing.result().startError.empty());
    EXPECT_TRUE(missing.hasEnded());

    Process tooLong(clock);
    EXPECT_FALSE(tooLong.start(ProcessSpec::of("/bin/echo", {std::string(Process::kMaxArgument + 1, 'x')})));
    EXPECT_FALSE(tooLong.result().started);
}

namespace process_runner_test {
std::vector<std::string> warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) warnings.push_back(text.toStdString());
}
}  // namespace process_runner_test

TEST_F(ProcessRunnerTest, ALogFileTakesBothChannelsOfThisRunOnly) {
    QTemporaryDir dir;
    const std::string log = dir.filePath("run.log").toStdString();
    std::ofstream(log) << "an older run's lines\n";
    Process p(clock);
    ProcessSpec spec = shell("echo out; echo err >&2; exit 2");
    spec.logFile = log;
    process_runner_test::warnings.clear();
    const auto previous = qInstallMessageHandler(process_runner_test::keepWarning);
    ASSERT_TRUE(p.start(spec));
    const bool ended = waitEnd(p);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(ended);
    EXPECT_EQ(p.result().exit, 2);
    EXPECT_EQ(p.result().out, "");
    EXPECT_EQ(p.result().err, "");
    std::ifstream in(log);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "out\nerr\n");
    // Nothing is read from a run whose channels both go to the file.
    EXPECT_EQ(process_runner_test::warnings, std::vector<std::string>{});
}

TEST_F(ProcessRunnerTest, DrainsFloodsOnBothChannelsKeepingOnlyTheCap) {
    Process p(clock);
    ProcessSpec spec = shell("head -c 3000000 /dev/zero >&2; head -c 3000000 /dev/zero; echo done >&2");
    spec.keep = 1000;
    ASSERT_TRUE(p.start(spec));
    ASSERT_TRUE(waitEnd(p));
    EXPECT_TRUE(p.result().ok());
    EXPECT_TRUE(p.result().truncated);
    EXPECT_EQ(p.result().out.size(), 1000u);
    EXPECT_EQ(p.result().err.size(), 1000u);
}

TEST_F(ProcessRunnerTest, LinesAreHandedOnWholeOrNotAtAll) {
    // Lines far longer than what is kept of the channel, and than a pipe's
    // read, come whole; one past the longest line is dropped whole, never cut,
    // and the lines after it come as they are.
    struct Case {
        size_t longestLine;
        std::vector<size_t> lengths;  // of the lines handed on, in order
        size_t longLines;
    };
    const Case cases[] = {
        {ProcessSpec::kLongestLine, {230000, 3, 1500000, 4}, 0},
        {200000, {3, 4}, 2},
    };
    for (const Case& c : cases) {
        Process p(clock);
        std::vector<size_t> lengths;
        int toldLong = 0;
        p.onOutLine([&](const std::string& l) { lengths.push_back(l.size()); });
        p.onLongLine([&](QProcess::ProcessChannel channel) {
            EXPECT_EQ(channel, QProcess::StandardOutput);
            ++toldLong;
        });
        ProcessSpec spec = shell(
            "head -c 230000 /dev/zero | tr '\\0' a; echo; echo bbb; head -c 1500000 /dev/zero | tr '\\0' c; echo; "
            "printf dddd");
        spec.keep = 64 * 1024;
        spec.longestLine = c.longestLine;
        ASSERT_TRUE(p.start(spec));
        ASSERT_TRUE(waitEnd(p));
        EXPECT_EQ(lengths, c.lengths) << c.longestLine;
        EXPECT_EQ(p.result().longLines, c.longLines);
        EXPECT_EQ(toldLong, int(c.longLines));
    }
}

TEST_F(ProcessRunnerTest, GivesInputThenClosesIt) {
    Process p(clock);
    ProcessSpec spec = ProcessSpec::of("/bin/cat", {});
    spec.input = "fed\n";
    ASSERT_TRUE(p.start(spec));
    ASSERT_TRUE(waitEnd(p));
    EXPECT_EQ(p.result().out, "fed\n");

    // No input: the child reads end of file at once instead of waiting.
    Process q(clock);
    ASSERT_TRUE(q.start(ProcessSpec::of("/bin/cat", {})));
    ASSERT_TRUE(waitEnd(q));
    EXPECT_TRUE(q.result().ok());
}

TEST_F(ProcessRunnerTest, TimeLimitEndsTheChildAndCountsAsFailure) {
    Process polite(clock);
    ProcessSpec spec = shell("exec sleep 30");
    spec.timeLimit = 5;
    ASSERT_TRUE(polite.start(spec));
    clock.advance(4.9);
    EXPECT_TRUE(polite.running());
    clock.advance(0.2);
    ASSERT_TRUE(waitEnd(polite));
    EXPECT_TRUE(polite.result().timedOut);
    EXPECT_EQ(polite.result().signal, SIGTERM);
    EXPECT_FALSE(polite.result().ok());

    // Deaf to SIGTERM: killed after the grace.
    Process deaf(clock);
    spec = shell("trap '' TERM; echo ready; while :; do sleep 1; done");
    spec.timeLimit = 1;
    bool ready = false;
    deaf.onOutLine([&](const std::string&) { ready = true; });
    ASSERT_TRUE(deaf.start(spec));
    ASSERT_TRUE(fakes::pumpUntil([&] { return ready; }));
    clock.advance(1);
    EXPECT_TRUE(deaf.running());
    clock.advance(Process::kKillGrace);
    ASSERT_TRUE(waitEnd(deaf));
    EXPECT_EQ(deaf.result().signal, SIGKILL);
    EXPECT_TRUE(deaf.result().timedOut);
}

TEST_F(ProcessRunnerTest, InterruptLetsTheChildFinishAndEndsItsGroup) {
    Process p(clock);
    long grandchild = 0;
    p.onOutLine([&](const std::string& l) { grandchild = std::stol(l); });
    ASSERT_TRUE(p.start(shell("trap 'echo finished >&2; exit 0' INT; sleep 30 & echo $!; wait")));
    ASSERT_TRUE(fakes::pumpUntil([&] { return grandchild > 0; }));
    p.interrupt(10);
    ASSERT_TRUE(waitEnd(p));
    EXPECT_TRUE(p.result().ok());
    EXPECT_EQ(p.result().err, "finished\n");
    // What the child started in the background does not outlive it.
    EXPECT_TRUE(fakes::pumpUntil([&] { return processGone(grandchild); }));
    EXPECT_EQ(clock.pending(), 0u);
}

TEST_F(ProcessRunnerTest, ChildDeafToInterruptIsEndedAfterTheGrace) {
    Process p(clock);
    bool ready = false;
    p.onOutLine([&](const std::string&) { ready = true; });
    ASSERT_TRUE(p.start(shell("trap '' INT; echo ready; while :; do sleep 1; done")));
    ASSERT_TRUE(fakes::pumpUntil([&] { return ready; }));
    p.interrupt(10);
    clock.advance(9.9);
    EXPECT_TRUE(p.running());
    clock.advance(0.1);
    ASSERT_TRUE(waitEnd(p));
    EXPECT_EQ(p.result().signal, SIGTERM);
}

TEST_F(ProcessRunnerTest, GoingAwayReapsARunningChild) {
    long pid = 0;
    {
        Process p(clock);
        p.onOutLine([&](const std::string& l) { pid = std::stol(l); });
        ASSERT_TRUE(p.start(shell("echo $$; exec sleep 30")));
        ASSERT_TRUE(fakes::pumpUntil([&] { return pid > 0; }));
    }
    EXPECT_TRUE(processGone(pid));
}

TEST_F(ProcessRunnerTest, RunAwaitsTheEndAndCancelEndsTheChild) {
    std::optional<ProcessResult> got;
    auto runTask = [&](CancelToken token, ProcessSpec spec) -> Task<> {
        try {
            got = co_await Process::run(clock, token, spec);
        } catch (const Cancelled&) {
            got = ProcessResult{};
            got->startError = "cancelled";
        }
    };
    {
        auto t = runTask(CancelToken{}, shell("echo hi"));
        ASSERT_TRUE(fakes::pumpUntil([&] { return got.has_value(); }));
        EXPECT_EQ(got->out, "hi\n");
    }
    got.reset();
    QTemporaryDir dir;
    const std::string pidFile = dir.filePath("pid").toStdString();
    long pid = 0;
    CancelToken token;
    auto t = runTask(token, shell("echo $$ > '" + pidFile + "'; exec sleep 30"));
    ASSERT_TRUE(fakes::pumpUntil([&] {
        std::ifstream in(pidFile);
        return bool(in >> pid);
    }));
    ASSERT_FALSE(got.has_value());
    token.cancel();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->startError, "cancelled");
    EXPECT_TRUE(processGone(pid));
}

TEST_F(ProcessRunnerTest, KeptInputTakesLinesUntilClosed) {
    Process p(clock);
    ProcessSpec spec = ProcessSpec::of("/bin/cat", {});
    spec.keepInput = true;
    ASSERT_TRUE(p.start(spec));
    EXPECT_TRUE(p.write("orient portrait\n"));
    EXPECT_TRUE(p.write("hinge 0\n"));
    // cat ends only once its input is closed.
    fakes::pumpUntil([] { return false; }, std::chrono::seconds(0));
    EXPECT_FALSE(p.hasEnded());
    p.closeInput();
    ASSERT_TRUE(waitEnd(p));
    EXPECT_EQ(p.result().out, "orient portrait\nhinge 0\n");
    EXPECT_FALSE(p.write("late\n"));

    Process closed(clock);
    ASSERT_TRUE(closed.start(ProcessSpec::of("/bin/cat", {})));
    EXPECT_FALSE(closed.write("x\n")) << "input not kept: the child already saw its end";
    ASSERT_TRUE(waitEnd(closed));
}
