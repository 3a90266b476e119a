// Only the newest of a kind of long work lands: an older load or push that
// ends after a newer one changes nothing. And a window torn down mid-load
// applies nothing and leaves no worker thread behind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <fstream>
#include <future>

#include "../editing/loading/LoadFakes.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

using test::LoadRig;
using Path = std::filesystem::path;

ostrel::ProjectFile projectWith(ostrel::MotionPreset motion) {
    ostrel::ProjectFile file;
    file.motion = motion;
    return file;
}

TEST(LatestWork, AnOlderLoadOrPushEndingAfterANewerOneNeverLands) {
    struct Case {
        const char* name;
        // Starts the older and the newer work; each stays held until `finish`.
        std::function<void(LoadRig&)> start;
        // Ends the newer work first, then the older.
        std::function<void(LoadRig&)> finish;
        std::function<void(LoadRig&)> check;
    };
    const std::vector<Case> cases = {
        {"project load",
         [](LoadRig& rig) {
             rig.loading().loadProject(projectWith(ostrel::MotionPreset::orbitLow),
                                 ostrel::Footage::single("/clips/old.mov", 10), Path("/p/Old.kestrune"), false, false);
             rig.clock.turn();
             rig.loading().loadProject(projectWith(ostrel::MotionPreset::static_),
                                 ostrel::Footage::single("/clips/new.mov", 10), Path("/p/New.kestrune"), false, false);
             rig.clock.turn();
         },
         [](LoadRig& rig) {
             rig.preview->finishLoad(1);
             rig.finish();
             rig.preview->finishLoad(0);
             rig.finish();
         },
         [](LoadRig& rig) {
             EXPECT_EQ(rig.m().footage()->first(), Path("/clips/new.mov"));
             EXPECT_EQ(rig.m().motion(), ostrel::MotionPreset::static_);
             EXPECT_EQ(rig.m().projectURL(), Path("/p/New.kestrune"));
             EXPECT_EQ(rig.appWide->recentFiles(), std::vector<Path>{"/p/New.kestrune"});
             EXPECT_FALSE(rig.m().loadingProject());
         }},
        {"media load",
         [](LoadRig& rig) {
             rig.loading().loadMedia(rig.touch("old.mov"));
             rig.clock.turn();
             rig.loading().loadMedia(rig.touch("new.mov"));
             rig.clock.turn();
         },
         [](LoadRig& rig) {
             rig.preview->finishLoad(1);
             rig.finish();
             rig.preview->finishLoad(0);
             rig.finish();
         },
         [](LoadRig& rig) {
             EXPECT_EQ(rig.m().footage()->first()->filename(), "new.mov");
             ASSERT_EQ(rig.appWide->recentFiles().size(), 1u);
             EXPECT_EQ(rig.appWide->recentFiles()[0].filename(), "new.mov");
         }},
        {"background push",
         [](LoadRig& rig) {
             rig.m().setBackgroundMode(ostrel::BackgroundMode::solid);
             rig.m().setColor1(ModelColor{1, 0, 0, 1});
             rig.clock.turn();
         },
         [](LoadRig& rig) { rig.preview->finishPushesNewestFirst(); },
         [](LoadRig& rig) {
             ASSERT_EQ(rig.preview->backgrounds.size(), 1u);
             EXPECT_EQ(rig.preview->backgrounds[0], rig.m().background());
         }},
        {"scene push",
         [](LoadRig& rig) {
             rig.m().setScene(ostrel::SceneChoice{"desk", 0.5f, std::nullopt});
             rig.m().setScene(ostrel::SceneChoice{"desk", 0.8f, std::nullopt});
             rig.clock.turn();
         },
         [](LoadRig& rig) { rig.preview->finishPushesNewestFirst(); },
         [](LoadRig& rig) {
             ASSERT_EQ(rig.preview->scenes.size(), 1u);
             ASSERT_TRUE(rig.preview->scenes[0]);
             EXPECT_EQ(rig.preview->scenes[0]->brightness, 0.8f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRig rig;
        rig.preview->holdLoads = true;
        rig.preview->loadAnswer = true;
        rig.preview->videoSizeValue = ostrel::Size{1920, 1080};
        rig.preview->holdPushes = true;
        c.start(rig);
        c.finish(rig);
        c.check(rig);
        EXPECT_EQ(rig.document.loaded, std::string(c.name).ends_with("load") ? 1 : 0);
    }
}

struct PoolRig {
    test::VirtualScheduler clock;
    fakes::FakePreview* preview = nullptr;
    test::FakeDocument document;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<Features> features;

    explicit PoolRig(ostrel::Workers& workers) {
        auto p = std::make_unique<fakes::FakePreview>();
        preview = p.get();
        preview->holdLoads = true;
        preview->loadAnswer = true;
        model =
            std::make_unique<AppModel>(AppModel::Services{std::move(p), &clock, nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<Features>(*model);
        features->loading.ports().document = &document;
        clock.turn();
    }
    // A clip of unknown length: the load reads its file on a worker.
    void startLoad() {
        features->loading.loadProject(ostrel::ProjectFile{}, ostrel::Footage::single("/clips/unread.mov", 0),
                                      Path("/p/Demo.kestrune"), false, false);
        clock.turn();
    }
};

TEST(LatestWork, AWindowTornDownMidLoadAppliesNothingAndLeavesNoThread) {
    ensureApplication<QCoreApplication>();
    const int before = ostrel::WorkerPool::liveThreads();
    {
        // The worker is busy when the load asks for it: the window goes while
        // the file read waits its turn.
        auto pool = std::make_unique<ostrel::WorkerPool>(1);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        pool->post([released] { released.wait(); });
        PoolRig rig(*pool);
        rig.startLoad();
        rig.model->tearDown();
        EXPECT_FALSE(rig.model->loadingProject());
        const auto log = rig.preview->log;
        release.set_value();
        pool.reset();
        QCoreApplication::processEvents();  // reports of ended work find nobody
        rig.clock.advance(1.0);
        EXPECT_EQ(rig.preview->log, log);
        EXPECT_EQ(rig.document.loaded, 0);
        EXPECT_EQ(ostrel::WorkerPool::liveThreads(), before);
    }

    {
        // The read is done; the preview answers after the tear-down.
        ostrel::WorkerPool pool(2);
        PoolRig rig(pool);
        rig.startLoad();
        ASSERT_TRUE(fakes::pumpUntil([&] { return rig.preview->heldLoads() == 1; }));
        rig.model->tearDown();
        const auto log = rig.preview->log;
        rig.preview->finishLoad(0);
        rig.clock.advance(1.0);
        EXPECT_EQ(rig.preview->log, log);
        EXPECT_EQ(rig.document.loaded, 0);
        EXPECT_EQ(rig.model->history().size(), 1u);
        EXPECT_FALSE(rig.model->loadingProject());
    }
    EXPECT_EQ(ostrel::WorkerPool::liveThreads(), before);
}

}  // namespace
}  // namespace nimbalo
