// A test program for trevanta-test-run's own tests: its cases report what
// their process was given and end as told.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char* valueOf(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "none";
}

}  // namespace

TEST(Probe, Reports) {
    char cwd[4096] = {};
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::printf("cwd=%s\nvalue=%s\nserve=%s\nparent=%d\n", cwd, valueOf("PROBE_VALUE"), valueOf("TREVANTA_TEST_SERVE"),
                static_cast<int>(getppid()));
    std::fflush(stdout);
    if (const char* code = std::getenv("PROBE_EXIT")) std::exit(std::atoi(code));
    if (const char* signal = std::getenv("PROBE_SIGNAL")) std::raise(std::atoi(signal));
}

TEST(Probe, Waits) {
    std::printf("waiting=%d\n", static_cast<int>(getpid()));
    std::fflush(stdout);
    for (;;) pause();
}
