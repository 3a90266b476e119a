#include "ffi/Interface.h"

#include "OstrelBindings/InterfaceDefinition.h"
#include "engine/util/CacheFolder.h"

namespace ffi {

uint64_t interface_fingerprint() { return ostrel::detail::interfaceFingerprint(); }

std::string engine_build_id() { return engine::util::build_id(); }

std::optional<std::filesystem::path> engine_cache_folder() { return engine::util::cache_folder(); }

}  // namespace ffi
