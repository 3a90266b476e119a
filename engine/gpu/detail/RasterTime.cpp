#include "engine/gpu/detail/RasterTime.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::gpu::detail {

namespace {

std::atomic<uint64_t> reads{0};

// The whole of a small file, or as much as could be read. A thread that ends
// meanwhile fails the read (ESRCH): what a stream would throw reads as nothing.
std::string read_all(const std::filesystem::path& file) {
    std::string text;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char chunk[1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(chunk, size_t(n));
    }
    ::close(fd);
    return text;
}

constexpr std::string_view kRasterName = "llvmpipe";

// User and system ticks of one thread's stat line; its name in `name`.
uint64_t ticks_of(const std::filesystem::path& stat, std::string& name) {
    const std::string line = read_all(stat);
    // The name is between the first "(" and the last ")": it may hold either.
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return 0;
    name = line.substr(open + 1, close - open - 1);
    std::istringstream fields(line.substr(close + 1));
    // After the name: state, then fields 4 to 13, then utime and stime.
    std::string skip;
    for (int i = 0; i < 11 && fields >> skip; ++i) {}
    uint64_t user = 0, system = 0;
    if (!(fields >> user >> system)) return 0;
    return user + system;
}

// Each task of the folder `tasks`: its folder's name, its name and its ticks.
// Threads come and go while the folder is read: nothing here throws, as a
// range-for's step would.
template <typename Visit>
void for_each_task(const std::filesystem::path& tasks, Visit visit) {
    std::error_code ec;
    for (std::filesystem::directory_iterator task(tasks, ec), end; !ec && task != end; task.increment(ec)) {
        std::string name;
        const uint64_t ticks = ticks_of(task->path() / "stat", name);
        visit(task->path().filename().string(), name, ticks);
    }
}

// N of a raster thread named "llvmpipe-N"; -1 for any other name.
int raster_index(std::string_view name) {
    if (!name.starts_with(kRasterName) || name.size() < kRasterName.size() + 2 || name[kRasterName.size()] != '-')
        return -1;
    name.remove_prefix(kRasterName.size() + 1);
    int n = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() ? n : -1;
}

}  // namespace

uint64_t working_ticks(uint64_t limit_ns) {
    const auto per_second = uint64_t(std::max(1L, ::sysconf(_SC_CLK_TCK)));
    return std::max<uint64_t>(1, limit_ns * per_second / 1'000'000'000ull / 100);
}

uint64_t raster_time_reads() { return reads.load(std::memory_order_relaxed); }

uint64_t raster_cpu_ticks(const std::filesystem::path& tasks) {
    reads.fetch_add(1, std::memory_order_relaxed);
    uint64_t raster = 0;
    for_each_task(tasks, [&](const std::string&, const std::string& name, uint64_t ticks) {
        if (name.starts_with(kRasterName)) raster += ticks;
    });
    return raster;
}

std::vector<RasterThread> raster_threads(const std::filesystem::path& tasks) {
    std::vector<RasterThread> raster;
    for_each_task(tasks, [&](const std::string& id, const std::string& name, uint64_t) {
        const int n = raster_index(name);
        pid_t tid = 0;
        if (n < 0 || std::from_chars(id.data(), id.data() + id.size(), tid).ec != std::errc()) return;
        raster.push_back({tid, n});
    });
    return raster;
}

size_t spread_raster_threads(const std::vector<RasterThread>& threads, const std::vector<int>& cores,
                             const PinThread& pin) {
    int count = 0;
    for (const RasterThread& t : threads) count = std::max(count, t.n + 1);
    if (cores.size() < 2 || size_t(count) < cores.size()) return 0;
    size_t pinned = 0;
    for (const RasterThread& t : threads) pinned += pin(t.tid, cores[size_t(t.n) % cores.size()]) ? 1 : 0;
    return pinned;
}

std::vector<int> allowed_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) cores.push_back(c);
    return cores;
}

bool pin_thread(pid_t tid, int core) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    return ::sched_setaffinity(tid, sizeof one, &one) == 0;
}

}  // namespace engine::gpu::detail
