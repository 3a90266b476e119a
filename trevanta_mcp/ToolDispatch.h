#pragma once
// The one way a "tools/call" runs: older names mapped to their new ones, the
// notes guard, then the tool's handler. Every outcome is a tool result; a
// failure is marked `isError`, never thrown.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/AppLink.h"
#include "trevanta_mcp/project/AppStarter.h"
#include "trevanta_mcp/project/Stills.h"
#include "trevanta_mcp/tools/SimulatorTools.h"

namespace mcp {

namespace NotesGuard {
class TextWait;
}

struct DispatchSetup {
    // The live project every call works on when started for the app's notes.
    std::optional<std::string> notesProject;
    // Starts the editor for the tools that need it; none: they never start it.
    AppStarter* starter = nullptr;
    // Awaited before the first call that reads text off the screen; none:
    // text is read at whatever level is allowed.
    NotesGuard::TextWait* textWait = nullptr;
    // The simulators' tools; none: the outside tools themselves.
    const SimulatorPorts* simulators = nullptr;
};

class ToolDispatch {
public:
    // Levels of arrays and objects a call's arguments may nest.
    static constexpr int kMaxArgumentDepth = 100;

    ToolDispatch(AppLink& link, ostrel::Workers& workers, DispatchSetup setup);

    // Runs on the interface thread; the op itself waits on a worker.
    ostrel::Task<Value> callTool(std::string name, Value args, std::string agent, ostrel::CancelToken token);

    const std::optional<std::string>& notesProject() const { return setup_.notesProject; }
    // Told the application's reports of the ops the next calls forward; none: not asked for.
    void setProgress(ProgressSink progress) { progress_ = std::move(progress); }

    // {content: [{type: "text", text}]} with `isError` true only on failure; a
    // value that is not a string is written as pretty JSON with sorted keys.
    static Value toolResult(const Value& value, bool isError = false);

private:
    std::optional<Value> guard(const ostrel::AgentVocabulary::ToolRow* row, Value& args) const;
    ostrel::Task<Value> openFile(Value args, ostrel::CancelToken token);
    // The tool result of `work` run on a worker; what it throws is an error result.
    ostrel::Task<Value> answered(std::function<Value()> work, ostrel::CancelToken token);
    // As answered, for work that makes its own tool result.
    ostrel::Task<Value> resulted(std::function<Value()> work, ostrel::CancelToken token);
    // A tool this process answers itself; none for a tool the editor answers.
    ostrel::Task<std::optional<Value>> local(ostrel::AgentToolId tool, Value args, std::string agent,
                                             ostrel::CancelToken token);

    AppLink& link_;
    ostrel::Workers& workers_;
    DispatchSetup setup_;
    ProgressSink progress_;
    // The renderers of the projects pictured or reviewed lately.
    StillsCache stills_;
    // The outside simulator tools, made when first asked for.
    std::unique_ptr<ostrel::SimulatorTools> simulatorTools_;
    SimulatorPorts simulatorPorts();
};

// Whether `value` nests arrays and objects deeper than `levels`.
bool nestsDeeperThan(const Value& value, int levels);

}  // namespace mcp
