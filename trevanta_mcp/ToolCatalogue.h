#pragma once
// The tools the server offers as "tools/list" gives them: the agent
// vocabulary's rows as JSON schemas. The catalogue advertises: calls are
// never checked against it.
#include <nlohmann/json.hpp>

namespace mcp {

using Value = nlohmann::json;

namespace ToolCatalogue {

// The tools in catalogue order, each {description, inputSchema, name}; built
// once, never changed.
const Value& definitions();

}  // namespace ToolCatalogue
}  // namespace mcp
