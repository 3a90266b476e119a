#include "OstrelKit/platform/ProcessRunner.h"

#include <QProcessEnvironment>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace ostrel {

Process::Process(Scheduler& scheduler) : scheduler_(scheduler) {}

Process::~Process() {
    limit_.cancel();
    termTimer_.cancel();
    killTimer_.cancel();
    *alive_ = false;
    if (process_ && !done_) {
        process_->disconnect();
        signalGroup(SIGKILL);
        // A killed child ends at once; the wait only reaps it.
        process_->waitForFinished(5000);
    }
}

bool Process::start(ProcessSpec spec) {
    result_ = ProcessResult{};
    keep_ = spec.keep;
    longestLine_ = spec.longestLine;
    outPartial_ = {};
    errPartial_ = {};
    for (const std::string& arg : spec.args) {
        if (arg.size() > kMaxArgument) {
            result_.startError = "An argument is too long to pass to " + spec.program + ".";
            done_ = true;
            return false;
        }
    }
    process_ = std::make_unique<QProcess>();
    QStringList args;
    for (const std::string& arg : spec.args) args << QString::fromStdString(arg);
    process_->setProgram(QString::fromStdString(spec.program));
    process_->setArguments(args);
    if (!spec.workingFolder.empty()) process_->setWorkingDirectory(QString::fromStdString(spec.workingFolder));
    if (!spec.environment.empty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [key, value] : spec.environment)
            env.insert(QString::fromStdString(key), QString::fromStdString(value));
        process_->setProcessEnvironment(env);
    }
    if (!spec.logFile.empty()) {
        // Emptied here; both channels then append, so neither writes over the other.
        // Only a plain file: a pipe or a device there would block the start.
        const int fd =
            ::open(spec.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
        struct stat about {};
        const bool plain = fd >= 0 && ::fstat(fd, &about) == 0 && S_ISREG(about.st_mode);
        if (fd >= 0) ::close(fd);
        if (plain) {
            const QString log = QString::fromStdString(spec.logFile);
            process_->setStandardOutputFile(log, QIODevice::Append);
            process_->setStandardErrorFile(log, QIODevice::Append);
        }
    }
    process_->setChildProcessModifier([] { ::setpgid(0, 0); });
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(),
                     [this] { drain(QProcess::StandardOutput); });
    QObject::connect(process_.get(), &QProcess::readyReadStandardError, process_.get(),
                     [this] { drain(QProcess::StandardError); });
    QObject::connect(process_.get(), &QProcess::finished, process_.get(),
                     [this](int code, QProcess::ExitStatus status) { finish(code, status); });
    process_->start(QIODevice::ReadWrite);
    // Reports only whether the program could be executed; bounded.
    if (!process_->waitForStarted(10000)) {
        result_.startError = process_->errorString().toStdString();
        process_->disconnect();
        if (process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished(5000);
        }
        done_ = true;
        return false;
    }
    result_.started = true;
    pid_ = process_->processId();
    if (spec.input) process_->write(spec.input->data(), qint64(spec.input->size()));
    inputOpen_ = spec.keepInput;
    if (!inputOpen_) process_->closeWriteChannel();
    if (spec.timeLimit > 0) {
        limit_ = scheduler_.after(spec.timeLimit, [this] {
            if (done_) return;
            result_.timedOut = true;
            terminate();
        });
    }
    return true;
}

bool Process::running() const { return process_ && result_.started && !done_; }

void Process::signalGroup(int sig) {
    if (pid_ <= 0 || done_) return;
    // The child leads its own group; a signal to the group reaches its children.
    if (::kill(-pid_t(pid_), sig) != 0) ::kill(pid_t(pid_), sig);
}

void Process::interrupt(double grace) {
    if (!running()) return;
    signalGroup(SIGINT);
    if (!termTimer_.isValid()) termTimer_ = scheduler_.after(grace, [this] { terminate(); });
}

void Process::terminate() {
    if (!running()) return;
    signalGroup(SIGTERM);
    if (!killTimer_.isValid()) killTimer_ = scheduler_.after(kKillGrace, [this] { signalGroup(SIGKILL); });
}

bool Process::write(const std::string& text) {
    if (!running() || !inputOpen_ || text.empty()) return false;
    // Buffered and sent from the event loop; closing the input sends the rest first.
    return process_->write(text.data(), qint64(text.size())) == qint64(text.size());
}

void Process::closeInput() {
    if (!inputOpen_) return;
    inputOpen_ = false;
    if (process_ && !done_) process_->closeWriteChannel();
}

void Process::drain(QProcess::ProcessChannel channel) {
    // Both channels going to a log file leave nothing to read.
    if (!(process_->openMode() & QIODevice::ReadOnly)) return;
    process_->setReadChannel(channel);
    const QByteArray chunk = process_->readAll();
    if (chunk.isEmpty()) return;
    const bool isOut = channel == QProcess::StandardOutput;
    std::string& kept = isOut ? result_.out : result_.err;
    const size_t room = kept.size() < keep_ ? keep_ - kept.size() : 0;
    if (size_t(chunk.size()) > room) result_.truncated = true;
    kept.append(chunk.constData(), std::min(room, size_t(chunk.size())));
    if (!isOut && errChunk_) errChunk_(std::string(chunk.constData(), size_t(chunk.size())));
    splitLines(channel, chunk.constData(), size_t(chunk.size()));
}

void Process::splitLines(QProcess::ProcessChannel channel, const char* data, size_t size) {
    const bool isOut = channel == QProcess::StandardOutput;
    PartialLine& partial = isOut ? outPartial_ : errPartial_;
    const auto& fn = isOut ? outLine_ : errLine_;
    if (!fn) return;
    // Only the new bytes are searched, so a long line costs its length once.
    for (size_t from = 0; from < size;) {
        const void* found = std::memchr(data + from, '\n', size - from);
        const size_t end = found ? size_t(static_cast<const char*>(found) - data) : size;
        const size_t piece = end - from;
        if (!partial.dropping && partial.text.size() + piece > longestLine_) {
            // Never a piece of a line: the whole of it is dropped, and said.
            partial.dropping = true;
            std::string().swap(partial.text);
            ++result_.longLines;
            if (longLine_) longLine_(channel);
        }
        if (!partial.dropping) partial.text.append(data + from, piece);
        if (!found) break;
        from = end + 1;
        const bool whole = !partial.dropping;
        std::string line = std::move(partial.text);
        partial = {};
        if (whole) fn(line);
    }
}

void Process::flushLine(PartialLine& partial, const std::function<void(const std::string&)>& fn) {
    if (fn && !partial.dropping && !partial.text.empty()) fn(partial.text);
    partial = {};
}

void Process::finish(int code, QProcess::ExitStatus status) {
    if (done_) return;
    drain(QProcess::StandardOutput);
    drain(QProcess::StandardError);
    flushLine(outPartial_, outLine_);
    flushLine(errPartial_, errLine_);
    // Whatever the child left behind in its group goes with it.
    signalGroup(SIGKILL);
    done_ = true;
    limit_.cancel();
    termTimer_.cancel();
    killTimer_.cancel();
    if (status == QProcess::CrashExit) {
        result_.signal = code > 0 ? code : SIGKILL;
    } else {
        result_.exit = code;
    }
    auto alive = alive_;
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& answer : waiters) answer(result_);
    if (*alive && ended_) ended_(result_);
}

Task<ProcessResult> Process::ended(CancelToken token) {
    if (done_) co_return ProcessResult(result_);  // a copy: co_return of a member moves it away
    auto start = [this](std::function<void(ProcessResult)> answer) { waiters_.push_back(std::move(answer)); };
    co_return co_await answered<ProcessResult>(std::move(token), start);
}

Task<ProcessResult> Process::run(Scheduler& scheduler, CancelToken token, ProcessSpec spec) {
    Process process(scheduler);
    if (!process.start(std::move(spec))) co_return process.result();
    co_return co_await process.ended(std::move(token));
}

Status<std::string> launchDetached(const std::string& program, const std::vector<std::string>& args) {
    if (program.empty()) return fail(std::string("No program was given to start."));
    for (const auto& arg : args)
        if (arg.size() > Process::kMaxArgument) return fail("An argument for " + program + " is too long to pass.");
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    // Nothing of this process's own leaks in, such as the protocol channel.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A middle child spawns the program and exits, so the program is
    // reparented at once; it sends back the spawn's outcome.
    int pipeFds[2];
    int result = ::pipe2(pipeFds, O_CLOEXEC) == 0 ? 0 : errno;
    pid_t middle = -1;
    if (result == 0) {
        middle = ::fork();
        if (middle == 0) {
            ::close(pipeFds[0]);
            pid_t pid = 0;
            int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
            (void)!::write(pipeFds[1], &spawned, sizeof spawned);
            ::_exit(0);
        }
        if (middle < 0) result = errno;
        ::close(pipeFds[1]);
        if (middle > 0) {
            int spawned = ECHILD;
            ssize_t got = -1;
            do got = ::read(pipeFds[0], &spawned, sizeof spawned);
            while (got < 0 && errno == EINTR);
            result = got == sizeof spawned ? spawned : ECHILD;
            while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        ::close(pipeFds[0]);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return fail(program + " couldn't be started (" + std::strerror(result) + ").");
    return Ok{};
}

}  // namespace ostrel
