#include "trevanta_mcp/tools/ForwardedTools.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/agentlink/SubOps.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/Presets.h"
#include "trevanta_mcp/tools/ToolArgs.h"

namespace mcp {
namespace {

using ostrel::AgentToolId;
using ostrel::ToolNeeds;
using ostrel::AgentVocabulary::ToolRow;

constexpr const char* kNotRunningNote =
    "Trevanta isn't running (or Settings › AI & MCP Server has agents off). open_project starts it with a project or "
    "recording; the tools that take project_path work on saved projects without it.";

bool isText(const Value& args, const char* key) {
    auto found = args.find(key);
    return found != args.end() && found->is_string();
}

Value refused(const std::string& text) { return ToolDispatch::toolResult(text, true); }

std::optional<std::string> missing(ToolNeeds needs, const Value& args) {
    switch (needs) {
    case ToolNeeds::nothing: return std::nullopt;
    case ToolNeeds::project:
        if (isText(args, "project")) return std::nullopt;
        return "missing required parameter: project (\"live\" or \"live:<id>\" from trevanta_status)";
    case ToolNeeds::bareProject:
        if (isText(args, "project")) return std::nullopt;
        return "missing required parameter: project";
    case ToolNeeds::op:
        if (isText(args, "op")) return std::nullopt;
        return "missing required parameter: op";
    case ToolNeeds::path:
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

// The editor's status, or that it isn't running.
Value statusResult(AppLink& link, const std::string& op, const std::string& agent, int timeout) {
    try {
        Value answer = link.call(op, Value::object(), agent, timeout);
        if (!answer.is_object()) answer = Value::object();
        answer["running"] = true;
        return ToolDispatch::toolResult(answer);
    } catch (const AppLinkError& error) {
        if (!error.isNotRunning()) throw;
        return ToolDispatch::toolResult(Value{{"running", false}, {"note", kNotRunningNote}});
    }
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

std::optional<Value> forwardRefusal(const ToolRow& row, const Value& args) {
    if (row.use.route != ostrel::ToolRoute::forwarded) return refused("unknown tool: " + std::string(row.name));
    if (auto text = missing(row.use.needs, args)) return refused(*text);
    if (row.id == AgentToolId::openProject) {
        const std::string given = args["path"].get<std::string>();
        std::error_code failed;
        const auto where = std::filesystem::absolute(std::filesystem::path(given), failed);
        if (failed || !std::filesystem::exists(std::filesystem::symlink_status(where, failed)))
            return refused("not found: " + given);
    }
    return std::nullopt;
}

Value forwardedCall(const ToolRow& row, const Value& args, AppLink& link, const std::string& agent) {
    const std::string op(ostrel::AgentVocabulary::opName(row.use.ops.front()));
    const int timeout = row.use.timeout;

    switch (row.id) {
    case AgentToolId::trevantaStatus: return statusResult(link, op, agent, timeout);
    case AgentToolId::openProject: {
        const auto where = std::filesystem::absolute(std::filesystem::path(args["path"].get<std::string>()));
        return ToolDispatch::toolResult(link.call(op, Value{{"path", where.string()}}, agent, timeout));
    }
    case AgentToolId::undo: {
        // The same tool takes its steps back or makes them again: its second op.
        using Op = ostrel::SubOp::Undo;
        const bool redo = ostrel::SubOps::read<Op>(arg::text(args, "op")) == Op::redo;
        const std::string sent(redo ? ostrel::AgentVocabulary::opName(row.use.ops.back()) : op);
        return ToolDispatch::toolResult(link.call(sent, undoArgs(args), agent, timeout));
    }
    case AgentToolId::gesture: return gestureResult(link.call(op, args, agent, timeout));
    default: return ToolDispatch::toolResult(link.call(op, args, agent, timeout));
    }
}

}  // namespace mcp
