#pragma once
// The framework uses the engine's result type under its own namespace.
#include "engine/util/Result.h"

namespace ostrel {
using engine::fail;
using engine::Ok;
using engine::Result;
using engine::Status;
using engine::Unexpected;
}  // namespace ostrel
