#pragma once
// Files a run keeps in the cache folder for later runs: written whole with a
// checksum after what they hold, read back only whole, and each kind kept to
// its newest few.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace engine::util {

// Writes `body` and then its checksum over `file` (as `replace_file` does).
bool keep_file(const std::filesystem::path& file, std::vector<uint8_t> body);

// What `file` holds before its checksum, when it is a regular file of at
// most `max_bytes` and the checksum is right; else none.
std::optional<std::vector<uint8_t>> read_kept_file(const std::filesystem::path& file, uint64_t max_bytes);

// Removes the oldest files of `folder` that `ours` takes for its kind beyond
// the newest `most` of them.
void let_go_of_oldest(const std::filesystem::path& folder,
                      const std::function<bool(const std::filesystem::path&)>& ours, size_t most);

// FNV-1a over `n` bytes, on from `h`: the kept files' checksum, and a key for
// what a kept file holds.
inline constexpr uint64_t kFnvStart = 1469598103934665603ull;
inline uint64_t fnv1a(const void* data, size_t n, uint64_t h = kFnvStart) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// A kept file's fields, written and read in order.
template <class T>
void put(std::vector<uint8_t>& out, const T& value) {
    const auto* b = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), b, b + sizeof value);
}

inline bool take(const std::vector<uint8_t>& in, size_t& at, void* into, size_t n) {
    if (in.size() - at < n) return false;
    std::memcpy(into, in.data() + at, n);
    at += n;
    return true;
}

}  // namespace engine::util
