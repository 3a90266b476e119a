// trevanta-test-run, the command ctest starts for each test case, over a small
// probe program: a case runs in a fork of the program's server with the
// runner's own folder, environment and output, ends as the case ended, and is
// ended with its runner.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct CaseRun {
    int status = -1;
    std::map<std::string, std::string> report;
    std::string output;  // standard output and error, as they came
};

// A private copy of the probe, so this test's servers are its own.
class ProbeCopy {
public:
    explicit ProbeCopy(const char* name) {
        folder_ = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        program_ = folder_ / "probe";
        fs::copy_file(TEST_RUNNER_PROBE, program_);
    }
    ~ProbeCopy() { fs::remove_all(folder_); }
    const fs::path& folder() const { return folder_; }
    const fs::path& program() const { return program_; }

    CaseRun run(const std::string& variables, const char* testCase = "Probe.Reports") const {
        const std::string command = "cd '" + folder_.string() + "' && exec env " + variables + " '" TEST_RUNNER "' '" +
                                    program_.string() + "' --gtest_filter=" + testCase + " 2>&1";
        CaseRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        char line[4096];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::string text(line);
            run.output += text;
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (auto equals = text.find('='); equals != std::string::npos && text.find(' ') == std::string::npos)
                run.report[text.substr(0, equals)] = text.substr(equals + 1);
        }
        run.status = pclose(pipe);
        return run;
    }

private:
    fs::path folder_;
    fs::path program_;
};

TEST(TestRunner, ACaseRunsInAForkWithTheRunnersFolderEnvironmentAndOutput) {
    ProbeCopy probe("test-runner-served");
    const CaseRun first = probe.run("PROBE_VALUE=first");
    const CaseRun second = probe.run("PROBE_VALUE=second");
    const CaseRun direct = probe.run("TREVANTA_TEST_FORK=0 PROBE_VALUE=direct");
    for (const CaseRun* run : {&first, &second, &direct}) {
        ASSERT_TRUE(WIFEXITED(run->status) && WEXITSTATUS(run->status) == 0) << run->status;
        EXPECT_EQ(fs::path(run->report.at("cwd")), fs::canonical(probe.folder()));
        EXPECT_EQ(run->report.at("serve"), "none");
    }
    EXPECT_EQ(first.report.at("value"), "first");
    EXPECT_EQ(second.report.at("value"), "second");
    EXPECT_EQ(direct.report.at("value"), "direct");
    // One server forked both cases; the direct run's parent is the shell.
    EXPECT_EQ(first.report.at("parent"), second.report.at("parent"));
    EXPECT_NE(direct.report.at("parent"), first.report.at("parent"));
}

TEST(TestRunner, TheRunnerEndsAsTheCaseEnded) {
    ProbeCopy probe("test-runner-endings");
    struct Ending {
        const char* variables;
        bool signaled;
        int value;
    };
    for (const Ending& ending : {Ending{"PROBE_EXIT=0", false, 0}, Ending{"PROBE_EXIT=3", false, 3},
                                 Ending{"PROBE_SIGNAL=6", true, SIGABRT}, Ending{"PROBE_SIGNAL=11", true, SIGSEGV}}) {
        const CaseRun run = probe.run(ending.variables);
        if (ending.signaled) {
            ASSERT_TRUE(WIFSIGNALED(run.status)) << ending.variables << ": " << run.status;
            EXPECT_EQ(WTERMSIG(run.status), ending.value) << ending.variables;
            // A fault leaves its thread and stack in the log; an abort has gtest's own words.
            EXPECT_EQ(run.output.find("*** signal 11 on thread \"") != std::string::npos, ending.value == SIGSEGV)
                << run.output;
        } else {
            ASSERT_TRUE(WIFEXITED(run.status)) << ending.variables << ": " << run.status;
            EXPECT_EQ(WEXITSTATUS(run.status), ending.value) << ending.variables;
        }
    }
}

TEST(TestRunner, ARebuiltProgramGetsAServerOfItsOwn) {
    ProbeCopy probe("test-runner-rebuilt");
    const CaseRun before = probe.run("PROBE_VALUE=old");
    const timespec later[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, probe.program().c_str(), later, 0), 0);
    const CaseRun after = probe.run("PROBE_VALUE=new");
    ASSERT_EQ(before.status, 0);
    ASSERT_EQ(after.status, 0);
    EXPECT_NE(before.report.at("parent"), after.report.at("parent"));
}

TEST(TestRunner, AKilledRunnerTakesItsCaseWithIt) {
    ProbeCopy probe("test-runner-killed");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = probe.program().string();
    std::string filter = "--gtest_filter=Probe.Waits";
    char* argv[] = {const_cast<char*>(TEST_RUNNER), const_cast<char*>(program.c_str()), filter.data(), nullptr};
    pid_t runner = -1;
    ASSERT_EQ(posix_spawn(&runner, TEST_RUNNER, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    std::string seen;
    char buffer[256];
    while (seen.find("waiting=") == std::string::npos || seen.find('\n', seen.find("waiting=")) == std::string::npos) {
        ssize_t got = read(out[0], buffer, sizeof buffer);
        ASSERT_GT(got, 0) << seen;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    const pid_t waiting = std::stoi(seen.substr(seen.find("waiting=") + 8));
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, waiting, 0));
    ASSERT_GE(handle, 0);

    kill(runner, SIGKILL);
    waitpid(runner, nullptr, 0);
    pollfd gone{handle, POLLIN, 0};
    EXPECT_EQ(poll(&gone, 1, 60'000), 1) << "the case outlived its runner";
    close(handle);
    close(out[0]);
}

}  // namespace
