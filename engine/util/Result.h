#pragma once
// The shared result type under the engine's namespace.
#include "base/Result.h"

namespace engine {
using base::fail;
using base::Ok;
using base::Result;
using base::Status;
using base::Unexpected;
}  // namespace engine
