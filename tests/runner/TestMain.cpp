// The main of every test program: runs its tests, or serves forks of itself
// to trevanta-test-run when started as a server.

#include "ForkServer.h"

#include <execinfo.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A crash leaves its thread and stack in the log: a rare one under CI's load
// may not come again where it can be watched.
void reportCrash(int signal, siginfo_t* info, void*) {
    char name[17] = {};
    prctl(PR_GET_NAME, name);
    // The thread id and address come first: the stack below may not print
    // when the crash left it unreadable.
    char head[160];
    const int n = snprintf(head, sizeof head, "\n*** signal %d (code %d) at %p on thread %ld \"%s\"; its stack:\n", signal,
                           info->si_code, info->si_addr, static_cast<long>(gettid()), name);
    if (n > 0 && write(STDERR_FILENO, head, size_t(n)) < 0) {
        // nothing more can be said
    }
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    // The handler is gone (SA_RESETHAND): the signal now ends the process as it would have.
    raise(signal);
}

void reportCrashes() {
    static char stack[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = sizeof stack;
    sigaltstack(&alternate, nullptr);
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside the handler
    struct sigaction action {};
    action.sa_sigaction = reportCrash;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}

int runTests(int argc, char** argv) {
    reportCrashes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* name = std::getenv(trevanta::testrun::kServeVariable); name != nullptr && *name != '\0')
        trevanta::testrun::serve(name, runTests);
    return runTests(argc, argv);
}
