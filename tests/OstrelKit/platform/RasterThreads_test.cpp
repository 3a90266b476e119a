// The software renderer gets four threads a core of the process's own, within
// its limit, and a count the user set stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "OstrelKit/platform/RasterThreads.h"

namespace ostrel {
namespace {

TEST(RasterThreads, FourACoreWithinTheRenderersLimit) {
    const struct {
        int cores, threads;
    } cases[] = {{0, 1}, {1, 4}, {2, 8}, {3, 12}, {8, 32}, {15, 32}};
    for (const auto& c : cases) EXPECT_EQ(softwareRasterThreads(c.cores), c.threads) << c.cores << " cores";
}

TEST(RasterThreads, SetsTheCountOnlyWhereTheUserHasNot) {
    std::optional<std::string> before;
    if (const char* v = std::getenv("LP_NUM_THREADS")) before = v;
    setenv("LP_NUM_THREADS", "1", 1);
    spreadSoftwareRaster();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "1");
    unsetenv("LP_NUM_THREADS");
    spreadSoftwareRaster();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    const int threads = std::atoi(std::getenv("LP_NUM_THREADS"));
    EXPECT_GE(threads, 4);
    EXPECT_EQ(threads % 4 == 0 || threads == 32, true);
    if (before) setenv("LP_NUM_THREADS", before->c_str(), 1);
    else unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace ostrel
