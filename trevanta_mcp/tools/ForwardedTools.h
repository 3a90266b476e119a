#pragma once
// The tools that act through the running editor: each checks the arguments
// it needs, then sends one op with its time-out and hands back the answer.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "trevanta_mcp/AppLink.h"

namespace mcp {

// The refusal of a forwarded tool's arguments, before anything else happens.
std::optional<Value> forwardRefusal(const ostrel::AgentVocabulary::ToolRow& tool, const Value& args);

// The tool result of a forwarded tool whose arguments `forwardRefusal`
// passed: the editor's answer (reshaped for the status and the gesture
// tools). Blocks until the editor answers: run it on a worker. Throws what
// the link throws.
Value forwardedCall(const ostrel::AgentVocabulary::ToolRow& tool, const Value& args, AppLink& link,
                    const std::string& agent);

// The whole-number part of a finite number, held within int64's range; none
// for anything else.
std::optional<int64_t> wholePart(const Value& value);

}  // namespace mcp
