#include "trevanta_mcp/tools/SimulatorTools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <utility>
#include <variant>

#include "OstrelKit/agentlink/SubOps.h"
#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/tools/ToolArgs.h"

namespace mcp {

namespace fs = std::filesystem;
using ostrel::SimulatorDevice;

namespace SimulatorTool {

uint64_t fnv1a(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= uint64_t(static_cast<unsigned char>(c));
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string buildName(const fs::path& project) {
    const std::string stem = ostrel::SafeFs::cleanName(project.stem().string(), "Project");
    return stem + "-" + std::to_string(fnv1a(project.string()) % 1000000);
}

namespace {

std::string_view locationPiece(std::string_view piece) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    return piece;
}

std::optional<double> locationNumber(std::string_view piece) {
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<ostrel::SimulatorTools::Location> location(std::string_view text) {
    std::vector<double> numbers;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (piece.empty()) continue;
        if (const auto n = locationNumber(locationPiece(piece))) numbers.push_back(*n);
    }
    if (numbers.size() != 2 || std::fabs(numbers[0]) > 90 || std::fabs(numbers[1]) > 180) return std::nullopt;
    return ostrel::SimulatorTools::Location{numbers[0], numbers[1]};
}

fs::path expanded(const std::string& path) {
    if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return path;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return path;
    return fs::path(home) / path.substr(std::min<size_t>(path.size(), 2));
}

}  // namespace SimulatorTool

namespace {

Value simulatorRefusal(const std::string& sentence) { return ToolDispatch::toolResult(sentence, true); }
Value simulatorAnswer(const Value& answer) { return ToolDispatch::toolResult(answer); }

std::string simulatorNames(const std::vector<SimulatorDevice>& booted) {
    std::string out;
    for (const SimulatorDevice& d : booted) out += (out.empty() ? "" : ", ") + d.name;
    return out;
}

// The simulator `source` names among the booted ones, or the refusal.
std::variant<SimulatorDevice, std::string> chosenSimulator(const std::vector<SimulatorDevice>& booted, std::string source) {
    static constexpr std::string_view prefix = "simulator:";
    for (size_t at; (at = source.find(prefix)) != std::string::npos;) source.erase(at, prefix.size());
    if (!source.empty()) {
        for (const SimulatorDevice& d : booted)
            if (d.id == source || d.name == source) return d;
        return "no booted Simulator is " + source + ": " + simulatorNames(booted);
    }
    if (booted.size() == 1) return booted.front();
    if (booted.empty()) return std::string("no Simulator is booted: boot one in Xcode or with simctl boot");
    return "several Simulators are booted: name one with source (" + simulatorNames(booted) + ")";
}

// A project or app path as the tools take it: "~" expanded, made absolute.
fs::path simulatorFile(const std::string& given) {
    std::error_code ec;
    fs::path path = fs::absolute(SimulatorTool::expanded(given), ec);
    if (ec) path = SimulatorTool::expanded(given);
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::optional<fs::path> simulatorBuilds(const SimulatorPorts& ports) {
    if (ports.builds) return ports.builds;
    const auto support = ostrel::AppFolders::applicationSupport();
    if (!support) return std::nullopt;
    return *support / "Builds";
}

ostrel::Task<Value> simulatorAction(Value args, SimulatorPorts ports, SimulatorDevice device, ostrel::CancelToken token) {
    ostrel::SimulatorTools& tools = *ports.tools;
    const std::string source = "simulator:" + device.id;
    using Op = ostrel::SubOp::SimulatorApp;
    const auto op = ostrel::SubOps::read<Op>(arg::text(args, "op"));
    if (!op) co_return simulatorRefusal(ostrel::SubOps::refusal<Op>());
    switch (*op) {
    case Op::list: {
        const std::vector<ostrel::SimulatorApp> apps = co_await tools.installed(device);
        Value listed = Value::array();
        for (const auto& app : apps) listed.push_back({{"bundle_id", app.bundleID}, {"name", app.name}});
        co_return simulatorAnswer({{"source", source}, {"apps", std::move(listed)}});
    }
    case Op::build: {
        const auto project = arg::filled(args, "project");
        if (!project) co_return simulatorRefusal("project is needed: a .xcodeproj or .xcworkspace");
        const fs::path file = simulatorFile(*project);
        const auto builds = simulatorBuilds(ports);
        if (!builds) co_return simulatorRefusal("There's no folder for builds: HOME isn't set.");
        const std::string name = SimulatorTool::buildName(file);
        // Named: this compiler mis-copies a temporary passed to a coroutine.
        const std::optional<std::string> scheme = arg::text(args, "scheme");
        const fs::path into = *builds / name;
        const fs::path log = *builds / (name + ".log");
        const fs::path app = co_await tools.build(file, scheme, device, into, log);
        const std::string bundleID = co_await tools.install(app, device);
        co_return simulatorAnswer({{"source", source},
                            {"bundle_id", bundleID},
                            {"app_path", app.string()},
                            {"note", "Installed. launch it (fresh for a first-run take), stage the simulator, then record."}});
    }
    case Op::install: {
        const auto app = arg::filled(args, "app_path");
        if (!app) co_return simulatorRefusal("app_path is needed: a .app built for the simulator");
        const fs::path file = simulatorFile(*app);
        const std::string bundleID = co_await tools.install(file, device);
        co_return simulatorAnswer({{"source", source}, {"bundle_id", bundleID}});
    }
    case Op::launch: {
        const auto bundleID = arg::filled(args, "bundle_id");
        if (!bundleID) co_return simulatorRefusal("bundle_id is needed (list shows them)");
        const std::string id = *bundleID;
        co_await tools.launch(id, device, arg::flag(args, "fresh"));
        if (ports.scheduler) {
            // A cut-short pause changes nothing: the app is open either way.
            try {
                co_await ostrel::sleep(*ports.scheduler, token, SimulatorTool::kLaunchSettle);
            } catch (const ostrel::Cancelled&) {
            }
        }
        co_return simulatorAnswer({{"source", source},
                            {"bundle_id", id},
                            {"launched", true},
                            {"note", "gesture read shows what it opened on."}});
    }
    case Op::stage: {
        std::optional<ostrel::SimulatorTools::Location> where;
        if (const auto text = arg::filled(args, "location")) {
            where = SimulatorTool::location(*text);
            if (!where) co_return simulatorRefusal(R"(location is "latitude,longitude", e.g. "51.5246,-0.0786")");
        }
        const std::optional<std::string> app = arg::text(args, "bundle_id");
        co_await tools.stage(token, device, app, arg::flag(args, "grant", true), where);
        co_return simulatorAnswer({{"source", source}, {"staged", true}});
    }
    case Op::unstage:
        co_await tools.unstage(device);
        co_return simulatorAnswer({{"source", source}, {"staged", false}});
    }
    co_return simulatorRefusal(ostrel::SubOps::refusal<Op>());
}

}  // namespace

ostrel::Task<Value> simulatorAppTool(Value args, SimulatorPorts ports, ostrel::CancelToken token) {
    const std::vector<SimulatorDevice> booted = co_await ports.booted(token);
    const auto choice = chosenSimulator(booted, arg::text(args, "source").value_or(""));
    if (const auto* refusal = std::get_if<std::string>(&choice)) co_return simulatorRefusal(*refusal);
    const SimulatorDevice device = std::get<SimulatorDevice>(choice);
    std::optional<std::string> failure;
    try {
        co_return co_await simulatorAction(std::move(args), ports, device, token);
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    co_return simulatorRefusal(*failure);
}

ostrel::Task<Value> listSimulatorsTool(SimulatorPorts ports, ostrel::CancelToken token) {
    const std::vector<SimulatorDevice> booted = co_await ports.booted(token);
    Value listed = Value::array();
    for (const SimulatorDevice& d : booted) listed.push_back({{"udid", d.id}, {"name", d.name}});
    co_return ToolDispatch::toolResult(Value{{"count", booted.size()}, {"simulators", std::move(listed)}});
}

}  // namespace mcp
