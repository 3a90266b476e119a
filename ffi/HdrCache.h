#pragma once
// The process-wide cache of environment maps read from Radiance files, keyed
// by the path exactly as given. A file is read once for the whole process;
// a failure is not kept, so a later call tries again. The lock is held while
// a file is read, and never while a renderer's own lock is held.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ffi {

template <class Map>
class HdrCache {
public:
    using MapPtr = std::shared_ptr<const Map>;
    // A map, or the reader's error text (which starts with the path).
    using Outcome = std::variant<MapPtr, std::string>;
    using Reader = std::function<Outcome(const std::string& path)>;

    explicit HdrCache(Reader reader) : reader_(std::move(reader)) {}

    Outcome get(std::string_view path) {
        std::lock_guard lock(mutex_);
        if (!maps_) maps_.emplace();
        if (auto it = maps_->find(path); it != maps_->end()) return it->second;
        Outcome read = reader_(std::string(path));
        if (auto* map = std::get_if<MapPtr>(&read)) maps_->emplace(std::string(path), *map);
        return read;
    }

private:
    Reader reader_;
    std::mutex mutex_;
    std::optional<std::map<std::string, MapPtr, std::less<>>> maps_;  // made on first use
};

}  // namespace ffi
