#include "ffi/EnvironmentMaps.h"

#include "engine/envmap/Hdr.h"
#include "ffi/HdrCache.h"

namespace ffi {

namespace {

// The reader's error text already starts with the path, once.
HdrCache<engine::envmap::EnvMap>::Outcome read_hdr(const std::string& path) {
    auto map = engine::envmap::load_hdr(path);
    if (!map) return map.error();
    return std::make_shared<const engine::envmap::EnvMap>(std::move(map).value());
}

}  // namespace

std::variant<std::shared_ptr<const engine::envmap::EnvMap>, std::string> environment_map(
    std::string_view path) {
    static HdrCache<engine::envmap::EnvMap> cache(read_hdr);
    return cache.get(path);
}

}  // namespace ffi
