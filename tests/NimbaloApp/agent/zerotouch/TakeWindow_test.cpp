// The take's window over a real model: its first clip, the first pass and
// one make-video as one agent step whose refusal leaves the project as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../editing/agent/UprightTake.h"
#include "NimbaloApp/agent/zerotouch/TakeWindow.h"
#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/exports/ExportServices.h"
#include "NimbaloApp/model/AppModel.h"
#include "ZeroTouchRig.h"
#include "support/MediaFixtures.h"

namespace take_window_test {

using namespace nimbalo;

// Each export writes a few bytes where it was told, at once.
class Writing final : public ExportRunner {
public:
    ostrel::Task<Outcome> run(std::shared_ptr<ostrel::Exporter>, ostrel::Footage, std::filesystem::path output,
                              ostrel::ExportOptions, Progress, ostrel::CancelToken) override {
        std::ofstream(output) << "movie";
        co_return ostrel::ExportStats{};
    }
};

struct Take : test::ModelRig {
    fixtures::MediaFolder folder;
    test::FakeIdleDetector idle;
    std::shared_ptr<TakeWindow> window;
    ostrel::TaskScope scope;

    Take() : ModelRig(false) {
        test::openUprightTake(*this, idle, "/rec/take-1.mov", std::make_shared<Writing>());
        AgentWindow w;
        w.model = &m();
        w.features = &f();
        window = takeWindowOf(w, [this] { return &m(); });
    }
    zerotouch_rig::Ended<MadeVideo> make(Destination d) {
        MakeVideoRequest request;
        request.destination = d;
        request.folder = folder.path();
        auto out = std::make_shared<zerotouch_rig::Ended<MadeVideo>>();
        scope.keep(zerotouch_rig::endOf(window->makeVideo("Make It for Me", "Codex", request), out));
        clock.advance(30);
        return *out;
    }
};

TEST(TakeWindow, HoldsTheTakeAndMakesOneVideoAsOneAgentStep) {
    Take take;
    EXPECT_TRUE(ZeroTouchTake::holdsTake(take.window->firstClip(), "/rec/./take-1.mov"));
    take.window->setKnownControls({ostrel::KnownControl{{0.5, 0.5}, {0.4, 0.45, 0.2, 0.1}, "Start"}});
    EXPECT_EQ(take.f().director.knownControls.size(), 1u);
    const auto base = take.window->snapshot();
    const auto made = take.make(Destination::website);
    ASSERT_TRUE(made.value) << made.error;
    ASSERT_FALSE(made.value->files.empty());
    for (const auto& file : made.value->files) EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(take.m().history().size(), 2u);
    EXPECT_EQ(take.m().autoSteps().back().name, "Codex: Make It for Me");
    const auto described = take.window->describe();
    EXPECT_TRUE(described.contains("project"));
    EXPECT_EQ(described["front"], true);
    take.window->restore(base);
    take.settle();
    EXPECT_TRUE(take.m().snapshot() == base);
}

TEST(TakeWindow, ARefusedVideoChangesNothing) {
    Take take;
    take.m().setFootage(std::nullopt);
    take.settle();
    take.m().resetHistory();
    const auto before = take.m().snapshot();
    const auto made = take.make(Destination::reels);
    EXPECT_EQ(made.error.rfind("NO_VIDEO ", 0), 0u) << made.error;
    EXPECT_TRUE(take.m().snapshot() == before);
    EXPECT_EQ(take.m().history().size(), 1u);
}

}  // namespace take_window_test
