// The preview's media work on workers: the interface thread's loop goes on
// while footage, filmstrips and scene packs open; the controller's tear-down
// ends its tasks and applies nothing; an older result never lands after a
// newer one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/Preview.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/ScenePackFixture.h"

using namespace ostrel;

namespace {

// A real pool whose jobs each wait at a gate the test opens and closes.
class GatedWorkers final : public Workers {
public:
    explicit GatedWorkers(unsigned threads) : pool_(threads) {}
    ~GatedWorkers() override { open(); }

    void post(std::function<void()> job) override {
        {
            std::lock_guard lock(mutex_);
            ++busy_;
        }
        pool_.post([this, job = std::move(job)]() mutable {
            {
                std::unique_lock lock(mutex_);
                ++waiting_;
                gate_.wait(lock, [this] { return open_; });
                --waiting_;
            }
            {
                // The job, and whatever it holds, goes before it counts as done.
                auto run = std::move(job);
                run();
            }
            std::lock_guard lock(mutex_);
            --busy_;
        });
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        gate_.notify_all();
    }
    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    // Jobs a worker holds at the gate.
    int waiting() {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    // Jobs posted and not yet run to their end.
    int busy() {
        std::lock_guard lock(mutex_);
        return busy_;
    }

private:
    std::mutex mutex_;
    std::condition_variable gate_;
    bool open_ = false;
    int waiting_ = 0;
    int busy_ = 0;
    WorkerPool pool_;  // last: its threads are joined before the gate goes
};

// Keeps every job until the test runs it, on the interface thread, in the order it picks.
class ManualWorkers final : public Workers {
public:
    void post(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    // Runs the jobs posted in [from, to) that have not run.
    void run(size_t from, size_t to) {
        for (size_t i = from; i < to && i < jobs.size(); ++i)
            if (auto job = std::exchange(jobs[i], nullptr)) job();
    }
    std::vector<std::function<void()>> jobs;
};

// Whether an event posted now is handled while the workers hold their jobs.
bool loopAnswers() {
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    return fakes::pumpUntil([&handled] { return handled; });
}

struct LoadOutcome {
    std::optional<bool> answer;
    bool cancelled = false;
};

Task<> notePictures(Task<std::vector<PreviewController::Picture>> read,
                    std::optional<std::vector<PreviewController::Picture>>* got) {
    *got = co_await std::move(read);
}
Task<> markAnswered(Task<std::vector<PreviewController::Picture>> read, bool* answered) {
    co_await std::move(read);
    *answered = true;
}

Task<> awaitLoad(Task<bool> load, std::shared_ptr<LoadOutcome> out) {
    try {
        out->answer = co_await load;
    } catch (const Cancelled&) {
        out->cancelled = true;
    }
}

}  // namespace

TEST(PreviewWorkers, TheLoopGoesOnWhileMediaOpensAndTearDownAppliesNothing) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    ASSERT_EQ(fixtures::writeMovie(folder / "other.mov", {}), "");
    ASSERT_EQ(fixtures::writeScenePack(folder / "pack"), "");
    const SceneOptions pack{folder / "pack", 0.9f, std::nullopt};
    const int threadsBefore = WorkerPool::liveThreads();
    {
        auto workers = std::make_shared<GatedWorkers>(3);
        auto services = std::make_shared<fakes::FakeServices>(workers);
        auto preview = std::make_unique<PreviewController>(1280, 720, services);
        TaskScope test;

        // The footage opens on a worker; nothing of it shows until it has.
        auto first = std::make_shared<LoadOutcome>();
        test.keep(awaitLoad(preview->load(folder / "clip.mov"), first));
        ASSERT_TRUE(fakes::pumpUntil([&] { return workers->waiting() == 1; }));
        EXPECT_TRUE(loopAnswers()) << "the loop stalled behind the footage open";
        EXPECT_FALSE(first->answer);
        EXPECT_EQ(preview->loadedMedia(), nullptr);
        EXPECT_TRUE(services->log.empty());
        workers->open();
        ASSERT_TRUE(fakes::pumpUntil([&] { return first->answer.has_value(); }));
        EXPECT_TRUE(*first->answer);
        EXPECT_TRUE(preview->isPlaying());

        // The filmstrip and a scene pack wait together.
        workers->close();
        preview->pushes().setScene(pack);
        services->clock_.settle();  // both start on the next turn
        ASSERT_TRUE(fakes::pumpUntil([&] { return workers->waiting() == 2; }));
        EXPECT_TRUE(loopAnswers()) << "the loop stalled behind the filmstrip or the scene pack";
        EXPECT_TRUE(preview->filmstrip().empty());
        EXPECT_FALSE(preview->pushes().hasScenePlayback());
        workers->open();
        ASSERT_TRUE(
            fakes::pumpUntil([&] { return !preview->filmstrip().empty() && preview->pushes().hasScenePlayback(); }));

        // Torn down while a filmstrip, a load and a scene pack wait: each task
        // ends at once, and the late answers find nothing to apply.
        auto second = std::make_shared<LoadOutcome>();
        test.keep(awaitLoad(preview->load(folder / "other.mov"), second));
        ASSERT_TRUE(fakes::pumpUntil([&] { return second->answer.has_value(); }));
        workers->close();
        services->clock_.settle();  // the new recording's filmstrip starts
        auto third = std::make_shared<LoadOutcome>();
        test.keep(awaitLoad(preview->load(folder / "clip.mov"), third));
        preview->pushes().setScene(std::nullopt);
        preview->pushes().setScene(pack);
        services->clock_.settle();
        ASSERT_TRUE(fakes::pumpUntil([&] { return workers->waiting() == 3; }));
        const size_t logged = services->log.size();
        const size_t players = services->players.size();
        preview.reset();
        EXPECT_TRUE(third->cancelled);
        EXPECT_EQ(test.running(), 0u);
        workers->open();
        // Every job ends on its worker, so the services and the pool go here.
        ASSERT_TRUE(fakes::pumpUntil([&] { return workers->busy() == 0; }));
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(services->log.size(), logged);
        EXPECT_EQ(services->players.size(), players);
    }
    EXPECT_EQ(WorkerPool::liveThreads(), threadsBefore);
}

// Pictures asked of the recording are decoded on a worker and answered on
// the interface thread; a controller torn down meanwhile answers nothing.
TEST(PreviewWorkers, PicturesAreReadOnAWorkerAndTearDownAnswersNothing) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    auto workers = std::make_shared<GatedWorkers>(2);
    auto services = std::make_shared<fakes::FakeServices>(workers);
    auto preview = std::make_unique<PreviewController>(1280, 720, services);
    TaskScope test;
    auto loaded = std::make_shared<LoadOutcome>();
    workers->open();
    test.keep(awaitLoad(preview->load(folder / "clip.mov"), loaded));
    ASSERT_TRUE(fakes::pumpUntil([&] { return loaded->answer.has_value() && workers->busy() == 0; }));

    workers->close();
    std::optional<std::vector<PreviewController::Picture>> got;
    test.keep(notePictures(preview->probes().videoFrames({0, 1}, 32, test.token()), &got));
    ASSERT_TRUE(fakes::pumpUntil([&] { return workers->waiting() == 1; }));
    EXPECT_TRUE(loopAnswers()) << "the loop stalled behind the pictures";
    EXPECT_FALSE(got);
    workers->open();
    ASSERT_TRUE(fakes::pumpUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 2u);
    for (const auto& picture : *got) {
        ASSERT_NE(picture, nullptr);
        EXPECT_LE(std::max(picture->width(), picture->height()), 32);
    }

    workers->close();
    bool answered = false;
    test.keep(markAnswered(preview->probes().videoFrames({0.5}, 32, test.token()), &answered));
    ASSERT_TRUE(fakes::pumpUntil([&] { return workers->waiting() == 1; }));
    preview.reset();
    workers->open();
    ASSERT_TRUE(fakes::pumpUntil([&] { return workers->busy() == 0; }));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(answered);
}

// Each kind of result: the older request's work finishes after the newer
// one's, and only the newer shows.
TEST(PreviewWorkers, AnOlderResultThatFinishesLastNeverLands) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    ASSERT_EQ(fixtures::writePicture(folder / "tall.png", 64, 128, 3), "");
    ASSERT_EQ(fixtures::writePicture(folder / "wide.png", 96, 128, 4), "");
    ASSERT_EQ(fixtures::writeScenePack(folder / "pack"), "");
    std::ofstream(folder / "broken.mov") << "not a movie";

    struct Fixture {
        std::shared_ptr<ManualWorkers> workers;
        std::shared_ptr<fakes::FakeServices> services;
        std::unique_ptr<PreviewController> preview;
        TaskScope loads;
        std::shared_ptr<LoadOutcome> older = std::make_shared<LoadOutcome>();
    };
    AudioSettings firstSong, secondSong;
    firstSong.clips = {AudioClip{}};
    firstSong.clips[0].url = folder / "first.wav";
    secondSong.clips = {AudioClip{}};
    secondSong.clips[0].url = folder / "second.wav";
    const Rgb solid{0.2f, 0.3f, 0.4f};

    struct Case {
        const char* name;
        std::function<void(Fixture&)> older, newer, check;
    };
    const std::vector<Case> cases = {
        {"load", [&](Fixture& f) { f.loads.keep(awaitLoad(f.preview->load(folder / "tall.png"), f.older)); },
         [&](Fixture& f) {
             f.loads.keep(awaitLoad(f.preview->load(folder / "wide.png"), std::make_shared<LoadOutcome>()));
         },
         [&](Fixture& f) {
             EXPECT_EQ(f.preview->videoSize(), (Size{96, 128}));
             EXPECT_TRUE(f.older->cancelled);
         }},
        {"background",
         [&](Fixture& f) { f.preview->pushes().setBackground(BackgroundChoice::Image{folder / "tall.png"}); },
         [&](Fixture& f) { f.preview->pushes().setBackground(BackgroundChoice::Solid{solid}); },
         [&](Fixture& f) { EXPECT_EQ(f.services->current->backgroundColors[0], solid); }},
        {"music",
         [&](Fixture& f) {
             f.preview->playback().setAudio(firstSong);
             f.services->clock_.advance(0.3);
         },
         [&](Fixture& f) {
             f.preview->playback().setAudio(secondSong);
             f.services->clock_.advance(0.3);
         },
         [&](Fixture& f) {
             ASSERT_EQ(f.services->mixes.size(), 1u);
             EXPECT_EQ(f.services->mixes[0].tracks[0].pieces[0].file, secondSong.clips[0].url);
         }},
        {"scene",
         [&](Fixture& f) {
             f.preview->pushes().setScene(SceneOptions{folder / "pack", 0.9f, std::nullopt});
             f.services->clock_.settle();
         },
         [&](Fixture& f) {
             f.preview->pushes().setScene(SceneOptions{folder / "missing-pack", 0.9f, std::nullopt});
             f.services->clock_.settle();
         },
         [&](Fixture& f) {
             EXPECT_FALSE(f.preview->pushes().hasScenePlayback());
             EXPECT_TRUE(f.preview->error().has_value());
         }},
        {"outer screen",
         [&](Fixture& f) {
             f.preview->extras().setOuterVideo(folder / "wide.png", 0);
             f.services->clock_.settle();
         },
         [&](Fixture& f) {
             f.preview->extras().setOuterVideo(folder / "broken.mov", 0);
             f.services->clock_.settle();
         },
         [&](Fixture& f) {
             EXPECT_FALSE(f.preview->extras().hasOuterScreen());
             EXPECT_EQ(f.preview->error(), "Couldn't read outer screen broken.mov");
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.workers = std::make_shared<ManualWorkers>();
        f.services = std::make_shared<fakes::FakeServices>(f.workers);
        f.preview = std::make_unique<PreviewController>(1280, 720, f.services);
        // Runs the jobs of [from, to), hands their answers back and lets what they started run.
        const auto finish = [&f](size_t from, size_t to) {
            f.workers->run(from, to);
            QCoreApplication::sendPostedEvents();
            f.services->clock_.settle();
        };
        f.preview->setReduceMotion(true);
        auto primary = std::make_shared<LoadOutcome>();
        f.loads.keep(awaitLoad(f.preview->load(folder / "clip.mov"), primary));
        for (int i = 0; i < 4; ++i) finish(0, f.workers->jobs.size());  // the load, then its filmstrip
        ASSERT_EQ(primary->answer, true);

        const size_t olderFrom = f.workers->jobs.size();
        c.older(f);
        const size_t newerFrom = f.workers->jobs.size();
        c.newer(f);
        const size_t newerTo = f.workers->jobs.size();
        ASSERT_GT(newerFrom, olderFrom) << "the older request has no work waiting";
        ASSERT_GT(newerTo, newerFrom) << "the newer request has no work waiting";
        finish(newerFrom, newerTo);
        finish(olderFrom, newerFrom);
        finish(0, f.workers->jobs.size());
        c.check(f);
    }
}

namespace {

// A renderer that counts its end.
class EndingRenderer final : public fakes::RecordingRenderer {
public:
    EndingRenderer(std::vector<std::string>& log, std::shared_ptr<int> ended)
        : RecordingRenderer(log), ended_(std::move(ended)) {}
    ~EndingRenderer() override { ++*ended_; }

private:
    std::shared_ptr<int> ended_;  // outlives the services: a job the workers drop ends it last
};

class EndingServices final : public fakes::FakeServices {
public:
    using FakeServices::FakeServices;
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& s) override {
        settings.push_back(s);
        log.push_back("makeRenderer");
        return std::make_unique<EndingRenderer>(log, ended);
    }
    std::shared_ptr<int> ended = std::make_shared<int>(0);
};

}  // namespace

// An engine's tear-down takes tens of milliseconds: the renderer a new one
// replaced ends in a job of the workers, not on the interface thread.
TEST(PreviewWorkers, AReplacedRendererEndsOnAWorker) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    auto workers = std::make_shared<ManualWorkers>();
    auto services = std::make_shared<EndingServices>(workers);
    PreviewController preview(1280, 720, services);
    const auto finish = [&](size_t from) {
        workers->run(from, workers->jobs.size());
        QCoreApplication::sendPostedEvents();
        services->clock_.settle();
    };
    const auto made = [&] { return std::count(services->log.begin(), services->log.end(), "makeRenderer"); };
    TaskScope loads;
    auto load = std::make_shared<LoadOutcome>();
    loads.keep(awaitLoad(preview.load(folder / "clip.mov"), load));
    for (int i = 0; i < 4; ++i) finish(0);
    ASSERT_EQ(load->answer, true);
    ASSERT_EQ(made(), 1);

    // The first replaced renderer is kept a while (a look's undo may put it
    // back); the second replacement lets it go.
    preview.setAspect(OutputAspect::square);
    for (int i = 0; i < 4; ++i) finish(0);
    ASSERT_EQ(made(), 2);
    const size_t buildFrom = workers->jobs.size();
    preview.setAspect(OutputAspect::portrait);
    const size_t buildTo = workers->jobs.size();
    ASSERT_GT(buildTo, buildFrom);
    finish(buildFrom);  // the newest renderer is made and installed
    ASSERT_EQ(made(), 3);
    preview.playback().seek(0.5);
    QCoreApplication::sendPostedEvents();
    services->clock_.settle();
    EXPECT_EQ(*services->ended, 0) << "a renderer ended on the interface thread";
    for (int i = 0; i < 4; ++i) finish(buildTo);
    EXPECT_EQ(*services->ended, 1);
}

// The renderer is made on a worker. Until the new one is in, the old one
// draws at the size it was made for; a build that a later one outdated
// installs nothing and shows no failure of its own; a current build that
// fails shows as the renderer's failure and leaves the old one drawing.
TEST(PreviewWorkers, OnlyTheNewestRendererIsInstalled) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    auto workers = std::make_shared<ManualWorkers>();
    auto services = std::make_shared<fakes::FakeServices>(workers);
    PreviewController preview(1280, 720, services);
    const auto finish = [&](size_t from, size_t to) {
        workers->run(from, to);
        QCoreApplication::sendPostedEvents();
        services->clock_.settle();
    };
    const auto made = [&] { return std::count(services->log.begin(), services->log.end(), "makeRenderer"); };
    const auto shownWidth = [&] {
        preview.playback().seek(0.5);
        return preview.frames().lastOutput() ? int(preview.frames().lastOutput()->width()) : 0;
    };
    preview.setReduceMotion(true);
    TaskScope loads;
    auto load = std::make_shared<LoadOutcome>();
    loads.keep(awaitLoad(preview.load(folder / "clip.mov"), load));
    finish(0, workers->jobs.size());  // the footage opens; its renderer is still to make
    EXPECT_FALSE(load->answer);
    EXPECT_EQ(made(), 0);
    finish(0, workers->jobs.size());
    ASSERT_EQ(load->answer, true);
    EXPECT_EQ(made(), 1);
    finish(0, workers->jobs.size());  // the filmstrip
    EXPECT_EQ(shownWidth(), 1280);

    const size_t sizeFrom = workers->jobs.size();
    preview.setAspect(OutputAspect::square);
    ASSERT_EQ(workers->jobs.size(), sizeFrom + 1);
    EXPECT_EQ(shownWidth(), 1280) << "the old renderer draws its own size meanwhile";

    // A background's build, then a crop's, which outdates it (and the size's: it reads the new size too).
    const size_t backgroundFrom = workers->jobs.size();
    preview.pushes().setBackground(BackgroundChoice::Solid{Rgb{0.2f, 0.3f, 0.4f}});
    finish(backgroundFrom, workers->jobs.size());
    const size_t olderBuild = workers->jobs.size() - 1;
    ASSERT_GT(olderBuild, backgroundFrom) << "the background's renderer is not waiting";
    const CropSettings crop{0.1f, 0.1f, 0, 0};
    preview.pushes().setCrop(crop);
    finish(olderBuild + 1, workers->jobs.size());
    EXPECT_EQ(made(), 2);
    EXPECT_EQ(shownWidth(), 1080);
    services->rendererFails = true;
    finish(0, workers->jobs.size());  // the outdated builds end last, failing
    EXPECT_EQ(preview.error(), std::nullopt);
    EXPECT_EQ(services->settings.back().cropH, crop.rect()[3]);
    EXPECT_EQ(shownWidth(), 1080);

    preview.pushes().setCrop(CropSettings{});
    finish(0, workers->jobs.size());
    ASSERT_TRUE(preview.error().has_value());
    EXPECT_NE(preview.error()->find("no GPU"), std::string::npos);
    EXPECT_EQ(shownWidth(), 1080);
}
