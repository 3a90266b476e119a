// The main of every test program: runs its tests, or serves forks of itself
// to trevanta-test-run when started as a server.

#include "ForkServer.h"

#include <execinfo.h>
#include <sys/prctl.h>
#include <ucontext.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A crash leaves its thread and stack in the log: a rare one under CI's load
// may not come again where it can be watched.
void reportCrash(int signal, siginfo_t* info, void* context) {
    char name[17] = {};
    prctl(PR_GET_NAME, name);
    // The thread id and address come first: the stack below may not print
    // when the crash left it unreadable.
    char head[160];
    const int n = snprintf(head, sizeof head, "\n*** signal %d on thread \"%s\" (%ld), code %d at %p; its stack:\n", signal,
                           name, static_cast<long>(gettid()), info->si_code, info->si_addr);
    if (n > 0 && write(STDERR_FILENO, head, size_t(n)) < 0) {
        // nothing more can be said
    }
#if defined(__x86_64__)
    // A call through a null pointer leaves nothing to unwind from: the
    // instruction and its caller (the return address on top of the stack) say where.
    const auto& registers = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
    void* at[2] = {reinterpret_cast<void*>(registers[REG_RIP]), nullptr};
    if (at[0] == nullptr) at[1] = *reinterpret_cast<void* const*>(registers[REG_RSP]);
    backtrace_symbols_fd(at, at[1] ? 2 : 1, STDERR_FILENO);
#endif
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
    // An abort too: std::terminate's one line does not say who called it.
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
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
