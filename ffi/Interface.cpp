#include "ffi/Interface.h"

#include "OstrelBindings/InterfaceDefinition.h"

namespace ffi {

uint64_t interface_fingerprint() { return ostrel::detail::interfaceFingerprint(); }

}  // namespace ffi
