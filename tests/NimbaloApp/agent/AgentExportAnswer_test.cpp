// An agent's export through the bridge over a window whose exports the test
// ends by hand: a failed one is answered with its reason, which the window's
// own export sheet shows too; a running one reports its progress as it comes;
// a playing preview stops for it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../editing/exports/ExportTestKit.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/Features.h"

namespace nimbalo {
namespace {

using nlohmann::json;

struct ExportBridgeRig {
    test::ExportRig window;
    std::unique_ptr<AgentBridge> bridge;
    ostrel::TaskScope scope;
    std::optional<json> reply;
    std::vector<json> reports;
    bool listening = true;  // false: the client has gone

    ExportBridgeRig() {
        AgentBridgePorts ports;
        ports.windows = [this] {
            return AgentWindowList{
                AgentWindow{window.rig.model.get(), window.rig.features.get(), true, "", std::nullopt, std::nullopt}};
        };
        ports.front = [this] { return static_cast<const AppModel*>(window.rig.model.get()); };
        ports.scheduler = &window.rig.clock;
        ports.socket = "/nonexistent/a.sock";
        bridge = std::make_unique<AgentBridge>(std::move(ports));
    }

    // Starts the export op; its reply lands in `reply`, its reports in `reports`.
    void ask(const json& args) {
        auto asking = [](ExportBridgeRig* r, std::string line) -> ostrel::Task<> {
            const std::string bytes =
                co_await r->bridge->answer(std::move(line), [r](std::string report) {
                    r->reports.push_back(json::parse(report));
                    return r->listening;
                });
            r->reply = json::parse(bytes);
        };
        scope.keep(asking(this, json{{"op", "export"}, {"args", args}, {"agent", "Claude"}}.dump()));
        window.turn();
    }
    std::string outcome() const {
        if (!reply) return "<no reply>";
        return reply->value("ok", false) ? "ok" : reply->value("code", "?") + " " + reply->value("error", "?");
    }
};

TEST(AgentExportAnswer, AFullDiskIsAnsweredAndShownWithItsReason) {
    ExportBridgeRig rig;
    const auto out = rig.window.folder / "o.png";
    rig.ask({{"path", out.string()}, {"replace", true}});
    ASSERT_EQ(rig.window.runner->jobs.size(), 1u);
    // The writer's failure as the exporter words it when the disk is full.
    rig.window.runner->fail("Couldn't write o.png: No space left on device.");
    rig.window.turn();
    const std::string reason = "Your disk is full. Free some space and try again.";
    EXPECT_EQ(rig.outcome(), "FAILED " + reason);
    EXPECT_EQ(rig.window.ex().exportState(), (ExportState{ExportState::Failed{reason}}));

    // Another writer failure keeps its own words.
    rig.reply.reset();
    rig.ask({{"path", out.string()}, {"replace", true}});
    rig.window.runner->fail("Couldn't make a temporary folder beside o.png: Permission denied.");
    rig.window.turn();
    EXPECT_EQ(rig.outcome(),
              "FAILED Couldn't write the video (Couldn't make a temporary folder beside o.png: Permission denied.). "
              "Check there's free space where you're saving.");
}

TEST(AgentExportAnswer, ARunningExportReportsEachStepOfProgressOnce) {
    ExportBridgeRig rig;
    rig.ask({{"path", (rig.window.folder / "clip.mp4").string()}});
    ASSERT_EQ(rig.window.runner->jobs.size(), 1u);
    rig.window.runner->last().progress(0.25);
    rig.window.rig.clock.advance(AgentBridge::kProgressEvery);
    // Nothing new for a while: told again only once the quiet has lasted.
    rig.window.rig.clock.advance(AgentBridge::kStillWorkingEvery);
    rig.window.runner->last().progress(0.505);
    rig.window.rig.clock.advance(AgentBridge::kProgressEvery);
    // A frame of a long export is news of its own.
    rig.window.runner->last().progress(0.50512);
    rig.window.rig.clock.advance(AgentBridge::kProgressEvery);
    rig.window.runner->succeed();
    rig.window.turn();
    rig.window.rig.clock.advance(5 * AgentBridge::kProgressEvery);
    EXPECT_EQ(rig.outcome(), "ok");
    const auto note = [](double percent, const char* message) {
        return json{{"progress", {{"percent", percent}, {"message", message}}}};
    };
    EXPECT_EQ(rig.reports, (std::vector<json>{note(25, "Exporting: 25 %"), note(25, "Exporting: 25 %"),
                                              note(50.5, "Exporting: 50 %"), note(50.51, "Exporting: 50 %")}));
}

// The agent cancelled (its connection went): the next note finds nobody
// listening, and the export stops rather than write on for nobody.
TEST(AgentExportAnswer, AnExportNobodyWaitsForStops) {
    ExportBridgeRig rig;
    rig.ask({{"path", (rig.window.folder / "clip.mp4").string()}});
    ASSERT_EQ(rig.window.runner->jobs.size(), 1u);
    const auto exporter = rig.window.runner->last().exporter;
    rig.window.runner->last().progress(0.25);
    rig.window.rig.clock.advance(AgentBridge::kProgressEvery);
    EXPECT_FALSE(exporter->isCancelled());
    rig.listening = false;
    rig.window.runner->last().progress(0.3);
    rig.window.rig.clock.advance(AgentBridge::kProgressEvery);
    EXPECT_TRUE(exporter->isCancelled());
    rig.window.runner->cancelled();
    rig.window.turn();
    EXPECT_EQ(rig.window.ex().exportState(), (ExportState{ExportState::Idle{}}));
    EXPECT_EQ(rig.reports.size(), 2u);
}

TEST(AgentExportAnswer, APlayingPreviewStopsForTheExport) {
    ExportBridgeRig rig;
    rig.window.preview->playing = true;
    rig.ask({{"path", (rig.window.folder / "clip.mp4").string()}});
    ASSERT_EQ(rig.window.runner->jobs.size(), 1u);
    EXPECT_FALSE(rig.window.preview->isPlaying());
    rig.window.runner->succeed();
    rig.window.turn();
    EXPECT_EQ(rig.outcome(), "ok");

    // The window's own export stops it too, and its sheet shows a full disk's reason.
    rig.window.preview->playing = true;
    rig.window.ex().startExport();
    rig.window.turn();
    ASSERT_EQ(rig.window.runner->jobs.size(), 2u);
    EXPECT_FALSE(rig.window.preview->isPlaying());
    rig.window.runner->fail("Couldn't write Onboarding.mp4: No space left on device.");
    EXPECT_EQ(rig.window.ex().exportState(),
              (ExportState{ExportState::Failed{"Your disk is full. Free some space and try again."}}));
}

}  // namespace
}  // namespace nimbalo
