#include "trevanta_mcp/tools/ForwardedTools.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/Presets.h"

namespace mcp {
namespace {

enum class Needs {
    nothing,
    project,  // `project`, with the long text that says where to find one
    bareProject,
    op,
    path,
};

struct ForwardRow {
    std::string_view tool;
    std::string_view op;
    Needs needs;
    int timeout = 300;
};

constexpr ForwardRow kForwarded[] = {
    {"trevanta_status", "status", Needs::nothing},
    {"open_project", "open", Needs::path},
    {"undo", "undo", Needs::bareProject},
    {"apply_board", "board", Needs::project, 600},
    {"make_videos_for_app", "make_for_app", Needs::nothing, 3600},
    {"make_video", "make", Needs::project, 1800},
    {"edit_title", "edit_title", Needs::project},
    {"edit_callout", "edit_callout", Needs::project},
    {"edit_camera", "edit_camera", Needs::project},
    {"set_style", "set_style", Needs::project},
    {"edit_timeline", "edit_timeline", Needs::project},
    {"edit_devices", "edit_devices", Needs::project},
    {"edit_audio", "edit_audio", Needs::project},
    {"edit_captions", "edit_captions", Needs::project},
    {"polish_project", "polish", Needs::project},
    {"save_project", "save", Needs::project},
    {"export_project", "export", Needs::project},
    {"record", "record", Needs::op, 180},
    {"gesture", "gesture", Needs::op, 60},
};

const ForwardRow* forwardRow(std::string_view tool) {
    for (const auto& row : kForwarded)
        if (row.tool == tool) return &row;
    return nullptr;
}

constexpr const char* kNotRunningNote =
    "Trevanta isn't running (or Settings › AI & MCP Server has agents off). open_project starts it with a project or "
    "recording; the tools that take project_path work on saved projects without it.";

bool isText(const Value& args, const char* key) {
    auto found = args.find(key);
    return found != args.end() && found->is_string();
}

Value refused(const std::string& text) { return ToolDispatch::toolResult(text, true); }

std::optional<std::string> missing(Needs needs, const Value& args) {
    switch (needs) {
    case Needs::nothing: return std::nullopt;
    case Needs::project:
        if (isText(args, "project")) return std::nullopt;
        return "missing required parameter: project (\"live\" or \"live:<id>\" from trevanta_status)";
    case Needs::bareProject:
        if (isText(args, "project")) return std::nullopt;
        return "missing required parameter: project";
    case Needs::op:
        if (isText(args, "op")) return std::nullopt;
        return "missing required parameter: op";
    case Needs::path:
        if (isText(args, "path")) return std::nullopt;
        return "missing required parameter: path";
    }
    return std::nullopt;
}

Value undoArgs(const Value& args) {
    Value sent{{"project", args["project"]}, {"steps", wholePart(args.value("steps", Value())).value_or(1)}};
    if (auto revision = args.find("expected_revision"); revision != args.end() && revision->is_number())
        sent["expected_revision"] = *revision;
    return sent;
}

Value gestureResult(Value answer) {
    if (auto elements = answer.find("elements"); elements != answer.end() && elements->is_array()) {
        bool allObjects = true;
        for (const auto& element : *elements) allObjects = allObjects && element.is_object();
        if (allObjects)
            for (auto& element : *elements) element = roundedElement(element);
    }
    Value png;
    if (auto found = answer.find("png"); found != answer.end()) {
        png = std::move(*found);
        answer.erase("png");
    }
    Value result = ToolDispatch::toolResult(answer);
    if (png.is_string())
        result["content"].insert(result["content"].begin(),
                                 Value{{"type", "image"}, {"data", std::move(png)}, {"mimeType", "image/png"}});
    return result;
}

}  // namespace

std::optional<int64_t> wholePart(const Value& value) {
    if (!value.is_number()) return std::nullopt;
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::numeric_limits<int64_t>::max();
        return value.get<int64_t>();
    }
    const double x = std::trunc(value.get<double>());
    if (!std::isfinite(x)) return std::nullopt;
    // 2^63 is the first double beyond int64's range, on either side.
    if (x >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (x < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(x);
}

bool isForwarded(std::string_view tool) { return forwardRow(tool) != nullptr; }

bool startsTheApp(std::string_view tool) {
    return tool == "open_project" || tool == "make_videos_for_app" || tool == "record" || tool == "gesture";
}

std::optional<Value> forwardRefusal(std::string_view tool, const Value& args) {
    const ForwardRow* row = forwardRow(tool);
    if (!row) return refused("unknown tool: " + std::string(tool));
    if (auto text = missing(row->needs, args)) return refused(*text);
    if (tool == "open_project") {
        const std::string given = args["path"].get<std::string>();
        std::error_code failed;
        const auto where = std::filesystem::absolute(std::filesystem::path(given), failed);
        if (failed || !std::filesystem::exists(std::filesystem::symlink_status(where, failed)))
            return refused("not found: " + given);
    }
    return std::nullopt;
}

Value forwardedCall(std::string_view tool, const Value& args, AppLink& link, const std::string& agent) {
    if (auto refusal = forwardRefusal(tool, args)) return std::move(*refusal);
    const ForwardRow* row = forwardRow(tool);
    std::string op(row->op);

    if (tool == "trevanta_status") {
        try {
            Value answer = link.call(op, Value::object(), agent, row->timeout);
            if (!answer.is_object()) answer = Value::object();
            answer["running"] = true;
            return ToolDispatch::toolResult(answer);
        } catch (const AppLinkError& error) {
            if (!error.isNotRunning()) throw;
            return ToolDispatch::toolResult(Value{{"running", false}, {"note", kNotRunningNote}});
        }
    }
    if (tool == "open_project") {
        const auto where = std::filesystem::absolute(std::filesystem::path(args["path"].get<std::string>()));
        return ToolDispatch::toolResult(link.call(op, Value{{"path", where.string()}}, agent, row->timeout));
    }
    if (tool == "undo") {
        const bool redo = isText(args, "op") && args["op"].get<std::string>() == "redo";
        return ToolDispatch::toolResult(link.call(redo ? "redo" : "undo", undoArgs(args), agent, row->timeout));
    }
    Value answer = link.call(op, args, agent, row->timeout);
    if (tool == "gesture") return gestureResult(std::move(answer));
    return ToolDispatch::toolResult(answer);
}

}  // namespace mcp
