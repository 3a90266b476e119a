// A seek while paused shows the frame at hand at once and reads the exact
// frame on a worker: the interface thread goes on while the decoder works,
// the frame lands once it is read, and only the newest seek's frame shows.
// The frame at hand is drawn on one sub-frame (it is drawn again as soon as
// the read is in), the exact frame on all of them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/Preview.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

namespace {

// A decoder that holds every read, where it runs, until the test lets go;
// a read on the interface thread is noted instead of held (it would never
// be let go).
class HeldDecoder {
public:
    explicit HeldDecoder(std::thread::id interfaceThread) : interface_(interfaceThread) {}
    void hold() {
        std::unique_lock lock(mutex_);
        if (std::this_thread::get_id() == interface_) {
            blocked_ = true;
            return;
        }
        ++held_;
        released_.wait(lock, [this] { return open_; });
        --held_;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }
    int held() {
        std::lock_guard lock(mutex_);
        return held_;
    }
    bool blockedTheInterfaceThread() {
        std::lock_guard lock(mutex_);
        return blocked_;
    }

private:
    const std::thread::id interface_;
    bool blocked_ = false;
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    int held_ = 0;
};

// Whether an event posted now is handled: the interface thread's loop turns.
bool loopTurns() {
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    return fakes::pumpUntil([&handled] { return handled; });
}

Task<> awaitLoaded(Task<bool> load, std::shared_ptr<std::optional<bool>> answer) { *answer = co_await load; }

// The time in tenths of a second the exact frame given to the renderer spells.
int spelledTenths(uint64_t input) { return int(std::to_integer<uint8_t>(Surface::fromHandle(input)->row(0)[0])); }

}  // namespace

TEST(PreviewPausedSeek, TheExactFrameIsReadOnAWorkerAndOnlyTheNewestLands) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    auto decoder = std::make_shared<HeldDecoder>(std::this_thread::get_id());
    {
        auto services = std::make_shared<fakes::FakeServices>(std::make_shared<WorkerPool>(2));
        PreviewController preview(1280, 720, services);
        TaskScope test;
        auto loaded = std::make_shared<std::optional<bool>>();
        test.keep(awaitLoaded(preview.load(folder / "clip.mov"), loaded));
        ASSERT_TRUE(fakes::pumpUntil([&] { return loaded->has_value(); }));
        ASSERT_TRUE(**loaded);
        for (int i = 0; i < 6; ++i) {  // the first refreshes bring the first frame
            services->clock_.advance(1.0 / 60);
            preview.playback().tick();
        }
        preview.playback().pause();
        services->player->decoding = [decoder](double) { decoder->hold(); };
        const fakes::RecordingRenderer& renderer = *services->current;
        const size_t before = renderer.renders.size();

        preview.playback().seek(1.2);
        services->clock_.settle();  // the frame at hand is drawn and the read starts on the next turn
        EXPECT_EQ(renderer.renders.size(), before + 1);
        EXPECT_EQ(renderer.lastMaxSamples, 1u);
        ASSERT_FALSE(decoder->blockedTheInterfaceThread());
        ASSERT_TRUE(fakes::pumpUntil([&] { return decoder->held() == 1; }));
        EXPECT_TRUE(loopTurns()) << "the interface thread waits for the decoder";
        EXPECT_EQ(renderer.renders.size(), before + 1);

        // A newer seek while the decoder holds the older read: it returns at
        // once, and its read outdates the older one.
        preview.playback().seek(0.4);
        services->clock_.settle();
        EXPECT_EQ(renderer.renders.size(), before + 2);
        ASSERT_TRUE(fakes::pumpUntil([&] { return decoder->held() == 2; }));
        EXPECT_TRUE(loopTurns());
        EXPECT_EQ(services->player->frameAsks, (std::vector<double>{1.2, 0.4}));

        decoder->release();
        ASSERT_TRUE(fakes::pumpUntil([&] { return renderer.renders.size() == before + 3; },
                                     std::chrono::seconds(1800), [&] { services->clock_.turn(); }));
        ASSERT_TRUE(fakes::pumpUntil([&] { return decoder->held() == 0; }));
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            services->clock_.turn();
        }
        EXPECT_EQ(renderer.renders.size(), before + 3);  // the older read's frame never lands
        EXPECT_EQ(spelledTenths(renderer.lastInput), 4);
        EXPECT_EQ(renderer.lastMaxSamples, PlaybackQuality::kFullSamples);
    }
}
