#include "ForkServer.h"

#include "Wire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trevanta::testrun {
namespace {

// Long enough to span the gaps between one program's tests in a parallel run;
// short enough that no server outlives a run by much.
constexpr int kIdleMilliseconds = 15000;

struct Received {
    Request request;
    int fds[3] = {-1, -1, -1};
};

bool receive(int connection, Received& out) {
    std::string buffer(kMaxRequest, '\0');
    Packet packet(buffer.data(), buffer.size());
    msghdr& message = packet.message;
    ssize_t got = recvmsg(connection, &message, MSG_CMSG_CLOEXEC);
    if (got <= 0 || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) return false;
    int descriptors = 0;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS) {
            descriptors = static_cast<int>((header->cmsg_len - CMSG_LEN(0)) / sizeof(int));
            std::memcpy(out.fds, CMSG_DATA(header), std::min(descriptors, 3) * sizeof(int));
        }
    }
    bool ok = descriptors == 3 && decode(std::string_view(buffer.data(), static_cast<std::size_t>(got)), out.request);
    if (!ok) {
        for (int& fd : out.fds)
            if (fd >= 0) close(fd);
    }
    return ok;
}

bool fromOwnUser(int connection) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

[[noreturn]] void runChild(Received& received, RunCase runCase) {
    // Its own process group, so ending a case ends what it started too.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int i = 0; i < 3; ++i) {
        dup2(received.fds[i], i);
        close(received.fds[i]);
    }
    if (chdir(received.request.cwd.c_str()) != 0) {
        std::fprintf(stderr, "trevanta-test-run: can't enter %s: %s\n", received.request.cwd.c_str(),
                     std::strerror(errno));
        _exit(126);
    }
    clearenv();
    for (auto& entry : received.request.env) putenv(strdup(entry.c_str()));
    std::vector<char*> argv;
    for (auto& arg : received.request.args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int status = runCase(static_cast<int>(argv.size() - 1), argv.data());
    // Ends without the exit handlers: a job a case left running on a shared
    // pool (a director's probe opening an engine) would meet the graphics
    // layers' state already torn down, and hang there while the pool's
    // destructor waits for it. The case's result is in by now.
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

void serve(const char* name, RunCase runCase) {
    // A fork of a process with threads would hold whatever locks they held.
    if (access("/proc/self/task", F_OK) == 0) {
        int threads = 0;
        if (FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status) != nullptr)
                if (std::strncmp(line, "Threads:", 8) == 0) threads = std::atoi(line + 8);
            std::fclose(status);
        }
        if (threads != 1) _exit(3);
    }
    int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un where{};
    socklen_t whereLength = address(name, where);
    // A second server started for the same program in the same moment finds
    // the name taken and leaves the work to the first.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&where), whereLength) != 0 ||
        listen(listener, 128) != 0)
        _exit(0);
    unsetenv(kServeVariable);
    unsetenv("LD_BIND_NOW");

    sigset_t childSignals;
    sigemptyset(&childSignals);
    sigaddset(&childSignals, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childSignals, nullptr);
    int childEvents = signalfd(-1, &childSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (childEvents < 0) _exit(4);
    signal(SIGPIPE, SIG_IGN);

    // case -> its runner's connection, or -1 once the runner went away
    std::map<pid_t, int> running;
    for (;;) {
        std::vector<pollfd> watched{{listener, POLLIN, 0}, {childEvents, POLLIN, 0}};
        std::vector<pid_t> order;
        for (const auto& [pid, connection] : running) {
            if (connection < 0) continue;
            watched.push_back({connection, POLLIN, 0});
            order.push_back(pid);
        }
        int ready = poll(watched.data(), watched.size(), running.empty() ? kIdleMilliseconds : -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) _exit(0);

        if (watched[1].revents != 0) {
            signalfd_siginfo info;
            while (read(childEvents, &info, sizeof info) == sizeof info) {
            }
            int status = 0;
            pid_t ended;
            while ((ended = waitpid(-1, &status, WNOHANG)) > 0) {
                auto found = running.find(ended);
                if (found == running.end()) continue;
                if (found->second >= 0) {
                    Ending ending;
                    if (WIFSIGNALED(status)) {
                        ending.kind = 1;
                        ending.value = WTERMSIG(status);
                    } else {
                        ending.value = WEXITSTATUS(status);
                    }
                    send(found->second, &ending, sizeof ending, MSG_NOSIGNAL);
                    close(found->second);
                }
                running.erase(found);
            }
        }
        // A runner that went away (ctest's time limit ended it) takes its case
        // with it; the case is reaped above once it is gone.
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].revents == 0) continue;
            auto found = running.find(order[i - 2]);
            if (found == running.end() || found->second < 0) continue;
            kill(-found->first, SIGKILL);
            kill(found->first, SIGKILL);
            close(found->second);
            found->second = -1;
        }

        if (watched[0].revents & POLLIN) {
            int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            Received received;
            if (!fromOwnUser(connection) || !receive(connection, received)) {
                close(connection);
                continue;
            }
            pid_t child = fork();
            if (child == 0) {
                close(listener);
                close(childEvents);
                close(connection);
                for (const auto& [pid, other] : running)
                    if (other >= 0) close(other);
                sigprocmask(SIG_UNBLOCK, &childSignals, nullptr);
                signal(SIGPIPE, SIG_DFL);
                runChild(received, runCase);
            }
            for (int fd : received.fds) close(fd);
            if (child < 0) {
                Ending failed{0, 125};
                send(connection, &failed, sizeof failed, MSG_NOSIGNAL);
                close(connection);
                continue;
            }
            running[child] = connection;
        }
    }
}

}  // namespace trevanta::testrun
