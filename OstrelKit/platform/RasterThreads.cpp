#include "OstrelKit/platform/RasterThreads.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ostrel {

namespace {
constexpr int kThreadsACore = 4;
constexpr int kMostThreads = 32;

int processCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}
}  // namespace

int softwareRasterThreads(int cores) { return std::clamp(cores * kThreadsACore, 1, kMostThreads); }

void spreadSoftwareRaster() {
    const std::string threads = std::to_string(softwareRasterThreads(processCores()));
    // Never over the user's own choice (tests draw on one thread).
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

}  // namespace ostrel
