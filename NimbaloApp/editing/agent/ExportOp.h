#pragma once
// The agent's export: a pure reader that checks the path, the shape and the
// settings a request gives (or refuses), the change of the window's export
// options they make, and the export through the window's own export state.
// Exporting is no edit: it makes no undo step.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

struct Features;

namespace ExportOp {

struct Plan {
    std::filesystem::path to;
    bool movie = true;  // an .mp4, .m4v or .mov file
    bool mov = false;
    bool png = false;
    std::optional<ostrel::OutputAspect> aspect;
    std::optional<ostrel::OutputPreset> quality;
    std::optional<int64_t> fps;
    std::optional<double> stillTime;  // output seconds, the intro's lead-in added
    std::optional<int64_t> gifWidth;
};

// Reads the request against the window as it stands.
Plan read(const Features& window, const ostrel::json::Value& args);

// The window's options changed as the plan says, in its order.
void adjust(const Plan& plan, ostrel::ExportOptions& options);

// Exports and answers the file's path, size and timing.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

}  // namespace ExportOp
}  // namespace nimbalo
