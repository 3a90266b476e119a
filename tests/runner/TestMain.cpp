// The main of every test program: runs its tests, or serves forks of itself
// to trevanta-test-run when started as a server.

#include "ForkServer.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

int runTests(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* name = std::getenv(trevanta::testrun::kServeVariable); name != nullptr && *name != '\0')
        trevanta::testrun::serve(name, runTests);
    return runTests(argc, argv);
}
