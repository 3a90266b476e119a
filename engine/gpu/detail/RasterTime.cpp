#include "engine/gpu/detail/RasterTime.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <sstream>
#include <string>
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

}  // namespace

uint64_t working_ticks(uint64_t limit_ns) {
    const auto per_second = uint64_t(std::max(1L, ::sysconf(_SC_CLK_TCK)));
    return std::max<uint64_t>(1, limit_ns * per_second / 1'000'000'000ull / 100);
}

uint64_t raster_time_reads() { return reads.load(std::memory_order_relaxed); }

uint64_t raster_cpu_ticks(const std::filesystem::path& tasks) {
    reads.fetch_add(1, std::memory_order_relaxed);
    uint64_t raster = 0;
    // Threads come and go while the folder is read: nothing here throws, as
    // a range-for's step would.
    std::error_code ec;
    for (std::filesystem::directory_iterator task(tasks, ec), end; !ec && task != end; task.increment(ec)) {
        std::string name;
        const uint64_t ticks = ticks_of(task->path() / "stat", name);
        if (name.rfind("llvmpipe", 0) == 0) raster += ticks;
    }
    return raster;
}

}  // namespace engine::gpu::detail
