#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "OstrelBindings/InterfaceCall.h"
#include "OstrelBindings/InterfaceDefinition.h"
#include "ffi/Interface.h"

namespace ostrel::detail {

void checkInterface(std::source_location where) {
    // Computed once; concurrent first calls wait for the one result.
    static const uint64_t engineSide = ffi::interface_fingerprint();
    constexpr uint64_t callerSide = interfaceFingerprint();
    if (engineSide == callerSide) return;
    std::fprintf(stderr,
                 "%s:%u: Fatal error: the engine interface check failed: the caller side "
                 "expects interface %016" PRIx64 " but the engine side was built from %016" PRIx64
                 "\n",
                 where.file_name(), static_cast<unsigned>(where.line()), callerSide, engineSide);
    std::fflush(stderr);
    std::abort();
}

}  // namespace ostrel::detail
