#pragma once
// How deep a JSON text nests, read off its bytes: a line from outside is
// checked before anything recursive (a copy, a walk) can run out of stack.
#include <string_view>

namespace ostrel::json {

// Whether `text`, read as JSON, nests arrays and objects at most `limit` deep.
bool nestsWithin(std::string_view text, int limit);

}  // namespace ostrel::json
