#pragma once
// The shared number rules under the engine's namespace.
#include "base/Num.h"

namespace engine {
namespace num = base::num;
}  // namespace engine
