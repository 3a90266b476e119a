#pragma once
// The limit of a whole program under test, as a hang guard: it counts from
// the program's last sign of progress (a line it printed, a file it wrote or
// grew under the folders watched, anything the test reports), never from
// its start, so a slow machine never fails a test and a hung program still
// does.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

namespace fakes {

class ProgressGuard {
public:
    using Clock = std::chrono::steady_clock;

    // `quiet`: how long the program may show no progress at all.
    explicit ProgressGuard(double quiet, std::vector<std::filesystem::path> folders = {})
        : quiet_(quiet), folders_(std::move(folders)), last_(Clock::now()), looked_(last_) {
        files_ = filesSignature();
    }

    // A sign the test saw itself (a line, a report).
    void progressed() { last_ = Clock::now(); }
    // A value that changes as the program works (frames drawn, bytes read); checked at each `hung()`.
    void watch(std::function<uint64_t()> value) {
        watched_.push_back({std::move(value), 0});
        watched_.back().seen = watched_.back().value();
    }

    // Whether `quiet` seconds have passed since the last sign; the folders
    // are looked at once a second at most.
    bool hung() {
        const auto now = Clock::now();
        for (Watched& w : watched_)
            if (const uint64_t v = w.value(); v != w.seen) {
                w.seen = v;
                last_ = now;
            }
        if (!folders_.empty() && now - looked_ >= std::chrono::seconds(1)) {
            looked_ = now;
            if (const uint64_t files = filesSignature(); files != files_) {
                files_ = files;
                last_ = now;
            }
        }
        return std::chrono::duration<double>(now - last_).count() >= quiet_;
    }

private:
    struct Watched {
        std::function<uint64_t()> value;
        uint64_t seen;
    };

    // Changes when a file under the folders appears, goes, grows or is written.
    uint64_t filesSignature() const {
        uint64_t sum = 1469598103934665603ull;
        for (const auto& folder : folders_) {
            std::error_code ec;
            for (auto it = std::filesystem::recursive_directory_iterator(
                     folder, std::filesystem::directory_options::skip_permission_denied, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                std::error_code e;
                if (!it->is_regular_file(e)) continue;
                const uint64_t size = uint64_t(it->file_size(e));
                const uint64_t written = uint64_t(it->last_write_time(e).time_since_epoch().count());
                sum = (sum ^ size) * 1099511628211ull;
                sum = (sum ^ written) * 1099511628211ull;
            }
        }
        return sum;
    }

    double quiet_;
    std::vector<std::filesystem::path> folders_;
    Clock::time_point last_;
    Clock::time_point looked_;
    uint64_t files_ = 0;
    std::vector<Watched> watched_;
};

}  // namespace fakes
