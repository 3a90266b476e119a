#pragma once
// The one way to run a child program. It runs in a process group of its own
// so that an interrupt or a kill reaches whatever it started; both of its
// channels are always read (a child never blocks on a full pipe); every
// wait is bounded, and a child is always reaped, at the latest when its
// `Process` goes. Arguments go to the program as they are, never through a
// shell.
//
// A `Process` lives on one thread, which runs an event loop: its line
// callbacks and its end are delivered there.
#include <QProcess>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"

namespace ostrel {

struct ProcessSpec {
    static constexpr size_t kLongestLine = size_t(8) << 20;

    std::string program;
    std::vector<std::string> args;
    // Written to the child's standard input, which is then closed; absent:
    // closed at once.
    std::optional<std::string> input;
    // Standard input stays open for `write()` until `closeInput()`.
    bool keepInput = false;
    // Seconds before the child is ended and counted as timed out; 0: none.
    double timeLimit = 0;
    // Bytes kept of each channel; the rest is read, counted and dropped.
    size_t keep = size_t(1) << 20;
    // The longest line handed to a line callback, without its line break. A
    // longer one is dropped whole (never cut), counted in
    // `ProcessResult::longLines` and told to `onLongLine`.
    size_t longestLine = kLongestLine;
    // Set in the child's environment on top of this process's own.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string workingFolder;
    // When set, both channels go to this file, emptied first, instead of
    // being read; where it cannot be opened they are read as usual.
    std::string logFile;

    static ProcessSpec of(std::string program, std::vector<std::string> args) {
        ProcessSpec spec;
        spec.program = std::move(program);
        spec.args = std::move(args);
        return spec;
    }
};

struct ProcessResult {
    bool started = false;
    // Why it could not start.
    std::string startError;
    int exit = -1;
    // The signal that ended it, 0 when it exited.
    int signal = 0;
    bool timedOut = false;
    bool truncated = false;
    // Lines dropped for being longer than `ProcessSpec::longestLine`.
    size_t longLines = 0;
    std::string out;
    std::string err;
    // A run that timed out never counts as a success.
    bool ok() const { return started && !timedOut && signal == 0 && exit == 0; }
};

class Process {
public:
    // An argument longer than this cannot be passed to a program.
    static constexpr size_t kMaxArgument = size_t(128) * 1024;
    // Seconds between the polite end (SIGTERM) and SIGKILL.
    static constexpr double kKillGrace = 2.0;

    explicit Process(Scheduler& scheduler);
    // Kills the child's group if it still runs, and reaps it.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Each whole line of a channel, without its line break; set before start.
    void onOutLine(std::function<void(const std::string&)> fn) { outLine_ = std::move(fn); }
    void onErrLine(std::function<void(const std::string&)> fn) { errLine_ = std::move(fn); }
    // Once for each line longer than `ProcessSpec::longestLine`, when it
    // passes that length; set before start.
    void onLongLine(std::function<void(QProcess::ProcessChannel)> fn) { longLine_ = std::move(fn); }
    // Every chunk of standard error as it comes; set before start.
    void onErrChunk(std::function<void(const std::string&)> fn) { errChunk_ = std::move(fn); }
    // Runs once, when the child has ended and was reaped.
    void onEnded(std::function<void(const ProcessResult&)> fn) { ended_ = std::move(fn); }

    // False when it could not start; `result()` says why.
    bool start(ProcessSpec spec);
    bool running() const;
    bool hasEnded() const { return done_; }
    // SIGINT to the group; still running after `grace` seconds, it is ended
    // as by `terminate()`.
    void interrupt(double grace);
    // SIGTERM to the group, SIGKILL `kKillGrace` seconds later.
    void terminate();
    // Writes to a kept standard input while the child runs; false otherwise
    // or when the write fails.
    bool write(const std::string& text);
    void closeInput();
    const ProcessResult& result() const { return result_; }
    // The result once the child has ended; throws Cancelled once `token` is
    // (the child goes on).
    Task<ProcessResult> ended(CancelToken token);

    // Runs `spec` to its end.
    static Task<ProcessResult> run(Scheduler& scheduler, CancelToken token, ProcessSpec spec);

private:
    void signalGroup(int sig);
    void drain(QProcess::ProcessChannel channel);
    void finish(int code, QProcess::ExitStatus status);
    // The unfinished line of one channel; `dropping` while a line too long
    // to hand on is read to its end.
    struct PartialLine {
        std::string text;
        bool dropping = false;
    };
    void splitLines(QProcess::ProcessChannel channel, const char* data, size_t size);
    void flushLine(PartialLine& partial, const std::function<void(const std::string&)>& fn);

    Scheduler& scheduler_;
    std::unique_ptr<QProcess> process_;
    ProcessResult result_;
    size_t keep_ = 0;
    size_t longestLine_ = ProcessSpec::kLongestLine;
    bool done_ = false;
    bool inputOpen_ = false;
    qint64 pid_ = 0;
    PartialLine outPartial_;
    PartialLine errPartial_;
    std::function<void(const std::string&)> outLine_;
    std::function<void(const std::string&)> errLine_;
    std::function<void(const std::string&)> errChunk_;
    std::function<void(QProcess::ProcessChannel)> longLine_;
    std::function<void(const ProcessResult&)> ended_;
    std::vector<std::function<void(ProcessResult)>> waiters_;
    TimerHandle limit_;
    TimerHandle termTimer_;
    TimerHandle killTimer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Starts `program` (found on PATH when it holds no "/") to outlive this
// process: in a session of its own, its channels on /dev/null, and
// reparented at once, so nothing is left here to reap. Returns when it has
// started; fails with the system's reason when it could not.
Status<std::string> launchDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace ostrel
