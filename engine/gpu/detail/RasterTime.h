#pragma once
// What tells a slow software submission from a hung one. Lavapipe draws on
// this process's own raster threads ("llvmpipe-N"): while a submission is
// unfinished and they still use the CPU, the work goes on.
#include <cstdint>
#include <filesystem>

namespace engine::gpu::detail {

// The CPU time, in clock ticks, that the raster threads of the process whose
// task folder is `tasks` have used so far; 0 without any (another driver:
// nothing tells, so its waits keep their limit).
uint64_t raster_cpu_ticks(const std::filesystem::path& tasks = "/proc/self/task");
// How many times this process has read its raster threads' time.
uint64_t raster_time_reads();

// The least raster CPU time over a wait of `limit_ns` that counts as work
// going on: a hang leaves the threads asleep, and a busy machine still gives
// them far more than a hundredth of the time.
uint64_t working_ticks(uint64_t limit_ns);
// However busy, a software submission is given up on after this long (a
// shader that never ends keeps its threads busy too).
inline constexpr uint64_t kSlowestSoftwareNs = 30ull * 60 * 1'000'000'000;
// A wait first gives a submission this long before it reads the raster
// threads' time (a playing frame takes a few tens of milliseconds).
inline constexpr uint64_t kSlowestFrameNs = 100'000'000;

}  // namespace engine::gpu::detail
