#include "OstrelKit/platform/ProcessRunner.h"

#include <QProcessEnvironment>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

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
    process_->setReadChannel(channel);
    const QByteArray chunk = process_->readAll();
    if (chunk.isEmpty()) return;
    const bool isOut = channel == QProcess::StandardOutput;
    std::string& kept = isOut ? result_.out : result_.err;
    const size_t room = kept.size() < keep_ ? keep_ - kept.size() : 0;
    if (size_t(chunk.size()) > room) result_.truncated = true;
    kept.append(chunk.constData(), std::min(room, size_t(chunk.size())));
    const std::string text(chunk.constData(), size_t(chunk.size()));
    if (!isOut && errChunk_) errChunk_(text);
    std::string& partial = isOut ? outPartial_ : errPartial_;
    const auto& fn = isOut ? outLine_ : errLine_;
    if (!fn) return;
    partial += text;
    size_t from = 0;
    for (size_t nl = partial.find('\n'); nl != std::string::npos; nl = partial.find('\n', from)) {
        fn(partial.substr(from, nl - from));
        from = nl + 1;
    }
    partial.erase(0, from);
    // A line that never ends is cut where the kept text would be.
    if (partial.size() > keep_) partial.erase(keep_);
}

void Process::flushLine(std::string& partial, const std::function<void(const std::string&)>& fn) {
    if (fn && !partial.empty()) fn(partial);
    partial.clear();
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
    if (done_) co_return result_;
    auto start = [this](std::function<void(ProcessResult)> answer) { waiters_.push_back(std::move(answer)); };
    co_return co_await answered<ProcessResult>(std::move(token), start);
}

Task<ProcessResult> Process::run(Scheduler& scheduler, CancelToken token, ProcessSpec spec) {
    Process process(scheduler);
    if (!process.start(std::move(spec))) co_return process.result();
    co_return co_await process.ended(std::move(token));
}

}  // namespace ostrel
