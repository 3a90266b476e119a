#include "ffi/EnvironmentMaps.h"

#include "ffi/HdrCache.h"
#include "ffi/pending/EnvMapSource.h"

namespace ffi {

std::variant<std::shared_ptr<const engine::envmap::EnvMap>, std::string> environment_map(
    std::string_view path) {
    static HdrCache<engine::envmap::EnvMap> cache(pending::read_hdr);
    return cache.get(path);
}

}  // namespace ffi
