#include "engine/util/KeptFile.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/util/CacheFolder.h"
#include "engine/util/ReadFile.h"

namespace engine::util {

bool keep_file(const std::filesystem::path& file, std::vector<uint8_t> body) {
    put(body, fnv1a(body.data(), body.size()));
    return replace_file(file, body);
}

std::optional<std::vector<uint8_t>> read_kept_file(const std::filesystem::path& file, uint64_t max_bytes) {
    auto read = read_regular_file(file, max_bytes);
    if (!read) return std::nullopt;
    std::vector<uint8_t> in = std::move(*read);
    if (in.size() < sizeof(uint64_t)) return std::nullopt;
    const size_t body = in.size() - sizeof(uint64_t);
    uint64_t sum = 0;
    std::memcpy(&sum, in.data() + body, sizeof sum);
    if (sum != fnv1a(in.data(), body)) return std::nullopt;
    in.resize(body);
    return in;
}

void let_go_of_oldest(const std::filesystem::path& folder,
                      const std::function<bool(const std::filesystem::path&)>& ours, size_t most) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!ours(entry.path())) continue;
        kept.emplace_back(entry.last_write_time(ec), entry.path());
    }
    if (kept.size() <= most) return;
    std::sort(kept.begin(), kept.end());
    for (size_t i = 0; i + most < kept.size(); ++i) std::filesystem::remove(kept[i].second, ec);
}

}  // namespace engine::util
