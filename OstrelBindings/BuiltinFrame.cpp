#include "OstrelBindings/BuiltinFrame.h"

#include "OstrelBindings/InterfaceCall.h"
#include "ffi/BuiltinFrames.h"

namespace ostrel {

std::vector<BuiltinFrame> builtinFrames() {
    return detail::callEngine([] { return ffi::builtin_frames(); });
}

}  // namespace ostrel
