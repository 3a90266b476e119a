// trevanta-test-run <test program> [arguments...]: what ctest starts for each
// test case. It hands the case to a server forked from the program itself
// (ForkServer.h), starting one when none is up, and ends as the case ended.
// It runs the program itself instead when TREVANTA_TEST_FORK is 0, when asked
// to list the tests, or when no server can be had.

#include "ForkServer.h"
#include "Wire.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace trevanta::testrun;

[[noreturn]] void runDirectly(char** argv) {
    execv(argv[0], argv);
    std::fprintf(stderr, "trevanta-test-run: can't run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
}

// One server per build of a program: a rebuilt program gets a new one, and
// the old one ends when it has been idle for a while.
std::string serverName(const char* program) {
    char* resolved = realpath(program, nullptr);
    struct stat info{};
    if (resolved == nullptr || stat(resolved, &info) != 0) {
        std::free(resolved);
        return {};
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (const char* c = resolved; *c != '\0'; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    std::free(resolved);
    char name[160];
    std::snprintf(name, sizeof name, "trevanta-test/%u/%016llx-%llx-%lld.%09ld", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(hash), static_cast<unsigned long long>(info.st_ino),
                  static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec);
    return name;
}

int connectTo(const std::string& name) {
    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un where{};
    socklen_t length = address(name, where);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&where), length) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// The server is the program started with no arguments, detached from the
// runner (its own session, standard streams on /dev/null) so that it neither
// holds ctest's output pipes open nor falls with the runner's process tree.
void startServer(const char* program, const std::string& name) {
    pid_t first = fork();
    if (first < 0) return;
    if (first == 0) {
        if (fork() != 0) _exit(0);
        setsid();
        int null = open("/dev/null", O_RDWR);
        for (int i = 0; i < 3; ++i) dup2(null, i);
        close_range(3, ~0u, 0);
        setenv(kServeVariable, name.c_str(), 1);
        // Bound once here, every symbol stays bound in each fork.
        setenv("LD_BIND_NOW", "1", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    waitpid(first, nullptr, 0);
}

int serverFor(const char* program, const std::string& name) {
    int fd = connectTo(name);
    if (fd >= 0) return fd;
    startServer(program, name);
    // A server is up once its program has loaded: well under a second.
    timespec pause{0, 2'000'000};
    for (int attempt = 0; attempt < 5000; ++attempt) {
        if ((fd = connectTo(name)) >= 0) return fd;
        nanosleep(&pause, nullptr);
    }
    return -1;
}

bool sendRequest(int fd, int argc, char** argv) {
    Request request;
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) return false;
    request.cwd = cwd;
    std::free(cwd);
    for (int i = 0; i < argc; ++i) request.args.emplace_back(argv[i]);
    for (char** entry = environ; *entry != nullptr; ++entry) request.env.emplace_back(*entry);
    std::string bytes = encode(request);
    if (bytes.size() > kMaxRequest) return false;

    int fds[3] = {0, 1, 2};
    Packet packet(bytes.data(), bytes.size());
    msghdr& message = packet.message;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof fds);
    std::memcpy(CMSG_DATA(header), fds, sizeof fds);
    return sendmsg(fd, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: trevanta-test-run <test program> [arguments...]\n");
        return 2;
    }
    char** program = argv + 1;
    int programArgc = argc - 1;
    const char* fork = std::getenv("TREVANTA_TEST_FORK");
    bool direct = fork != nullptr && std::strcmp(fork, "0") == 0;
    for (int i = 1; i < programArgc && !direct; ++i)
        direct = std::strncmp(program[i], "--gtest_list_tests", 18) == 0;
    if (direct) runDirectly(program);

    std::string name = serverName(program[0]);
    int fd = name.empty() ? -1 : serverFor(program[0], name);
    if (fd < 0 || !sendRequest(fd, programArgc, program)) {
        if (fd >= 0) close(fd);
        runDirectly(program);
    }
    Ending ending;
    ssize_t got;
    do {
        got = recv(fd, &ending, sizeof ending, 0);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof ending)) {
        std::fprintf(stderr, "trevanta-test-run: the test server of %s ended before the test did\n", program[0]);
        return 125;
    }
    if (ending.kind == 1) {
        // End the way the case ended, so ctest names the signal.
        std::signal(ending.value, SIG_DFL);
        kill(getpid(), ending.value);
        return 128 + ending.value;
    }
    return ending.value;
}
