#include "NimbaloApp/agent/AgentBridge.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <stdexcept>

#include "NimbaloApp/agent/AgentDescribe.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/MakeOp.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/agentlink/SubOps.h"
#include "OstrelKit/platform/JsonDepth.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/platform/Utf8.h"
#include "OstrelKit/records/LocationJson.h"

namespace nimbalo {

namespace json = ostrel::json;

namespace {

constexpr const char* kUnencodable = R"({"ok":false,"code":"FAILED","error":"unencodable"})";

json::Value failure(const std::string& code, const std::string& error) {
    return {{"ok", false}, {"code", code}, {"error", error}};
}

// The agent's name as undo steps show it.
std::string agentName(const json::Value& request) {
    const auto it = request.find("agent");
    if (it == request.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return "Agent";
    return ostrel::TextUnits::characterPrefix(it->get_ref<const std::string&>(), 40);
}

}  // namespace

AgentBridge::AgentBridge(AgentBridgePorts ports) : ports_(std::move(ports)), context_(std::make_unique<QObject>()) {
    socket_ = ports_.socket.empty() ? ostrel::AgentLink::socketURL(ostrel::AgentLink::mainBundleID) : ports_.socket;
    routes_.resize(ostrel::kAgentOpValues);
    const auto taken = [this](ostrel::AgentOp op) -> Route& {
        Route& route = routes_[size_t(op)];
        if (route.own || route.window)
            throw std::logic_error("The agent op " + std::string(ostrel::AgentVocabulary::opName(op)) +
                                   " has two handlers.");
        return route;
    };
    for (const OwnOp& row : ownOps()) taken(row.op).own = &row;
    for (const AgentCommand& row : ports_.commands ? *ports_.commands : agentCommands()) taken(row.op).window = &row;
}

AgentBridge::~AgentBridge() {
    // The server first: once its workers are joined, nothing hands a request over.
    stop();
    tasks_.cancel();
}

ostrel::Scheduler& AgentBridge::scheduler() const {
    return ports_.scheduler ? *ports_.scheduler : ostrel::QtScheduler::shared();
}

double AgentBridge::now() const { return ports_.now ? ports_.now() : double(std::time(nullptr)); }

void AgentBridge::update() {
    const bool wanted = (!ports_.enabled || ports_.enabled()) && !ports_.sandboxed && !ports_.harness;
    if (!wanted) {
        stop();
        return;
    }
    if (server_) return;
    QObject* context = context_.get();
    ostrel::AgentLink::Server::ReportingHandler handle = [this, context](std::string line,
                                                                          ostrel::AgentLink::Server::Reply reply,
                                                                          ostrel::AgentLink::Server::Progress progress) {
        QMetaObject::invokeMethod(
            context,
            [this, line = std::move(line), reply = std::move(reply), progress = std::move(progress)]() mutable {
                tasks_.keep(serve(std::move(line), std::move(reply), std::move(progress)));
            },
            Qt::QueuedConnection);
    };
    auto server = std::make_unique<ostrel::AgentLink::Server>(socket_, handle, ports_.limits);
    try {
        server->start();
    } catch (const std::exception& e) {
        if (ports_.logError) ports_.logError(std::string("agents can't reach this copy: ") + e.what());
        return;
    }
    server_ = std::move(server);
    if (ports_.log) ports_.log("agents can reach this copy at " + socket_.string());
}

void AgentBridge::stop() {
    if (!server_) return;
    server_->stop();
    server_.reset();
}

ostrel::Task<> AgentBridge::serve(std::string line, ostrel::AgentLink::Server::Reply reply,
                                  ostrel::AgentLink::Server::Progress progress) {
    std::string bytes = co_await answer(std::move(line), std::move(progress));
    reply(std::move(bytes));
}

ostrel::Task<> AgentBridge::reportProgress(std::string op, std::optional<ostrel::AgentOp> known, json::Value args,
                                           std::function<bool(std::string)> progress, std::shared_ptr<bool> done) {
    // The window the op works on, when it names one (an open makes its own).
    const AppModel* model = nullptr;
    if (known != ostrel::AgentOp::open) try {
            model = AgentWindows::choose(ports_.windows(), args, false).model;
        } catch (const std::exception&) {
            model = nullptr;  // the op refuses the same way
        }
    double told = -1;
    std::string said;
    double saidAt = scheduler().now();
    while (!*done) {
        co_await ostrel::sleep(scheduler(), tasks_.token(), kProgressEvery);
        if (*done) break;
        std::optional<double> percent;
        std::string message = "Working on " + op + ".";
        if (const auto now = model ? stillOpen(model) : std::nullopt; now && now->features) {
            const ExportState state = now->features->exports.exportState();
            if (const auto* running = std::get_if<ExportState::Running>(&state.value)) {
                // Hundredths, so each frame of a long export is news of its own.
                percent = std::clamp(std::floor(running->progress * 10000) / 100, 0.0, 100.0);
                message = "Exporting: " + std::to_string(int64_t(*percent)) + " %";
            } else if (const auto phase = MakeOp::phase(*now->model)) {
                message = *phase;
            } else if (const auto& activity = now->model->activity()) {
                message = activity->title;
            }
        }
        // News goes out at once; work with none to tell still says so, well
        // inside the link's limit, for as long as it goes on.
        const bool news = (percent && *percent > told) || message != said;
        if (!news && scheduler().now() - saidAt < kStillWorkingEvery) continue;
        json::Value note{{"message", message}};
        if (percent) {
            note["percent"] = *percent;
            told = *percent;
        }
        said = message;
        saidAt = scheduler().now();
        if (progress(json::Value{{"progress", std::move(note)}}.dump())) continue;
        // Nobody waits for the answer (the agent cancelled): the export the
        // op runs for it stops, and its half-written file goes with it.
        const bool exporting = known == ostrel::AgentOp::exportVideo || known == ostrel::AgentOp::make;
        if (const auto now = model ? stillOpen(model) : std::nullopt; exporting && now && now->features)
            if (const auto& exporter = now->features->exports.exporter()) exporter->cancel();
        break;
    }
}

json::Value AgentBridge::safe(json::Value value) {
    if (value.is_object() || value.is_array()) {
        for (auto& item : value) item = safe(std::move(item));
        return value;
    }
    if (value.is_number_float() && !std::isfinite(value.get<double>())) return nullptr;
    if (value.is_string() && !ostrel::utf8::valid(value.get_ref<const std::string&>())) {
        // A file name of bytes that are not UTF-8, escaped: a path as its file URL, which `open` reads back.
        const std::string& text = value.get_ref<const std::string&>();
        return text.front() == '/' ? ostrel::fileUrlText(text) : ostrel::utf8::escaped(text);
    }
    return value;
}

ostrel::Task<std::string> AgentBridge::answer(std::string request, std::function<bool(std::string)> progress) {
    json::Value reply;
    auto done = std::make_shared<bool>(false);
    try {
        // Before anything walks the value: a deep one would run the stack out.
        if (!ostrel::json::nestsWithin(request, kMaxArgumentDepth + 1))
            throw Refusal("BAD_REQUEST", "The arguments nest deeper than " + std::to_string(kMaxArgumentDepth) +
                                             " levels of arrays and objects; send them flatter.");
        json::Value parsed = json::Value::parse(request);
        if (!parsed.is_object() && !parsed.is_array()) throw std::runtime_error("The request line isn't JSON.");
        const auto op = parsed.is_object() ? parsed.find("op") : parsed.end();
        if (op == parsed.end() || !op->is_string()) throw Refusal("BAD_REQUEST", "not a request");
        // Named before the await: GCC 12 may destroy temporaries of a co_await expression twice.
        const auto given = parsed.find("args");
        json::Value args = given != parsed.end() && given->is_object() ? *given : json::Value::object();
        AgentArgs::plainTexts(args);
        AgentArgs::timesWithin(args);
        std::string name = op->get<std::string>();
        std::string agent = agentName(parsed);
        const std::optional<ostrel::AgentOp> known = ostrel::AgentVocabulary::opNamed(name);
        if (progress) tasks_.keep(reportProgress(name, known, args, progress, done));
        json::Value result = co_await route(known, std::move(name), std::move(args), std::move(agent));
        reply = {{"ok", true}, {"result", std::move(result)}};
    } catch (const Refusal& refusal) {
        reply = failure(refusal.code(), refusal.message());
    } catch (const AgentStepError& error) {
        reply = failure(error.code(), error.text());
    } catch (const OutOfRangeChange& error) {
        reply = failure("BAD_REQUEST", error.what());
    } catch (const ostrel::ExportError& error) {
        reply = failure("FAILED", AppModel::friendly(Failure{error}));
    } catch (const std::exception& error) {
        reply = failure("FAILED", error.what());
    } catch (...) {
        // Whatever else an op raises is answered with the best reason known.
        reply = failure("FAILED", AppModel::friendly(std::current_exception()));
    }
    *done = true;
    try {
        co_return safe(std::move(reply)).dump();
    } catch (const json::Value::exception&) {
        co_return kUnencodable;
    }
}

std::optional<AgentWindow> AgentBridge::stillOpen(const AppModel* model) const {
    for (const AgentWindow& w : ports_.windows())
        if (w.model == model) return w;
    return std::nullopt;
}

json::Value AgentBridge::described(const AgentWindow& window) const {
    return AgentDescribe::describe(window, ports_.front ? ports_.front() : nullptr);
}

const std::vector<AgentBridge::OwnOp>& AgentBridge::ownOps() {
    using ostrel::AgentOp;
    using ostrel::AgentToolId;
    using ostrel::toolOp;
    using Answer = ostrel::Task<json::Value>;
    static const std::vector<OwnOp> rows{
        {AgentOp::status, [](AgentBridge& b, json::Value, std::string) -> Answer { co_return b.status(); }},
        {AgentOp::open, [](AgentBridge& b, json::Value args, std::string) { return b.open(std::move(args)); }},
        {AgentOp::project, [](AgentBridge& b, json::Value args, std::string) -> Answer { co_return b.project(args); }},
        {AgentOp::review, [](AgentBridge& b, json::Value args, std::string) { return b.review(std::move(args)); }},
        {toolOp(AgentToolId::record),
         [](AgentBridge& b, json::Value args, std::string) { return b.record(std::move(args)); }},
        {toolOp(AgentToolId::gesture),
         [](AgentBridge& b, json::Value args, std::string) { return b.gesture(std::move(args)); }},
        {AgentOp::makeForApp, [](AgentBridge& b, json::Value args,
                                 std::string agent) { return b.makeForApp(std::move(args), std::move(agent), {}); }},
        {toolOp(AgentToolId::undo),
         [](AgentBridge& b, json::Value args, std::string) { return b.steps(std::move(args), true); }},
        {AgentOp::redo, [](AgentBridge& b, json::Value args, std::string) { return b.steps(std::move(args), false); }},
    };
    return rows;
}

std::vector<std::string> AgentBridge::answeredOps(const AgentCommands& commands) {
    std::vector<std::string> names;
    for (const OwnOp& row : ownOps()) names.emplace_back(ostrel::AgentVocabulary::opName(row.op));
    for (const AgentCommand& row : commands) names.emplace_back(ostrel::AgentVocabulary::opName(row.op));
    return names;
}

ostrel::Task<json::Value> AgentBridge::perform(std::string op, json::Value args, std::string agent) {
    const std::optional<ostrel::AgentOp> known = ostrel::AgentVocabulary::opNamed(op);
    co_return co_await route(known, std::move(op), std::move(args), std::move(agent));
}

ostrel::Task<json::Value> AgentBridge::route(std::optional<ostrel::AgentOp> known, std::string op, json::Value args,
                                             std::string agent) {
    const Route found = known ? routes_[size_t(*known)] : Route{};
    if (found.own) co_return co_await found.own->answer(*this, std::move(args), std::move(agent));
    if (found.window) co_return co_await edit(*found.window, std::move(args), std::move(agent));
    throw Refusal("UNKNOWN_OP", "Trevanta doesn't know “" + op +
                                    "”. Update Trevanta, or the agent server, so both are the same version.");
}

ostrel::Task<> AgentBridge::takeTurn(const AppModel* model) {
    if (turns_.try_emplace(model).second) co_return;  // nobody's turn: this one's
    auto start = [this, model](std::function<void()> answer) { turns_[model].waiting.push_back(std::move(answer)); };
    co_await ostrel::answered(tasks_.token(), start);
}

void AgentBridge::passTurn(const AppModel* model) {
    const auto it = turns_.find(model);
    if (it == turns_.end()) return;
    if (it->second.waiting.empty()) {
        turns_.erase(it);
        return;
    }
    // The next request goes on on a later turn, not inside the one ending.
    std::function<void()> next = std::move(it->second.waiting.front());
    it->second.waiting.pop_front();
    scheduler().after(0, std::move(next));
}

ostrel::Task<json::Value> AgentBridge::edit(const AgentCommand& row, json::Value args, std::string agent) {
    const ostrel::SubOpSet* subOps = ostrel::SubOps::ofOp(row.op);
    const std::optional<std::string> named = AgentArgs::text(args, "op");
    const bool listing = subOps && ostrel::SubOps::namesList(*subOps, named ? &*named : nullptr);
    // A change (and a save of one) waits for the window's turn; its revision
    // is checked then, against the state the request before it left. An
    // export only reads, and may take long: it waits for nobody.
    const bool saving = bool(row.withDocument);
    const bool turn = (row.change || saving) && !listing;
    const AppModel* asked = turn ? AgentWindows::choose(ports_.windows(), args, false).model : nullptr;
    std::optional<TurnPass> pass;
    if (turn) {
        co_await takeTurn(asked);
        pass.emplace(this, asked);
    }
    std::vector<std::pair<const AppModel*, int64_t>> before;
    for (const AgentWindow& w : ports_.windows()) before.emplace_back(w.model, w.model->revision());
    const AgentWindow window = AgentWindows::choose(ports_.windows(), args, row.change);
    if (!window.features) throw std::runtime_error("This window can't be edited by agents.");
    // A list read while the project lands would answer the state before it.
    AgentWindows::refuseUnsettled(window, !listing && row.change && !row.duringFirstPass);
    json::Value keys;
    if (row.withDocument) {
        const AgentCommand::DocumentHandler handler = row.withDocument;
        const SavePort* document = window.saving ? &*window.saving : nullptr;
        keys = co_await handler(*window.features, args, document);
    } else {
        const AgentCommand::Handler handler = row.handler;
        keys = co_await handler(*window.features, args, agent);
    }
    // The window may have closed meanwhile: then its keys alone.
    json::Value result = json::Value::object();
    if (const auto now = stillOpen(window.model)) result = described(*now);
    if (keys.is_object())
        for (auto it = keys.begin(); it != keys.end(); ++it) result[it.key()] = it.value();
    if (saving || listing) co_return result;
    bool changed = false;
    for (const auto& [model, revision] : before)
        if (const auto now = stillOpen(model)) changed = changed || now->model->revision() != revision;
    result["changed"] = changed;
    co_return result;
}

}  // namespace nimbalo
