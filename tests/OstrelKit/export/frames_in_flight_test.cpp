// Frames drawn on several renderers at once: the order they come back in,
// what is held meanwhile, renderers that cannot be built or fail, and
// cancelling. The recording is one picture and the renderers are fakes that
// write each frame's number into its first pixels, so no GPU is needed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "OstrelKit/export/FramesInFlight.h"
#include "support/IdleRenderer.h"

using namespace ostrel;

namespace {

constexpr int64_t kFlightFps = 10;

ExportJob flightJob() {
    ExportJob job;
    job.scene.media.kind = MediaInput::Kind::still;
    job.scene.media.picture = VideoFrame::make(4, 4);
    job.scene.media.duration = 10;
    job.scene.seconds = 10;
    job.scene.timing = CardTiming(10, 0, 0);
    return job;
}

FramesPlan flightPlan(int64_t count, size_t renderers, size_t inFlight = 0) {
    FramesPlan p;
    p.width = 8;
    p.height = 4;
    p.fps = kFlightFps;
    p.count = count;
    p.frameDuration = 1.0 / double(kFlightFps);
    p.renderers = renderers;
    p.inFlight = inFlight;
    return p;
}

// What the fakes of one test share: the frames drawn so far, when a frame
// may be drawn, and what happens before it is.
struct FlightDrawing {
    std::mutex lock;
    std::condition_variable changed;
    std::set<int64_t> drawn;
    std::function<bool(const std::set<int64_t>& drawn, int64_t index)> mayDraw;
    std::function<void(int64_t index)> before;  // may throw
    std::atomic<int64_t> latest{-1};
    std::atomic<int> made{0};
    bool waitedTooLong = false;
};

class NumberingRenderer : public fakes::IdleRenderer {
public:
    explicit NumberingRenderer(std::shared_ptr<FlightDrawing> d) : d_(std::move(d)) {}
    void renderFrameWithBackground(double t, double, uint32_t, uint64_t, uint64_t, uint64_t output) override {
        const int64_t index = std::llround(t * double(kFlightFps));
        int64_t latest = d_->latest.load();
        while (index > latest && !d_->latest.compare_exchange_weak(latest, index)) {}
        if (d_->before) d_->before(index);
        std::unique_lock l(d_->lock);
        if (d_->mayDraw &&
            !d_->changed.wait_for(l, std::chrono::seconds(60), [&] { return d_->mayDraw(d_->drawn, index); })) {
            d_->waitedTooLong = true;
        }
        std::memcpy(Surface::fromHandle(output)->base(), &index, sizeof index);
        d_->drawn.insert(index);
        d_->changed.notify_all();
    }

private:
    std::shared_ptr<FlightDrawing> d_;
};

FramesInFlight::MakeRenderer numberingRenderers(const std::shared_ptr<FlightDrawing>& d) {
    return [d] {
        ++d->made;
        return std::unique_ptr<FrameRendererProtocol>(new NumberingRenderer(d));
    };
}

int64_t flightNumber(const Surface& s) {
    int64_t v = -1;
    std::memcpy(&v, s.base(), sizeof v);
    return v;
}

}  // namespace

TEST(FramesInFlight, ComeInTheirOrderWhateverOrderTheyAreDrawnIn) {
    const ExportJob job = flightJob();
    auto d = std::make_shared<FlightDrawing>();
    // Frame 0 is drawn last of the first three: three renderers are at work at once.
    d->mayDraw = [](const std::set<int64_t>& drawn, int64_t i) { return i != 0 || (drawn.count(1) && drawn.count(2)); };
    auto frames = FramesInFlight::start(job, flightPlan(12, 3), {}, numberingRenderers(d));
    ASSERT_TRUE(frames.ok()) << frames.error().description();
    for (int64_t i = 0; i < 12; ++i) {
        auto frame = (*frames)->next({});
        ASSERT_TRUE(frame.ok()) << frame.error().description();
        EXPECT_EQ(frame->index, i);
        ASSERT_TRUE(frame->surface);
        EXPECT_EQ(flightNumber(*frame->surface), i);
        EXPECT_FALSE(frame->picture);
    }
    EXPECT_FALSE(d->waitedTooLong);
    auto past = (*frames)->next({});
    ASSERT_FALSE(past.ok());
    EXPECT_EQ(past.error().kind, ExportError::Kind::writer);
    // Two renderers can draw these, so the third may still be building by now;
    // once the frames are gone every one the plan asked for was made.
    EXPECT_LE((*frames)->renderersBuilt(), 3u);
    frames->reset();
    EXPECT_EQ(d->made.load(), 3);
}

TEST(FramesInFlight, HoldNoMoreFramesThanAskedAndConvertOnTheRenderersThreads) {
    const ExportJob job = flightJob();
    auto d = std::make_shared<FlightDrawing>();
    const size_t inFlight = 3;
    auto convert = [] { return FrameConverter::make(Surface::BGRA, 8, 4, AV_PIX_FMT_YUV420P); };
    auto frames = FramesInFlight::start(job, flightPlan(30, 2, inFlight), convert, numberingRenderers(d));
    ASSERT_TRUE(frames.ok()) << frames.error().description();
    for (int64_t i = 0; i < 30; ++i) {
        auto frame = (*frames)->next({});
        ASSERT_TRUE(frame.ok()) << frame.error().description();
        EXPECT_EQ(frame->index, i);
        EXPECT_FALSE(frame->surface);
        ASSERT_TRUE(frame->picture);
        EXPECT_EQ(frame->picture->format, AV_PIX_FMT_YUV420P);
        EXPECT_EQ(frame->picture->width, 8);
        // Nothing is drawn further ahead than the frames in flight allow.
        EXPECT_LT(d->latest.load(), i + 1 + int64_t(inFlight));
    }
    // Converted frames give their surfaces back at once: no more than one a frame in flight.
    EXPECT_LE((*frames)->surfacesMade(), inFlight + 1);
    // And a frame read ahead holds none: one a renderer drawing.
    EXPECT_LE((*frames)->surfacesMade(), 2u);
}

// A large movie's frames wait as drawn, one a renderer: nothing is drawn
// past the frames taken and one more a renderer, and a surface let go
// before the next frame is asked for is drawn in again.
TEST(FramesInFlight, OneFrameARendererDrawsNoFurtherAheadAndReusesTheSurfacesLetGo) {
    const ExportJob job = flightJob();
    for (const size_t renderers : {size_t(1), size_t(2)}) {
        SCOPED_TRACE(testing::Message() << renderers << " renderers");
        auto d = std::make_shared<FlightDrawing>();
        FramesPlan plan = flightPlan(12, renderers);
        plan.aheadEach = 1;
        auto frames = FramesInFlight::start(job, plan, {}, numberingRenderers(d));
        ASSERT_TRUE(frames.ok()) << frames.error().description();
        for (int64_t i = 0; i < 12; ++i) {
            auto frame = (*frames)->next({});
            ASSERT_TRUE(frame.ok()) << frame.error().description();
            ASSERT_TRUE(frame->surface);
            EXPECT_EQ(flightNumber(*frame->surface), i);
            EXPECT_LT(d->latest.load(), i + int64_t(renderers));
        }
        EXPECT_LE((*frames)->surfacesMade(), renderers);
    }
}

TEST(FramesInFlight, ARendererThatCannotBeBuiltLeavesTheFramesToTheOthers) {
    const ExportJob job = flightJob();
    auto d = std::make_shared<FlightDrawing>();
    std::atomic<int> made{0};
    auto someFail = [&made, d]() -> std::unique_ptr<FrameRendererProtocol> {
        if (made++ == 0) throw RenderError::gpu("no second device");
        return std::make_unique<NumberingRenderer>(d);
    };
    auto frames = FramesInFlight::start(job, flightPlan(8, 2), {}, someFail);
    ASSERT_TRUE(frames.ok());
    for (int64_t i = 0; i < 8; ++i) {
        auto frame = (*frames)->next({});
        ASSERT_TRUE(frame.ok()) << frame.error().description();
        EXPECT_EQ(flightNumber(*frame->surface), i);
    }
    EXPECT_EQ((*frames)->renderersBuilt(), 1u);

    // None built: the first error is thrown where the frames are taken, every time.
    auto noneBuilt = FramesInFlight::start(job, flightPlan(8, 2), {}, []() -> std::unique_ptr<FrameRendererProtocol> {
        throw RenderError::gpu("no device at all");
    });
    ASSERT_TRUE(noneBuilt.ok());
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            (void)(*noneBuilt)->next({});
            ADD_FAILURE() << "no error";
        } catch (const RenderError& e) {
            EXPECT_EQ(e.description(), RenderError::gpu("no device at all").description());
        }
    }
}

TEST(FramesInFlight, AFurtherRendererIsBuiltOnlyWhereTheFreeMemoryHoldsItTwice) {
    constexpr uint64_t MB = 1024 * 1024;
    struct Case {
        size_t wanted;
        uint32_t width, height;
        std::optional<uint64_t> available;
        size_t built;
    };
    // A 3840x2160 renderer weighs about 950 MB, a 2560x1440 one about 420,
    // a 1920x1080 one about 240.
    const Case cases[] = {
        {2, 2560, 1440, std::nullopt, 2},  // unknown: as asked
        {2, 2560, 1440, 8000 * MB, 2},    {2, 2560, 1440, 800 * MB, 1}, {1, 2560, 1440, 8000 * MB, 1},
        {2, 3840, 2160, 1500 * MB, 1},    {0, 3840, 2160, 0, 1},  // the first one always
        {3, 1920, 1080, 1000 * MB, 3},    {3, 1920, 1080, 700 * MB, 2}, {3, 1920, 1080, 100 * MB, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(affordableRenderers(c.wanted, c.width, c.height, c.available), c.built)
            << c.wanted << " at " << c.width << "x" << c.height << " with "
            << (c.available ? std::to_string(*c.available / MB) + " MB" : std::string("unknown"));
    }
    // This machine says what it has free.
    ASSERT_TRUE(memoryAvailable().has_value());
    EXPECT_GT(*memoryAvailable(), 0u);
}

TEST(FramesInFlight, AFurtherRendererIsBuiltOnlyWithinTheExportsMemoryBudget) {
    constexpr uint64_t MB = 1024 * 1024;
    constexpr uint64_t plenty = 64 * 1024 * MB;
    struct Case {
        size_t wanted;
        uint32_t width, height;
        uint64_t budget;
        size_t built;
    };
    const Case cases[] = {
        // A second 3840x2160 renderer would take the export near 3 GB.
        {2, 3840, 2160, kExportMemoryBudget, 1}, {2, 3840, 2160, 4096 * MB, 2},
        {2, 2560, 1440, kExportMemoryBudget, 2}, {4, 1920, 1080, kExportMemoryBudget, 4},
        {8, 1920, 1080, kExportMemoryBudget, 4}, {2, 1920, 1080, 0, 1},  // the first one whatever the budget
    };
    for (const Case& c : cases) {
        const size_t built = affordableRenderers(c.wanted, c.width, c.height, plenty, c.budget);
        EXPECT_EQ(built, c.built) << c.wanted << " at " << c.width << "x" << c.height << " within " << c.budget / MB
                                  << " MB";
        // The estimate of what was built fits, and one more would not.
        if (built > 1) {
            EXPECT_LE(exportBytes(built, c.width, c.height), c.budget);
        }
        if (built < c.wanted) {
            EXPECT_GT(exportBytes(built + 1, c.width, c.height), c.budget);
        }
    }

    // The frames of a 3840x2160 export are drawn on one renderer, however much is free.
    const ExportJob job = flightJob();
    auto d = std::make_shared<FlightDrawing>();
    FramesPlan plan = flightPlan(3, 2);
    plan.width = 3840;
    plan.height = 2160;
    auto frames = FramesInFlight::start(job, plan, {}, numberingRenderers(d));
    ASSERT_TRUE(frames.ok()) << frames.error().description();
    for (int64_t i = 0; i < 3; ++i) {
        auto frame = (*frames)->next({});
        ASSERT_TRUE(frame.ok()) << frame.error().description();
        EXPECT_EQ(flightNumber(*frame->surface), i);
    }
    frames->reset();
    EXPECT_EQ(d->made.load(), 1);
}

// A renderer told to stop draws until it is: the frames being drawn when the
// frames go must stop halfway, not be drawn out.
class StoppableRenderer : public fakes::IdleRenderer {
public:
    explicit StoppableRenderer(std::shared_ptr<FlightDrawing> d) : d_(std::move(d)) {}
    void stopWhen(const std::atomic<bool>* stop) override { stop_ = stop; }
    void renderFrameWithBackground(double, double, uint32_t, uint64_t, uint64_t, uint64_t) override {
        ++d_->made;  // frames begun
        d_->changed.notify_all();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!(stop_ && stop_->load())) {
            if (std::chrono::steady_clock::now() > until) {
                d_->waitedTooLong = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    std::shared_ptr<FlightDrawing> d_;
    const std::atomic<bool>* stop_ = nullptr;
};

TEST(FramesInFlight, FramesBeingDrawnStopWhenTheFramesGo) {
    const ExportJob job = flightJob();
    auto d = std::make_shared<FlightDrawing>();
    auto frames = FramesInFlight::start(job, flightPlan(20, 2), {},
                                        [d] { return std::make_unique<StoppableRenderer>(d); });
    ASSERT_TRUE(frames.ok());
    int checks = 0;
    auto cancelled = [&] { return ++checks > 3; };  // reads ahead, then gives up waiting
    EXPECT_FALSE((*frames)->next(cancelled).ok());
    {
        std::unique_lock l(d->lock);
        ASSERT_TRUE(d->changed.wait_for(l, std::chrono::seconds(5), [&] { return d->made.load() >= 2; }));
    }
    frames->reset();
    EXPECT_FALSE(d->waitedTooLong) << "a frame being drawn was drawn out";
}

TEST(FramesInFlight, AFailedFrameOrACancelEndsTheFrames) {
    const ExportJob job = flightJob();
    {
        auto d = std::make_shared<FlightDrawing>();
        d->before = [](int64_t i) {
            if (i == 4) throw RenderError::gpu("device lost at frame 4");
        };
        auto frames = FramesInFlight::start(job, flightPlan(20, 2), {}, numberingRenderers(d));
        ASSERT_TRUE(frames.ok());
        int64_t taken = 0;
        bool thrown = false;
        for (int i = 0; i < 20 && !thrown; ++i) {
            try {
                auto frame = (*frames)->next({});
                ASSERT_TRUE(frame.ok()) << frame.error().description();
                EXPECT_EQ(frame->index, taken++);
            } catch (const RenderError& e) {
                EXPECT_EQ(e.description(), RenderError::gpu("device lost at frame 4").description());
                thrown = true;
            }
        }
        EXPECT_TRUE(thrown);
        EXPECT_LE(taken, 4);
        EXPECT_THROW((void)(*frames)->next({}), RenderError);
    }  // the renderers' threads are joined here

    auto d = std::make_shared<FlightDrawing>();
    auto frames = FramesInFlight::start(job, flightPlan(20, 2), {}, numberingRenderers(d));
    ASSERT_TRUE(frames.ok());
    int64_t taken = 0;
    auto cancelled = [&] { return taken >= 3; };
    for (; taken < 3; ++taken) ASSERT_TRUE((*frames)->next(cancelled).ok());
    auto stopped = (*frames)->next(cancelled);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error(), ExportError::cancelled());
}
