#include "OstrelBindings/EngineBuild.h"

#include "OstrelBindings/InterfaceCall.h"
#include "ffi/Interface.h"

namespace ostrel {

std::string engineBuildId() {
    static const std::string id = detail::callEngine([] { return ffi::engine_build_id(); });
    return id;
}

std::optional<std::filesystem::path> engineCacheFolder() {
    return detail::callEngine([] { return ffi::engine_cache_folder(); });
}

}  // namespace ostrel
