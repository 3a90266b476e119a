#pragma once
// The shared result type under the framework's namespace.
#include "base/Result.h"

namespace ostrel {
using base::fail;
using base::Ok;
using base::Result;
using base::Status;
using base::Unexpected;
}  // namespace ostrel
