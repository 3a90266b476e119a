#include "trevanta_mcp/tools/AnalysisTool.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/analysis/PrivacyScan.h"
#include "OstrelKit/analysis/RecordingAnalysis.h"
#include "OstrelKit/analysis/TouchDetection.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/OpenedProject.h"
#include "trevanta_mcp/project/WhatHappens.h"
#include "trevanta_mcp/tools/ToolArgs.h"

namespace mcp {
namespace {

// Shortest still stretch reported as a pause, in seconds.
constexpr double kShortestPause = 0.8;

}  // namespace

Value analyzeRecordingTool(const Value& args, AppLink& link, const std::string& agent) {
    ostrel::Footage footage;
    std::optional<ostrel::TouchSet> touches;
    if (auto path = arg::filled(args, "path")) {
        std::error_code failed;
        if (!std::filesystem::exists(*path, failed))
            return ToolDispatch::toolResult("file not found: " + *path, true);
        footage = ostrel::Footage::single(*path, 0);
    } else if (arg::filled(args, "project") || arg::filled(args, "project_path")) {
        OpenedProject opened = project(args, link, agent);
        footage = std::move(opened.footage);
        if (!opened.file.touches.isEmpty()) touches = std::move(opened.file.touches);
    } else {
        return ToolDispatch::toolResult(
            "name the recording: path (a video), project_path (a saved project) or project (one open in Trevanta)",
            true);
    }
    const auto recording = footage.first();
    if (!recording) return ToolDispatch::toolResult("the project has no recording", true);

    Value answer{{"path", recording->string()}};
    const bool taps = arg::flag(args, "detect_taps", true);
    if (arg::flag(args, "what_happens", true)) {
        const ostrel::RecordingMap map = arg::done(ostrel::RecordingAnalysis::map(footage, touches));
        answer["what_happens"] = whatHappens(map);
        if (taps) answer["taps"] = mapTaps(map.taps);
    } else if (taps) {
        answer["taps"] = touchTaps(arg::done(ostrel::TouchDetection::detect(*recording)).tracks);
    }
    if (arg::flag(args, "find_private_info", true))
        answer["privateRegions"] = privateRegions(arg::done(ostrel::PrivacyScan::scan(*recording)));
    if (arg::flag(args, "find_pauses", false))
        answer["pauses"] = pauses(arg::done(ostrel::IdleDetection::find(footage, kShortestPause, {})));
    return ToolDispatch::toolResult(answer);
}

}  // namespace mcp
