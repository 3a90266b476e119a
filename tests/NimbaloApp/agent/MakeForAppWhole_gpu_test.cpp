// The whole editor making a video of an app by itself: the agent's
// make_for_app over the fake driver, the fake pose tool and an app world of
// three tabs, under the rules alone, into a real window, its make-video and
// its export of the website video.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "../EditorWholeRig.h"
#include "../editing/exports/MovieProbe.h"
#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "NimbaloApp/agent/zerotouch/TakePorts.h"
#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/recording/Recorders.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorTools.h"
#include "support/FakeToolPids.h"
#include "support/MediaFixtures.h"
#include "support/TextFiles.h"
#include "support/VirtualScheduler.h"

namespace make_for_app_whole_test {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using nimbalo::test::EditorWholeRig;
using nimbalo::test::ScopedVariable;

// The recording the fake simulator leaves: the smallest the take opens and
// make-video cuts, in the phone's shape.
constexpr int kMovieWidth = 118, kMovieHeight = 256, kMovieFps = 10, kMovieFrames = 30;

Json tabButton(const char* label, int x, const char* to) {
    return {{"label", label}, {"traits", 1}, {"frame", {x, 790, 130, 50}}, {"to", to}};
}

Json tabScreen(const char* title, std::vector<int> color) {
    const Json text = {{"label", title}, {"traits", 64}, {"frame", {40, 120, 310, 40}}};
    const Json line = {{"label", std::string(title) + " for today"}, {"traits", 64}, {"frame", {40, 170, 310, 30}}};
    return {{"app", "com.foo"},
            {"frame", {0, 0, 390, 844}},
            {"color", color},
            {"elements",
             {text, line, tabButton("Today", 0, "today"), tabButton("Library", 130, "library"),
              tabButton("Search", 260, "search")}}};
}

Json world() {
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

    FakeSimulator() {
        fs::create_directories(root / "bin");
        fs::create_directories(root / "tmp");
        fs::create_directories(data);
        fs::create_directories(root / "Installed" / "Foo.app");
        for (const char* tool : {"du", "ditto"}) fs::create_symlink(KESTRUNE_FAKE_TOOLS, root / "bin" / tool);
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
            {"KESTRUNE_XCRUN", KESTRUNE_FAKE_TOOLS},       {"KESTRUNE_DU", root / "bin" / "du"},
            {"KESTRUNE_DITTO", root / "bin" / "ditto"},    {"KESTRUNE_FOLDCAST", FOLDCAST_FAKE},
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

ostrel::Task<> making(nimbalo::AgentBridge* bridge, Json args, Made* out) {
    try {
        out->value = co_await bridge->makeForApp(std::move(args), "agent", {});
    } catch (const std::exception& e) {
        out->error = e.what();
    }
    out->done = true;
}

TEST(MakeForAppWhole, ATakeOfThreeTabsBecomesOneWebsiteVideo) {
    FakeSimulator simulator;
    ASSERT_EQ(simulator.error, "");
    // The take's waits are on a clock of the test's, moved one wait at a
    // time while the windows load and export on the application's own.
    fakes::VirtualScheduler clock;
    ostrel::ToolSimulatorTools tools(clock);
    // The recorder's own limits run on the application's clock: they are
    // deadlines of a process that answers in real time, never waits.
    nimbalo::SystemRecorders recorders(ostrel::QtScheduler::shared());
    const std::unique_ptr<nimbalo::AgentCli> cli = nimbalo::processAgentCli(clock);
    const fs::path out = simulator.root / "out";
    fs::create_directories(out);

    EditorWholeRig::Wiring wiring;
    wiring.parts = [&](nimbalo::WindowParts& parts) {
        parts.recording.recorders = &recorders;
        parts.recording.moviesFolder = [&] { return std::optional<fs::path>(simulator.root / "Movies"); };
    };
    wiring.agents = [&](nimbalo::AgentBridgePorts& ports, nimbalo::ProjectDocumentController& documents,
                        nimbalo::Defaults& settings) {
        settings.set("zeroTouch.rulesOnly", true);
        // A frame a second in H.264 keeps the software renderer and the
        // encoder quick; the shape and the file are what count here.
        settings.set("export.fps", 1);
        settings.set("export.codec", "h264");
        ports.scheduler = &clock;
        ports.simulatorTools = &tools;
        ports.takePorts = [&, documents = &documents, settings = &settings](nimbalo::AppTakePorts& take) {
            nimbalo::standardTakePorts(take, *settings, *cli, clock, [documents] { documents->ensureWindow(); });
            take.caches = [&] { return std::optional<fs::path>(simulator.root / "caches"); };
        };
    };
    {
        // No recording opens at the start: the take opens its own.
        EditorWholeRig rig([](const fs::path&) { return std::string(); }, wiring);
        ASSERT_TRUE(rig.error.empty()) << rig.error;

        Made made;
        ostrel::TaskScope scope;
        scope.keep(making(rig.agents.get(), {{"bundle_id", "com.foo"}, {"destinations", {"website"}}, {"folder", out.string()}},
                          &made));
        // One wait of the take a turn, at most every 10 ms, so that what it
        // waits for in the windows keeps pace.
        auto last = std::chrono::steady_clock::now();
        ASSERT_TRUE(fakes::pumpUntil([&] { return made.done; }, std::chrono::seconds(600), [&] {
            const auto now = std::chrono::steady_clock::now();
            if (now - last < std::chrono::milliseconds(10)) return;
            last = now;
            if (const auto due = clock.nextDue(); due && *due - clock.now() <= 3.05) clock.advance(*due - clock.now());
        }));
        ASSERT_TRUE(made.value) << made.error;
        const Json& result = *made.value;
        EXPECT_EQ(result["chosen_by"], "rules") << result.dump();
        EXPECT_EQ(result["steps"], Json::array({"tap \u201CLibrary\u201D", "tap \u201CSearch\u201D", "tap \u201CToday\u201D"}))
            << result.dump();
        ASSERT_EQ(result["exported"].size(), 1u) << result.dump();
        const fs::path exported = result["exported"][0].get<std::string>();
        EXPECT_EQ(exported.parent_path(), out);
        EXPECT_EQ(exported.extension(), ".mp4");
        const nimbalo::test::Probe movie = nimbalo::test::probe(exported);
        EXPECT_EQ(movie.codec, AV_CODEC_ID_H264);
        EXPECT_EQ(movie.width, 1920);
        EXPECT_EQ(movie.height, 1080);
        EXPECT_GT(movie.seconds, 0);

        // The simulator put back as it was found, by the clean-up that
        // follows the answer.
        const auto& log = result["log"];
        EXPECT_NE(std::find(log.begin(), log.end(), "put Foo's data back as it was"), log.end()) << log.dump();
        EXPECT_TRUE(fakes::pumpUntil(
            [&] { return simulator.called({"simctl", "status_bar", "UDID-1", "clear"}) && simulator.keptCopies() == 0; },
            std::chrono::seconds(60), [&] { clock.advance(0.05); }));
        EXPECT_EQ(slurp(simulator.data / "saved.txt"), "as the user left it");
    }
    clock.advance(30);
    fakes::pumpUntil([&] { return fakes::livingFakeTools(simulator.root / "pids").empty(); }, std::chrono::seconds(60),
                     [&] { clock.advance(0.05); });
    EXPECT_TRUE(fakes::livingFakeTools(simulator.root / "pids").empty());
}

}  // namespace make_for_app_whole_test
