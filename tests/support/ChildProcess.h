#pragma once
// A built program run as a client runs it: its standard input written to,
// its standard output read line by line, its standard error kept.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace fakes {

class ChildProcess {
public:
    ChildProcess(const std::string& program, std::vector<std::string> args, std::vector<std::string> env = {}) {
        int in[2], out[2], err[2];
        if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The given variables come first, so they win over the test's own.
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]), close(out[1]), close(err[1]);
        in_ = in[1], out_ = out[0], err_ = err[0];
        if (rc != 0) pid_ = -1;
    }
    ~ChildProcess() {
        closeInput();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_), close(err_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    bool send(const std::string& text) {
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(in_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    // The next line of standard output; "<timeout>" when none came within
    // `seconds` (a guard against a hang), "<end>" at its end.
    std::string line(int seconds = 60) {
        while (true) {
            if (const size_t nl = out.find('\n', taken_); nl != std::string::npos) {
                std::string l = out.substr(taken_, nl - taken_);
                taken_ = nl + 1;
                return l;
            }
            if (outEnded_) return "<end>";
            if (!pump(seconds * 1000)) return "<timeout>";
        }
    }

    // Reads both channels to their end and returns the exit status (-1 when
    // killed by a signal or still running after `seconds`).
    int wait(int seconds = 60) {
        closeInput();
        while (!outEnded_ || !errEnded_)
            if (!pump(seconds * 1000)) return -1;
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Standard output not yet taken by `line`.
    std::string unread() const { return out.substr(taken_); }
    // Bytes read from both channels so far: a sign of progress any thread may read.
    size_t heard() const { return heard_.load(); }

    std::string out;
    std::string err;

private:
    bool pump(int ms) {
        pollfd fds[2] = {{outEnded_ ? -1 : out_, POLLIN, 0}, {errEnded_ ? -1 : err_, POLLIN, 0}};
        const int ready = poll(fds, 2, ms);
        if (ready < 0 && errno == EINTR) return true;
        if (ready <= 0) return false;
        char buffer[65536];
        for (int i = 0; i < 2; ++i) {
            if (!fds[i].revents) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? out : err).append(buffer, size_t(n));
                heard_ += size_t(n);
            } else
                (i == 0 ? outEnded_ : errEnded_) = true;
        }
        return true;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    size_t taken_ = 0;
    std::atomic<size_t> heard_ = 0;
    bool outEnded_ = false, errEnded_ = false;
};

}  // namespace fakes
