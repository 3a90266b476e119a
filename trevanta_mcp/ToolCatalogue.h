#pragma once
// The 33 tools the server offers, in the order "tools/list" gives them. The
// catalogue advertises: calls are never checked against it.
#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace mcp {

using Value = nlohmann::json;

namespace ToolCatalogue {

// The tools in catalogue order, each {description, inputSchema, name}; built
// once, never changed.
const Value& definitions();

// The tool names in catalogue order.
const std::vector<std::string_view>& names();

}  // namespace ToolCatalogue
}  // namespace mcp
