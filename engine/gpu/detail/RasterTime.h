#pragma once
// What tells a slow software submission from a hung one, and where the
// software renderer's threads run. Lavapipe draws on this process's own
// raster threads ("llvmpipe-N"): while a submission is unfinished and they
// still use the CPU, the work goes on.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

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

// A raster thread of the process: its id and N of its name "llvmpipe-N".
struct RasterThread {
    pid_t tid = 0;
    int n = 0;
    bool operator==(const RasterThread&) const = default;
};
// The raster threads in the process whose task folder is `tasks`.
std::vector<RasterThread> raster_threads(const std::filesystem::path& tasks = "/proc/self/task");

// Lavapipe wakes a pass's raster threads from the thread that binned it, and
// on a machine whose every core is busy the scheduler leaves them on the
// waker's core: the pass runs on one core while the others run other work.
// Pins "llvmpipe-N" of one device's `threads` to `cores[N % cores.size()]`
// when there is at least one a core (fewer, each keeps the freedom to go
// where a core is free); returns how many were pinned.
using PinThread = std::function<bool(pid_t tid, int core)>;
size_t spread_raster_threads(const std::vector<RasterThread>& threads, const std::vector<int>& cores,
                             const PinThread& pin);
// The cores this thread may run on, in order.
std::vector<int> allowed_cores();
// Pins thread `tid` of this process to `core` alone.
bool pin_thread(pid_t tid, int core);

}  // namespace engine::gpu::detail
