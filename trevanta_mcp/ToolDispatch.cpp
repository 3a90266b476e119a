#include "trevanta_mcp/ToolDispatch.h"

#include <exception>
#include <utility>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/recording/SimulatorRecording.h"
#include "trevanta_mcp/project/ControlSearch.h"
#include "trevanta_mcp/project/Describe.h"
#include "trevanta_mcp/project/Guide.h"
#include "trevanta_mcp/project/NotesGuard.h"
#include "trevanta_mcp/project/Presets.h"
#include "trevanta_mcp/tools/AnalysisTool.h"
#include "trevanta_mcp/tools/CaptionTool.h"
#include "trevanta_mcp/tools/CreateTool.h"
#include "trevanta_mcp/tools/ForwardedTools.h"
#include "trevanta_mcp/tools/LocalTools.h"
#include "trevanta_mcp/tools/PictureTools.h"
#include "trevanta_mcp/tools/RenderDemoTool.h"
#include "trevanta_mcp/tools/ReviewTool.h"
#include "trevanta_mcp/tools/ToolArgs.h"

namespace mcp {
namespace {

using ostrel::AgentToolId;
using ostrel::AgentVocabulary::ToolRow;

Value errorResult(const std::string& text) { return ToolDispatch::toolResult(text, true); }

bool nests(const Value& value, int levels) {
    if (!value.is_array() && !value.is_object()) return false;
    if (levels <= 0) return true;
    for (const auto& element : value)
        if (nests(element, levels - 1)) return true;
    return false;
}

}  // namespace

bool nestsDeeperThan(const Value& value, int levels) { return nests(value, levels); }

ToolDispatch::ToolDispatch(AppLink& link, ostrel::Workers& workers, DispatchSetup setup)
    : link_(link), workers_(workers), setup_(std::move(setup)) {}

Value ToolDispatch::toolResult(const Value& value, bool isError) {
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else {
        // Text that is not UTF-8 is written with replacement characters.
        text = value.dump(2, ' ', false, Value::error_handler_t::replace);
    }
    Value result{{"content", Value::array({Value{{"type", "text"}, {"text", std::move(text)}}})}};
    if (isError) result["isError"] = true;
    return result;
}

std::optional<Value> ToolDispatch::guard(const ToolRow* row, Value& args) const {
    if (auto found = NotesGuard::notesPath(args))
        return errorResult("Files can't be used from Trevanta's Notes (“" +
                           ostrel::TextUnits::characterPrefix(*found, 60) +
                           "”): add pictures, music or logos with the app's own buttons.");
    if (auto brand = args.find("save_brand"); brand != args.end() && brand->is_boolean() && brand->get<bool>())
        return errorResult(
            "The brand kit is changed in Settings, not from Trevanta's Notes; brand_* without save_brand changes this "
            "video only.");
    if (row && row->use.takesProject)
        args["project"] = *setup_.notesProject;
    return std::nullopt;
}

ostrel::Task<Value> ToolDispatch::callTool(std::string name, Value args, std::string agent, ostrel::CancelToken token) {
    // An older name is answered as the tool's own.
    const ToolRow* row = ostrel::AgentVocabulary::named(name);
    if (row) name = std::string(row->name);
    if (!args.is_object()) args = Value::object();
    if (setup_.notesProject && !(row && row->use.notes))
        co_return errorResult(name + " isn't available from Trevanta's Notes: it's done with the app's own buttons.");
    if (nestsDeeperThan(args, kMaxArgumentDepth))
        co_return errorResult("error: the arguments nest deeper than " + std::to_string(kMaxArgumentDepth) +
                              " levels of arrays and objects; send them flatter.");
    if (const auto key = arg::controlText(args))
        co_return errorResult("error: “" + *key +
                              "” holds a control character (such as U+0000), which no name or path may hold. Send the "
                              "text without it.");
    if (setup_.notesProject)
        if (auto refusal = guard(row, args)) co_return *refusal;

    if (!row) co_return errorResult("unknown tool: " + name);
    switch (row->use.route) {
    case ostrel::ToolRoute::forwarded: {
        if (auto refusal = forwardRefusal(*row, args)) co_return std::move(*refusal);
        if (setup_.starter && row->use.startsEditor) {
            std::optional<std::string> failure;
            try {
                co_await setup_.starter->ensureKestruneRunning(agent, token);
            } catch (const ostrel::Cancelled&) {
                throw;
            } catch (const std::exception& error) {
                failure = error.what();
            }
            if (failure) co_return errorResult("error: " + *failure);
        }
        // A board framed on named controls finds them in the recording first.
        const bool board = row->id == AgentToolId::applyBoard && searchesControls(args.value("shots", Value()));
        if (board && setup_.textWait) co_await setup_.textWait->readyToReadText(token);
        AppLink* link = &link_;
        // A cancel shuts the op's connection: the editor stops the work, and this call ends at once.
        auto stop = std::make_shared<ostrel::AgentLink::CallStop>();
        std::function<Value()> work = [link, row, args, agent, board, progress = progress_, stop] {
            const ProgressScope reporting(&progress, stop);
            return forwardedCall(*row, board ? searchedBoard(args, *link, agent) : args, *link, agent);
        };
        const uint64_t stopping = token.onCancel([stop] { stop->stop(); });
        Value answer = co_await resulted(std::move(work), token);
        token.forget(stopping);
        co_return answer;
    }
    case ostrel::ToolRoute::local:
        if (auto answer = co_await local(row->id, std::move(args), std::move(agent), token))
            co_return std::move(*answer);
        break;
    }
    co_return errorResult("error: " + name + " isn't built into this server yet.");
}

ostrel::Task<std::optional<Value>> ToolDispatch::local(AgentToolId tool, Value args, std::string agent,
                                                       ostrel::CancelToken token) {
    // A live project waits on the editor, so the opening runs on a worker.
    AppLink* link = &link_;
    switch (tool) {
    case AgentToolId::trevantaGuide: {
        const auto section = args.find("section");
        co_return toolResult(kestruneGuide(
            section != args.end() && section->is_string() ? std::optional(section->get<std::string>()) : std::nullopt));
    }
    case AgentToolId::listPresets: co_return toolResult(listPresets());
    case AgentToolId::simulatorApp: co_return co_await simulatorAppTool(std::move(args), simulatorPorts(), token);
    case AgentToolId::listSimulators: co_return co_await listSimulatorsTool(simulatorPorts(), token);
    case AgentToolId::renderDemo: {
        // Its frames are its progress; a cancel stops the export, which takes its partial file with it.
        auto exporter = std::make_shared<ostrel::Exporter>();
        std::function<Value()> work = [args, exporter, progress = progress_] {
            return renderDemoTool(args, *exporter, progress);
        };
        const uint64_t stopping = token.onCancel([exporter] { exporter->cancel(); });
        Value answer = co_await resulted(std::move(work), token);
        token.forget(stopping);
        co_return answer;
    }
    case AgentToolId::inspectMedia:
    case AgentToolId::generateCaptions:
    case AgentToolId::createProject: {
        // Named before the await: GCC 12 may destroy temporaries of a co_await expression twice.
        std::function<Value()> work = [tool, args] {
            if (tool == AgentToolId::createProject) return createProjectTool(args);
            return tool == AgentToolId::inspectMedia ? inspectMediaTool(args) : generateCaptionsTool(args);
        };
        co_return co_await resulted(std::move(work), token);
    }
    case AgentToolId::analyzeRecording: {
        if (setup_.textWait) co_await setup_.textWait->readyToReadText(token);
        std::function<Value()> work = [link, args, agent] { return analyzeRecordingTool(args, *link, agent); };
        co_return co_await resulted(std::move(work), token);
    }
    case AgentToolId::openInTrevanta: co_return co_await openFile(std::move(args), token);
    case AgentToolId::reviewProject:
        co_return co_await reviewProjectTool(std::move(args), link_, std::move(agent), stills_, workers_, token);
    case AgentToolId::renderFrame:
        co_return co_await renderFrameTool(std::move(args), link_, std::move(agent), stills_, workers_, token);
    case AgentToolId::renderContactSheet:
        co_return co_await renderContactSheetTool(std::move(args), link_, std::move(agent), stills_, workers_, token);
    case AgentToolId::describeProject: {
        std::function<Value()> work = [link, args, agent] { return describeProject(project(args, *link, agent)); };
        co_return co_await answered(std::move(work), token);
    }
    // The editor answers these.
    case AgentToolId::trevantaStatus:
    case AgentToolId::openProject:
    case AgentToolId::undo:
    case AgentToolId::editTitle:
    case AgentToolId::editCallout:
    case AgentToolId::editCamera:
    case AgentToolId::setStyle:
    case AgentToolId::editTimeline:
    case AgentToolId::editDevices:
    case AgentToolId::editAudio:
    case AgentToolId::editCaptions:
    case AgentToolId::applyBoard:
    case AgentToolId::makeVideo:
    case AgentToolId::polishProject:
    case AgentToolId::exportProject:
    case AgentToolId::saveProject:
    case AgentToolId::makeVideosForApp:
    case AgentToolId::record:
    case AgentToolId::gesture: break;
    }
    co_return std::nullopt;
}

SimulatorPorts ToolDispatch::simulatorPorts() {
    if (setup_.simulators) return *setup_.simulators;
    ostrel::Scheduler& scheduler = ostrel::QtScheduler::shared();
    if (!simulatorTools_) simulatorTools_ = std::make_unique<ostrel::ToolSimulatorTools>(scheduler);
    SimulatorPorts ports;
    ports.tools = simulatorTools_.get();
    ports.booted = [&scheduler](ostrel::CancelToken token) {
        return ostrel::SimulatorRecording::booted(scheduler, std::move(token));
    };
    ports.scheduler = &scheduler;
    return ports;
}

ostrel::Task<Value> ToolDispatch::openFile(Value args, ostrel::CancelToken token) {
    const auto path = args.find("path");
    if (path == args.end() || !path->is_string()) co_return errorResult("missing required parameter: path");
    if (!setup_.starter)
        co_return errorResult("error: this server was started without a way to start programs, so it can't open files.");
    std::optional<std::string> failure;
    try {
        co_return toolResult(co_await openInTrevanta(setup_.starter->launcher(), setup_.starter->self(),
                                                     path->get<std::string>(), token));
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    co_return errorResult("error: " + *failure);
}

ostrel::Task<Value> ToolDispatch::answered(std::function<Value()> work, ostrel::CancelToken token) {
    std::function<Value()> wrapped = [work = std::move(work)] { return toolResult(work()); };
    co_return co_await resulted(std::move(wrapped), token);
}

ostrel::Task<Value> ToolDispatch::resulted(std::function<Value()> work, ostrel::CancelToken token) {
    try {
        co_return co_await ostrel::onWorker(workers_, token, work);
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        co_return errorResult(std::string("error: ") + error.what());
    }
}

}  // namespace mcp
