#pragma once
// The changes a style request queues while its arguments are read: each a
// step name and an edit over the window's features. The values an edit
// writes are worked out and checked before it is queued, so running the
// queue cannot refuse.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/platform/Json.h"

namespace nimbalo {

struct Features;

struct StyleChange {
    std::string name;
    std::function<void(Features&)> apply;
};

using StyleChanges = std::vector<StyleChange>;

namespace StyleKeys {

// `value` kept from `low` to `high` (at or below the low end gives the low
// end), in single precision.
float clamped(double value, double low, double high);
// Edits the window's look as one write.
void editStyle(Features& f, const std::function<void(ostrel::Style&)>& edit);
Refusal badRequest(std::string message);
// The tool whose rows the style keys are read against.
inline constexpr ostrel::AgentToolId kStyleTool = ostrel::AgentToolId::setStyle;

}  // namespace StyleKeys

}  // namespace nimbalo
