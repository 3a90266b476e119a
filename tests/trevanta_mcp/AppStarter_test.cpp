// Starting the editor: a probe first, one launch only when nothing listens,
// and a bounded wait on the virtual clock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "OstrelKit/platform/ProcessRunner.h"
#include "support/VirtualScheduler.h"
#include "trevanta_mcp/project/AppStarter.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace fs = std::filesystem;
using mcp::AppLinkError;
using mcp::Value;

namespace {

// Answers each status request with the next scripted outcome; after the
// script, nothing listens.
class ScriptedApp final : public mcp::AppLink {
public:
    enum class Outcome { up, down, refuses };
    std::deque<Outcome> script;
    std::vector<double> askedAt;
    fakes::VirtualScheduler* clock = nullptr;

    Value call(const std::string& op, const Value&, const std::string&, int timeout) override {
        EXPECT_EQ(op, "status");
        EXPECT_EQ(timeout, mcp::AppStarter::kProbeTimeout);
        askedAt.push_back(clock->now());
        const Outcome next = script.empty() ? Outcome::down : script.front();
        if (!script.empty()) script.pop_front();
        if (next == Outcome::down) throw AppLinkError::notRunning("Trevanta isn't running.");
        if (next == Outcome::refuses) throw AppLinkError("DISABLED: Agents are off.");
        return Value::object();
    }
};

class RecordingLauncher final : public mcp::AppLauncher {
public:
    std::vector<mcp::LaunchPlan> launched;
    bool fails = false;
    int status = 0;  // of an opener run to its end
    void launch(const mcp::LaunchPlan& plan) override {
        if (fails) throw mcp::ToolError("xdg-open couldn't be started (No such file or directory).");
        launched.push_back(plan);
    }
    ostrel::Task<int> run(mcp::LaunchPlan plan, ostrel::CancelToken) override {
        launch(plan);
        co_return status;
    }
};

struct StartRun {
    bool done = false;
    std::string error;
};

ostrel::Task<> runInto(ostrel::Task<> task, StartRun* run) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        run->error = e.what();
    }
    run->done = true;
}

class Starting : public ::testing::Test {
protected:
    Starting() { app.clock = &clock; }
    // Runs the start to its end, stepping the clock half a second at a time.
    StartRun start() {
        StartRun run;
        ostrel::Task<> task = runInto(starter.ensureKestruneRunning("Claude", token), &run);
        for (int step = 0; step < 200 && !run.done; ++step) clock.advance(mcp::AppStarter::kPause);
        return run;
    }
    fakes::VirtualScheduler clock;
    ScriptedApp app;
    RecordingLauncher launcher;
    ostrel::InlineWorkers workers;
    ostrel::CancelToken token;
    mcp::AppStarter starter{app, launcher, clock, workers, "/nonexistent/bin/trevanta-mcp"};
};

TEST_F(Starting, AnAppAlreadyAnsweringIsAskedOnceAndNothingStarts) {
    app.script = {ScriptedApp::Outcome::up};
    const StartRun run = start();
    EXPECT_TRUE(run.done);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(app.askedAt.size(), 1u);
    EXPECT_TRUE(launcher.launched.empty());
}

TEST_F(Starting, ARefusingAppIsReportedAtOnceAndNothingStarts) {
    app.script = {ScriptedApp::Outcome::refuses};
    const StartRun run = start();
    EXPECT_EQ(run.error, "DISABLED: Agents are off.");
    EXPECT_EQ(app.askedAt, std::vector<double>{0});
    EXPECT_TRUE(launcher.launched.empty());
}

TEST_F(Starting, LaunchesOnceAndWaitsForTheFirstAnswer) {
    // Failures of any kind while it starts count as not up yet.
    app.script = {ScriptedApp::Outcome::down, ScriptedApp::Outcome::down, ScriptedApp::Outcome::refuses,
                  ScriptedApp::Outcome::up};
    const StartRun run = start();
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(app.askedAt, (std::vector<double>{0, 0.5, 1.0, 1.5}));
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0].program, "xdg-open");
}

TEST_F(Starting, GivesUpAfterSixtyAttempts) {
    const StartRun run = start();
    EXPECT_EQ(run.error, mcp::AppStarter::kNeverUp);
    ASSERT_EQ(app.askedAt.size(), 61u);
    EXPECT_DOUBLE_EQ(app.askedAt.back(), 30.0);
    EXPECT_EQ(launcher.launched.size(), 1u);
}

TEST_F(Starting, ALaunchThatFailsIsTheError) {
    launcher.fails = true;
    const StartRun run = start();
    EXPECT_EQ(run.error, "xdg-open couldn't be started (No such file or directory).");
    EXPECT_EQ(app.askedAt.size(), 1u);
}

ostrel::Task<> openInto(ostrel::Task<mcp::Value> task, StartRun* run, mcp::Value* answer) {
    try {
        *answer = co_await std::move(task);
    } catch (const std::exception& e) {
        run->error = e.what();
    }
    run->done = true;
}

TEST(OpenInTrevanta, HandsThePathOverAndReportsTheOpenersRealOutcome) {
    struct Case {
        const char* path;
        int status;
        std::string sent;
        std::string error;
    };
    const Case cases[] = {
        {"/tmp/a b.mp4", 0, "/tmp/a b.mp4", ""},
        {"-rf.mp4", 0, "./-rf.mp4", ""},
        {"", 0, "", ""},
        {"/tmp/none.mp4", 4, "/tmp/none.mp4",
         "xdg-open couldn't open /tmp/none.mp4 (it ended with status 4): check that the file exists and that an "
         "application opens it."},
    };
    for (const auto& c : cases) {
        RecordingLauncher launcher;
        launcher.status = c.status;
        StartRun run;
        mcp::Value answer;
        ostrel::Task<> task = openInto(mcp::openInTrevanta(launcher, "", c.path, ostrel::CancelToken()), &run, &answer);
        ASSERT_TRUE(run.done) << c.path;
        EXPECT_EQ(run.error, c.error) << c.path;
        if (c.error.empty()) {
            EXPECT_EQ(answer, (mcp::Value{{"opened", c.path}})) << c.path;
        }
        EXPECT_EQ(launcher.launched, (std::vector<mcp::LaunchPlan>{{"xdg-open", {c.sent}}})) << c.path;
    }
    // The editor beside the server takes the file from a launch of its own.
    const fs::path folder = fs::temp_directory_path() / ("open-in-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "trevanta-mcp") << "";
    std::ofstream(folder / "Trevanta") << "#!/bin/sh\n";
    fs::permissions(folder / "Trevanta", fs::perms::owner_all);
    EXPECT_EQ(mcp::openPlan(folder / "trevanta-mcp", "-x.kestrune"),
              (mcp::OpenPlan{{(folder / "Trevanta").string(), {"./-x.kestrune"}}, false}));
    fs::remove_all(folder);
}

TEST(LaunchPlan, StartsTheEditorBesideTheServerThroughLinks) {
    const fs::path folder = fs::temp_directory_path() / ("app-starter-" + std::to_string(getpid()));
    fs::create_directories(folder / "bin");
    std::ofstream(folder / "bin" / "trevanta-mcp") << "";
    fs::create_symlink(folder / "bin" / "trevanta-mcp", folder / "link-to-server");
    EXPECT_EQ(mcp::launchPlan(folder / "link-to-server").program, "xdg-open");
    std::ofstream(folder / "bin" / "Trevanta") << "#!/bin/sh\n";
    fs::permissions(folder / "bin" / "Trevanta", fs::perms::owner_all);
    EXPECT_EQ(mcp::launchPlan(folder / "link-to-server"), (mcp::LaunchPlan{(folder / "bin" / "Trevanta").string(), {}}));
    const mcp::LaunchPlan opener = mcp::launchPlan("");
    EXPECT_EQ(opener.program, "xdg-open");
    // Never a bare name, which the opener would look for in the working folder.
    ASSERT_EQ(opener.args.size(), 1u);
    EXPECT_TRUE(std::filesystem::path(opener.args[0]).is_absolute()) << opener.args[0];
    EXPECT_TRUE(opener.args[0].ends_with("/applications/com.quillane.kestrune.desktop")) << opener.args[0];
    fs::remove_all(folder);
}

TEST(LaunchDetached, StartsAProgramInASessionOfItsOwnWithNothingLeftToReap) {
    const fs::path fifo = fs::temp_directory_path() / ("detached-" + std::to_string(getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The program writes its id, its session and whether a stray channel of
    // this process reached it; the read waits for it, with no clock.
    int stray[2];
    ASSERT_EQ(::pipe(stray), 0);
    // Far above what the shell itself opens.
    const int high = ::fcntl(stray[1], F_DUPFD, 200);
    ASSERT_GE(high, 200);
    const std::string script = "exec 3>" + fifo.string() + "; read -r _ _ _ _ _ sid _ < /proc/$$/stat; echo $$ $sid " +
                               "$([ -e /proc/$$/fd/" + std::to_string(high) + " ] && echo leaked || echo clean) >&3";
    ASSERT_TRUE(ostrel::launchDetached("sh", {"-c", script}));
    // The middle child was reaped: none is left behind.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    std::ifstream in(fifo);
    long pid = 0, session = 0;
    std::string channel;
    in >> pid >> session >> channel;
    EXPECT_GT(pid, 0);
    EXPECT_EQ(session, pid);
    EXPECT_EQ(channel, "clean");
    ::close(stray[0]);
    ::close(stray[1]);
    ::close(high);
    fs::remove(fifo);

    const auto failed = ostrel::launchDetached("/nonexistent/Trevanta", {});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "/nonexistent/Trevanta couldn't be started (No such file or directory).");
    EXPECT_FALSE(ostrel::launchDetached("", {}));
}

}  // namespace
