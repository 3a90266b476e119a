#pragma once
// The whole editor making videos of an app by itself, as a test and a
// benchmark run it: the fake driver and pose tool playing an app of three
// tabs with one data container, and the editor's parts wired to them, the
// rules alone exploring. The take's waits are on a virtual clock.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "../EditorWholeRig.h"
#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "NimbaloApp/agent/zerotouch/TakePorts.h"
#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/recording/Recorders.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorTools.h"
#include "support/MediaFixtures.h"
#include "support/VirtualScheduler.h"

namespace make_for_app_whole {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using nimbalo::test::EditorWholeRig;
using nimbalo::test::ScopedVariable;

// The recording the fake simulator leaves: the smallest the take opens and
// make-video cuts, in the phone's shape.
constexpr int kMovieWidth = 118, kMovieHeight = 256, kMovieFps = 10, kMovieFrames = 30;

inline Json tabButton(const char* label, int x, const char* to) {
    return {{"label", label}, {"traits", 1}, {"frame", {x, 790, 130, 50}}, {"to", to}};
}

inline Json tabScreen(const char* title, std::vector<int> color) {
    const Json text = {{"label", title}, {"traits", 64}, {"frame", {40, 120, 310, 40}}};
    const Json line = {{"label", std::string(title) + " for today"}, {"traits", 64}, {"frame", {40, 170, 310, 30}}};
    return {{"app", "com.foo"},
            {"frame", {0, 0, 390, 844}},
            {"color", color},
            {"elements",
             {text, line, tabButton("Today", 0, "today"), tabButton("Library", 130, "library"),
              tabButton("Search", 260, "search")}}};
}

inline Json world() {
    return {{"first", "today"},
            {"screens",
             {{"today", tabScreen("Today", {200, 200, 200})},
              {"library", tabScreen("Library", {40, 90, 160})},
              {"search", tabScreen("Search", {90, 160, 40})}}}};
}

// The fake tools, the app world and the data container, in a folder of the
// test's own.
struct FakeSimulator {
    fixtures::MediaFolder folder;
    fs::path root = folder.path();
    fs::path data = root / "Containers" / "Data";
    fs::path movie = root / "made.mov";
    std::string error;
    std::vector<std::unique_ptr<ScopedVariable>> variables;

    // `tools`: the fake tools program; `poseTool`: the fake pose tool.
    FakeSimulator(const fs::path& tools, const fs::path& poseTool) {
        fs::create_directories(root / "bin");
        fs::create_directories(root / "tmp");
        fs::create_directories(data);
        fs::create_directories(root / "Installed" / "Foo.app");
        for (const char* tool : {"du", "ditto"}) fs::create_symlink(tools, root / "bin" / tool);
        std::ofstream(root / "Installed" / "Foo.app" / "Info.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
               "<string>com.foo</string></dict></plist>";
        std::ofstream(data / "saved.txt") << "as the user left it";
        std::ofstream(root / "world.json") << world().dump();
        error = fixtures::writeMovie(
            movie, {.width = kMovieWidth, .height = kMovieHeight, .fps = kMovieFps, .frames = kMovieFrames});
        const std::string listing = "{ \"com.foo\" = { ApplicationType = User; CFBundleDisplayName = Foo; Path = \"" +
                                    (root / "Installed" / "Foo.app").string() + "\"; }; }";
        const Json display = {{"displayId", 1},
                              {"uniqueId", "U"},
                              {"type", {{"integrated", Json::object()}}},
                              {"nativeSize", {1179, 2556}},
                              {"backlightState", "on"}};
        const Json scenario = {
            {"booted", {{"devices", {{"iOS-18", {{{"state", "Booted"}, {"udid", "UDID-1"}, {"name", "iPhone 15"}}}}}}}},
            {"displays", {{"result", {{"displays", Json::array({display})}}}}},
            {"movies", {{"", movie.string()}, {"1", movie.string()}, {"U", movie.string()}}},
            {"replies",
             {{{"args", {"simctl", "listapps", "UDID-1"}}, {"out", listing}},
              {{"args", {"simctl", "get_app_container", "UDID-1", "com.foo", "data"}}, {"out", data.string() + "\n"}},
              {{"args", {"simctl", "get_app_container", "UDID-1", "com.foo", "groups"}}, {"out", ""}}}}};
        std::ofstream(root / "scenario.json") << scenario.dump();
        const std::pair<const char*, fs::path> set[] = {
            {"KESTRUNE_XCRUN", tools},       {"KESTRUNE_DU", root / "bin" / "du"},
            {"KESTRUNE_DITTO", root / "bin" / "ditto"},    {"KESTRUNE_FOLDCAST", poseTool},
            {"KESTRUNE_FAKE_SCENARIO", root / "scenario.json"}, {"KESTRUNE_FAKE_LOG", root / "argv.log"},
            {"KESTRUNE_FAKE_PIDS", root / "pids"},         {"FOLDCAST_FAKE_WORLD", root / "world.json"},
            {"TMPDIR", root / "tmp"}};
        for (const auto& [name, value] : set) variables.push_back(std::make_unique<ScopedVariable>(name, value.string()));
    }

    // Copies of the app's data the take kept aside and hasn't put back.
    size_t keptCopies() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(root / "tmp"))
            n += e.path().filename().string().starts_with("kestrune-kept-");
        return n;
    }
    bool called(const std::vector<std::string>& prefix) const {
        std::ifstream in(root / "argv.log");
        for (std::string line; std::getline(in, line);) {
            const auto c = Json::parse(line).get<std::vector<std::string>>();
            if (c.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), c.begin())) return true;
        }
        return false;
    }
};

struct Made {
    bool done = false;
    std::optional<Json> value;
    std::string error;
};

inline ostrel::Task<> making(nimbalo::AgentBridge* bridge, Json args, Made* out,
                             std::function<void(const std::string&)> progress) {
    try {
        out->value = co_await bridge->makeForApp(std::move(args), "agent", std::move(progress));
    } catch (const std::exception& e) {
        out->error = e.what();
    }
    out->done = true;
}

// What the editor's parts reach for a take: the simulator's tools and the
// take's waits on `clock`, the recorders on the application's clock (their
// limits are deadlines of processes answering in real time), the settings
// for the rules alone and a quick export.
struct TakeParts {
    fakes::VirtualScheduler clock;
    ostrel::ToolSimulatorTools tools{clock};
    nimbalo::SystemRecorders recorders{ostrel::QtScheduler::shared()};
    std::unique_ptr<nimbalo::AgentCli> cli = nimbalo::processAgentCli(clock);
    std::chrono::steady_clock::time_point moved = std::chrono::steady_clock::now();

    EditorWholeRig::Wiring wiring(const FakeSimulator& simulator) {
        EditorWholeRig::Wiring w;
        const fs::path root = simulator.root;
        w.parts = [this, root](nimbalo::WindowParts& parts) {
            parts.recording.recorders = &recorders;
            parts.recording.moviesFolder = [root] { return std::optional<fs::path>(root / "Movies"); };
        };
        w.agents = [this, root](nimbalo::AgentBridgePorts& ports, nimbalo::ProjectDocumentController& documents,
                                nimbalo::Defaults& settings) {
            settings.set("zeroTouch.rulesOnly", true);
            // A frame a second in H.264 keeps the software renderer and the
            // encoder quick; the shape and the file are what count here.
            settings.set("export.fps", 1);
            settings.set("export.codec", "h264");
            ports.scheduler = &clock;
            ports.simulatorTools = &tools;
            ports.takePorts = [this, root, documents = &documents, settings = &settings](nimbalo::AppTakePorts& take) {
                nimbalo::standardTakePorts(take, *settings, *cli, clock, [documents] { documents->ensureWindow(); });
                take.caches = [root] { return std::optional<fs::path>(root / "caches"); };
            };
        };
        return w;
    }

    // One turn of the event loop's wait: the take's next wait passes, at
    // most every 10 ms, so that what it waits for in the windows keeps pace;
    // a tool's time limit, longer than any wait, never passes.
    void pace() {
        const auto now = std::chrono::steady_clock::now();
        if (now - moved < std::chrono::milliseconds(10)) return;
        moved = now;
        if (const auto due = clock.nextDue(); due && *due - clock.now() <= 3.05) clock.advance(*due - clock.now());
    }
};

}  // namespace make_for_app_whole
