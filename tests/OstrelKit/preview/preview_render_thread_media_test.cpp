// The preview's frames drawn on a render thread by a renderer that takes
// 600 ms a frame: the interface thread's turns never wait on it nor on the
// recording's next frame, read where the frame draws, the changes
// of one turn are drawn once, and of the requests made while a frame draws
// only the newest is drawn and shown.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

namespace {

constexpr double kSlowFrameCost = 0.6;

// What the interface thread and the render thread spent in the renderer.
struct RendererSpent {
    bool onRenderThread = false;
    double interface = 0;
    double render = 0;
    void charge(double seconds) { (onRenderThread ? render : interface) += seconds; }
};

// Takes 600 ms a frame on whichever thread draws, and paints each frame with
// the number of looks it was given so far, so a shown frame tells its request.
class SlowFrameRenderer final : public fakes::RecordingRenderer {
public:
    SlowFrameRenderer(std::vector<std::string>& log, RendererSpent& spent) : RecordingRenderer(log), spent_(spent) {}
    ~SlowFrameRenderer() override {
        if (ended) ++*ended;
    }
    void setStyle(const Style& s) override {
        ++looks;
        RecordingRenderer::setStyle(s);
    }
    void renderFrameWithBackground(double t, double frameDuration, uint32_t maxSamples, uint64_t input,
                                   uint64_t background, uint64_t output) override {
        spent_.charge(kSlowFrameCost);
        if (breaks) throw std::logic_error("the renderer broke");
        events.push_back("render");
        fill = std::array<uint8_t, 4>{uint8_t(looks), 0, 0, 255};
        RecordingRenderer::renderFrameWithBackground(t, frameDuration, maxSamples, input, background, output);
    }
    void releaseFrameTargets() override { events.push_back("release"); }
    bool releaseIdleFrameTargets() override {
        if (working) {
            events.push_back("still working");
            return false;
        }
        events.push_back(spent_.onRenderThread ? "release" : "release off the render thread");
        return true;
    }
    int looks = 0;
    std::shared_ptr<size_t> ended;    // counts the renderers of its kind that have ended
    bool breaks = false;              // throws what is neither a render nor an interface error
    bool working = false;             // its work on the GPU is not done yet
    std::vector<std::string> events;  // "render", "release" and "still working", in order

private:
    RendererSpent& spent_;
};

// The render thread: frames wait until the test has let 600 ms pass (or
// what `cost` says for each).
class HeldFrameDraws final : public Workers {
public:
    HeldFrameDraws(fakes::VirtualScheduler& clock, RendererSpent& spent) : clock_(clock), spent_(spent) {}
    void post(std::function<void()> job) override {
        jobs_.push_back({clock_.now(), cost ? cost() : kSlowFrameCost, std::move(job)});
    }
    // Finishes the frame drawing once its time is up; true when one finished.
    bool finishDue() {
        if (jobs_.empty() || clock_.now() + 1e-9 < jobs_.front().at + jobs_.front().cost) return false;
        auto job = std::move(jobs_.front().job);
        jobs_.pop_front();
        spent_.onRenderThread = true;
        job();
        spent_.onRenderThread = false;
        QCoreApplication::processEvents();  // its answer reaches the interface thread
        return true;
    }
    size_t waiting() const { return jobs_.size(); }
    std::function<double()> cost;  // seconds each frame posted from now on takes

private:
    struct Job {
        double at;
        double cost;
        std::function<void()> job;
    };
    fakes::VirtualScheduler& clock_;
    RendererSpent& spent_;
    std::deque<Job> jobs_;
};

class SlowFrameServices final : public fakes::FakeServices {
public:
    std::unique_ptr<FrameRendererProtocol> renderer(const RenderSettings& s) override {
        settings.push_back(s);
        log.push_back("makeRenderer");
        auto r = std::make_unique<SlowFrameRenderer>(log, spent);
        slow = r.get();
        current = r.get();
        if (offersTwin) {
            r->makeTwin = [this] {
                auto t = std::make_unique<fakes::RecordingRenderer>(twinLog);
                twin = t.get();
                return t;
            };
        }
        return r;
    }
    // As slow as the full one, when `offersLighter`.
    std::unique_ptr<FrameRendererProtocol> lighterRenderer(const RenderSettings& s) override {
        if (!offersLighter) return nullptr;
        lighterSettings.push_back(s);
        auto r = std::make_unique<SlowFrameRenderer>(log, spent);
        r->ended = lightersEnded;
        lighters.push_back(r.get());
        return r;
    }
    RendererSpent spent;
    SlowFrameRenderer* slow = nullptr;
    bool offersLighter = false;
    // The renderers answer queries through a twin of their scene, as the engine's do.
    bool offersTwin = false;
    std::vector<std::string> twinLog;
    fakes::RecordingRenderer* twin = nullptr;  // owned by the preview's renderer
    std::vector<RenderSettings> lighterSettings;
    std::vector<SlowFrameRenderer*> lighters;  // owned by the preview
    std::shared_ptr<size_t> lightersEnded = std::make_shared<size_t>(0);
};

class PreviewRenderThread : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        const auto file = folder / "clip.mov";
        ASSERT_EQ(fixtures::writeMovie(file, {}), "");
        start(file, false);
    }
    // A new preview with its own services and clock, `file` loaded.
    void start(const std::filesystem::path& file, bool offersLighter, bool offersTwin = false) {
        preview.reset();
        held.reset();
        services = std::make_shared<SlowFrameServices>();
        services->offersLighter = offersLighter;
        services->offersTwin = offersTwin;
        held = std::make_shared<HeldFrameDraws>(services->clock_, services->spent);
        services->renderThread_ = held;
        preview = std::make_unique<PreviewController>(320, 180, services);
        ASSERT_TRUE(fakes::finishedNow(preview->load(file)));
    }
    // One turn of the interface thread's loop (a refresh, or `change` and
    // what it asked for); answers what the renderer cost it.
    double turn(const std::function<void()>& change = {}) {
        const double before = services->spent.interface;
        services->clock_.advance(1.0 / 60);
        if (change) change();
        preview->playback().tick();
        services->clock_.turn();
        const double cost = services->spent.interface - before;
        held->finishDue();
        return cost;
    }
    // A movie long enough to play down to the lightest level and on, played
    // (reading ahead) until both lighter renderers have joined.
    void playUntilTheLightersJoin() {
        const auto file = folder / "long.mov";
        ASSERT_EQ(fixtures::writeMovie(file, {.frames = 200}), "");
        start(file, true);
        services->player->offersCursor = true;
        preview->playback().play();
        for (int i = 0; i < 720 && services->lighters.size() < 2; ++i) turn();
        ASSERT_FALSE(services->lighters.empty()) << "playing reached the lighter renderers";
    }
    // Turns until every frame asked for is drawn and answered.
    void drain() {
        for (int i = 0; i < 20 && held->waiting() + services->clock_.pending() > 0; ++i) {
            services->clock_.advance(kSlowFrameCost);
            held->finishDue();
            QCoreApplication::processEvents();
        }
    }
    size_t renders() const { return size_t(std::count(services->log.begin(), services->log.end(), "render")); }
    size_t made() const { return size_t(std::count(services->log.begin(), services->log.end(), "makeRenderer")); }
    uint8_t shownLooks() const {
        const auto out = preview->frames().lastOutput();
        return out ? uint8_t(out->row(0)[0]) : 0;
    }

    fixtures::MediaFolder folder;
    std::shared_ptr<SlowFrameServices> services;
    std::shared_ptr<HeldFrameDraws> held;
    std::unique_ptr<PreviewController> preview;
};

}  // namespace

TEST_F(PreviewRenderThread, PlayingSeekingAndRestylingNeverHoldTheInterfaceThread) {
    preview->playback().play();
    double longest = 0;
    for (int i = 0; i < 180; ++i) longest = std::max(longest, turn());
    for (double to : {0.4, 1.2, 0.8}) longest = std::max(longest, turn([&] { preview->playback().seek(to); }));
    for (float r : {0.1f, 0.2f, 0.3f}) {
        Style look = preview->pushes().style();
        look.reflection = r;
        longest = std::max(longest, turn([&] { preview->pushes().setStyle(look); }));
    }
    EXPECT_LT(longest, 0.02);
    EXPECT_EQ(services->spent.interface, 0);
    // About one frame per 600 ms was drawn, not one per refresh.
    EXPECT_GE(renders(), 4u);
    EXPECT_LE(renders(), 7u);
    EXPECT_LE(held->waiting(), 1u);
    EXPECT_GT(preview->time(), 0.5);  // the playhead ran on
}

TEST_F(PreviewRenderThread, PlayingReadsTheRecordingsNextFrameOnTheRenderThread) {
    services->player->offersCursor = true;
    int onInterface = 0, onRender = 0;
    services->player->frames->reading = [&] { ++(services->spent.onRenderThread ? onRender : onInterface); };
    preview->playback().play();
    for (int i = 0; i < 180; ++i) turn();
    EXPECT_EQ(onInterface, 0);
    EXPECT_GE(onRender, 4);
    EXPECT_LE(size_t(onRender), renders()) << "one read for each frame drawn while playing";
}

TEST_F(PreviewRenderThread, PlayingReadsTheExtraDevicesNextFramesOnTheRenderThread) {
    ASSERT_EQ(fixtures::writeMovie(folder / "extra.mov", {}), "");
    preview->extras().setTracks({DeviceTrack::make(Uuid::random(), std::nullopt, folder / "extra.mov", 2, 0)});
    for (int i = 0; i < 5; ++i) turn();
    ASSERT_GE(services->players.size(), 2u) << "the extra device got no player";
    fakes::SteppedPlayer& extra = *services->players.back();
    extra.offersCursor = true;
    int onInterface = 0, onRender = 0;
    extra.frames->reading = [&] { ++(services->spent.onRenderThread ? onRender : onInterface); };
    preview->playback().play();
    for (int i = 0; i < 180; ++i) turn();
    EXPECT_EQ(onInterface, 0);
    EXPECT_GE(onRender, 4);
    EXPECT_LE(size_t(onRender), renders()) << "one read for each frame drawn while playing";
}

TEST_F(PreviewRenderThread, OnlyTheNewestOfTheRequestsMadeWhileAFrameDrawsIsShown) {
    preview->playback().pause();
    preview->playback().seek(0.2);
    services->clock_.turn();
    ASSERT_EQ(held->waiting(), 1u);
    const size_t before = renders();
    // Three turns, each with its own change, while that frame draws.
    auto restyle = [&](float reflection) {
        Style look = preview->pushes().style();
        look.reflection = reflection;
        preview->pushes().setStyle(look);
        services->clock_.turn();
    };
    restyle(0.1f);
    restyle(0.2f);
    preview->playback().seek(1.5);
    services->clock_.turn();
    restyle(0.3f);
    EXPECT_EQ(held->waiting(), 1u) << "a change made while a frame draws starts no second one";
    // Set-ups made meanwhile wait for the frame, not the interface thread.
    EXPECT_FLOAT_EQ(services->slow->style.reflection, defaultStyle().reflection);

    services->clock_.advance(kSlowFrameCost);
    ASSERT_TRUE(held->finishDue());
    EXPECT_EQ(held->waiting(), 1u) << "one frame follows, with every change";
    services->clock_.advance(kSlowFrameCost);
    ASSERT_TRUE(held->finishDue());
    EXPECT_EQ(held->waiting(), 0u);
    EXPECT_EQ(renders(), before + 2);
    EXPECT_FLOAT_EQ(services->slow->style.reflection, 0.3f);
    EXPECT_DOUBLE_EQ(services->slow->renders.back(), preview->timeline().outputTime(1.5));
    EXPECT_EQ(shownLooks(), uint8_t(services->slow->looks));
}

TEST_F(PreviewRenderThread, AQueryWhileAFrameDrawsSeesTheChangesMadeBeforeIt) {
    preview->playback().pause();
    preview->playback().seek(0.2);
    services->clock_.turn();
    ASSERT_EQ(held->waiting(), 1u);
    std::vector<float> asked;
    services->slow->outlines = [&](const std::vector<double>& times, float) {
        asked.push_back(services->slow->style.reflection);
        return std::vector<float>(times.size() * 16, NAN);
    };
    Style look = preview->pushes().style();
    look.reflection = 0.4f;
    preview->pushes().setStyle(look);
    (void)preview->probes().deviceSamples({0.5}, OutputAspect::landscape);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FLOAT_EQ(asked[0], 0.4f);
}

TEST_F(PreviewRenderThread, AQueryWhileAFrameDrawsIsAnsweredByTheSceneTwinNotTheRendererDrawing) {
    start(folder / "clip.mov", false, true);
    ASSERT_TRUE(services->twin);
    preview->playback().pause();
    preview->playback().seek(0.2);
    services->clock_.turn();
    ASSERT_EQ(held->waiting(), 1u);
    const size_t drawnAsks = services->slow->pointAsks.size();
    Style look = preview->pushes().style();
    look.reflection = 0.4f;
    preview->pushes().setStyle(look);
    const auto point = preview->probes().framePoint(0.5f, 0.5f);
    (void)preview->probes().deviceSamples({0.5}, OutputAspect::landscape);
    // The twin has the change and answers; the renderer drawing is not asked
    // (an engine's would make the interface thread wait for the frame).
    EXPECT_TRUE(point);
    EXPECT_FLOAT_EQ(services->twin->style.reflection, 0.4f);
    EXPECT_FALSE(services->twin->pointAsks.empty());
    EXPECT_EQ(std::count(services->twinLog.begin(), services->twinLog.end(), "deviceOutlines"), 1);
    EXPECT_EQ(services->slow->pointAsks.size(), drawnAsks);
    EXPECT_EQ(std::count(services->log.begin(), services->log.end(), "deviceOutlines"), 0);
    EXPECT_FLOAT_EQ(services->slow->style.reflection, defaultStyle().reflection) << "its set-up waits for the frame";
    drain();
    EXPECT_FLOAT_EQ(services->slow->style.reflection, 0.4f);
}

TEST_F(PreviewRenderThread, AControllerGoingAwayWhileAFrameDrawsLeavesTheFrameItsOwn) {
    preview->playback().pause();
    preview->playback().seek(0.2);
    services->clock_.turn();
    ASSERT_EQ(held->waiting(), 1u);
    preview.reset();
    services->clock_.advance(kSlowFrameCost);
    EXPECT_TRUE(held->finishDue());  // draws into what it holds; nothing answers
    EXPECT_EQ(held->waiting(), 0u);
}

TEST_F(PreviewRenderThread, PlayingDrawsFewerSubFramesAndAStillFrameAllOfThem) {
    preview->playback().play();
    for (int i = 0; i < 600; ++i) turn();
    EXPECT_EQ(services->slow->lastMaxSamples, 1u) << "600 ms frames step down to one sub-frame";

    preview->playback().pause();
    for (int i = 0; i < 120 && held->waiting() + services->clock_.pending() > 0; ++i) turn();
    EXPECT_EQ(held->waiting(), 0u);
    EXPECT_EQ(services->slow->lastMaxSamples, PlaybackQuality::kFullSamples);
    EXPECT_DOUBLE_EQ(services->slow->renders.back(), preview->timeline().outputTime(preview->time()));
    EXPECT_EQ(shownLooks(), uint8_t(services->slow->looks));  // that frame is the one shown
}

// A frame shown while playing counts as played (the heap trim's pace); the
// one still drawing as playing pauses does not: a trim it set off would run
// beside the still frame drawn after it.
TEST_F(PreviewRenderThread, OnlyFramesEndingWhilePlayingCountAsPlayed) {
    preview->playback().play();
    for (int i = 0; i < 240 && services->plays < 2; ++i) turn();
    ASSERT_GE(services->plays, 2) << "frames drawn while playing count";
    for (int i = 0; i < 120 && held->waiting() == 0; ++i) turn();
    ASSERT_EQ(held->waiting(), 1u) << "a frame in flight";
    const int before = services->plays;
    const uint64_t drawn = preview->frames().framesRendered();

    preview->playback().pause();
    drain();
    EXPECT_GE(preview->frames().framesRendered(), drawn + 2) << "the frame in flight, then the still one";
    EXPECT_EQ(services->plays, before);
}

// The player's playing cursor is replaced as it pauses (its decoder would
// hold its pictures); the old one, still read by the frame in flight, ends
// only once the still frame drawn after that frame is out, never between
// them, and a moment after it, as the lighter renderers let go of their
// pages: not while the view paints it.
TEST_F(PreviewRenderThread, TheCursorAFrameDrewFromAsPlayingPausedEndsAfterTheStillFrameIsShown) {
    ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
    for (int i = 0; i < 720 && services->lighters.back()->renders.size() < 3; ++i) turn();
    for (int i = 0; i < 120 && held->waiting() == 0; ++i) turn();
    ASSERT_EQ(held->waiting(), 1u) << "a frame in flight";
    const std::weak_ptr<fakes::SteppedFrames> old = services->player->frames;
    services->player->frames = std::make_shared<fakes::SteppedFrames>();
    const auto released = [&] {
        return std::count_if(services->lighters.begin(), services->lighters.end(),
                             [](const SlowFrameRenderer* r) { return r->events.back() == "release"; });
    };
    const auto before = released();

    preview->playback().pause();
    services->clock_.advance(kSlowFrameCost);
    ASSERT_TRUE(held->finishDue());
    ASSERT_EQ(held->waiting(), 1u) << "the still frame draws";
    EXPECT_FALSE(old.expired()) << "no decoder ends before the still frame";
    services->clock_.advance(kSlowFrameCost);
    ASSERT_TRUE(held->finishDue());
    EXPECT_EQ(services->slow->lastMaxSamples, PlaybackQuality::kFullSamples) << "the still frame is out";
    services->clock_.turn();  // the view paints it
    EXPECT_FALSE(old.expired()) << "nor as it is shown";
    EXPECT_EQ(held->waiting(), 0u) << "nor do the lighter renderers let go then";
    drain();
    EXPECT_TRUE(old.expired()) << "it ends a moment later";
    EXPECT_GT(released(), before) << "and they let go";
}

// Held at a level, playing steps down the ladder no further however slow its
// frames (a timing of two looks draws both at it), and none of its frames is
// the lighter renderers'; let go, it steps on down to them.
TEST_F(PreviewRenderThread, PlayingHeldAtALevelStepsNoFurtherUntilLetGo) {
    const auto file = folder / "long.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {.frames = 200}), "");
    start(file, true);
    const auto lighterRenders = [this] {
        size_t n = 0;
        for (const SlowFrameRenderer* r : services->lighters) n += r->renders.size();
        return n;
    };
    preview->frames().holdPlayingLevel(2);
    preview->playback().play();
    for (int i = 0; i < 300; ++i) turn();
    // The lighter renderers may join meanwhile (each drawing one frame first), but draw none of playing's.
    const size_t full = services->slow->renders.size(), lighter = lighterRenders();
    for (int i = 0; i < 300; ++i) turn();
    EXPECT_GT(services->slow->renders.size(), full + 3) << "playing drew on the full renderer";
    EXPECT_EQ(services->slow->lastMaxSamples, PlaybackQuality::kLevels[2].samples) << "0.6 s frames, held at level 2";
    EXPECT_EQ(lighterRenders(), lighter) << "no frame drawn below the level held";

    preview->frames().holdPlayingLevel(std::nullopt);
    for (int i = 0; i < 480 && lighterRenders() == lighter; ++i) turn();
    EXPECT_GT(lighterRenders(), lighter) << "let go, playing steps on down to the lighter renderers";
}

// The render thread is every window's: a window covered as it pauses draws
// no full frame for nobody, and once seen begins the frame of the state now
// in the same turn, with no refresh or timer first.
TEST_F(PreviewRenderThread, ACoveredWindowsPauseDrawsNothingAndBeingSeenAgainDrawsAtOnce) {
    preview->playback().play();
    for (int i = 0; i < 600; ++i) turn();
    ASSERT_EQ(services->slow->lastMaxSamples, 1u);
    drain();
    preview->frames().setSeen(false);
    preview->playback().pause();
    const size_t before = renders();
    for (int i = 0; i < 120; ++i) turn();
    EXPECT_EQ(renders(), before);
    EXPECT_EQ(held->waiting(), 0u);

    preview->frames().setSeen(true);
    EXPECT_EQ(held->waiting(), 1u) << "begun before any turn";
    drain();
    EXPECT_EQ(services->slow->lastMaxSamples, PlaybackQuality::kFullSamples);
    EXPECT_DOUBLE_EQ(services->slow->renders.back(), preview->timeline().outputTime(preview->time()));
    EXPECT_EQ(shownLooks(), uint8_t(services->slow->looks));
}

// An undo or redo of a look with its own background writes the look, and
// sends the background a step later in the same turn, as the model does.
void writeLook(PreviewController& preview, Scheduler& clock, const Style& look, const BackgroundChoice& background) {
    preview.pushes().setStyle(look);
    clock.after(0, [&preview, background] { preview.pushes().setBackground(background); });
}

TEST_F(PreviewRenderThread, ABackgroundAndGoingBackToOneDrawOnTheRendererThereIs) {
    preview->playback().pause();
    preview->playback().seek(0.5);
    drain();
    const BackgroundChoice studio = preview->pushes().backgroundChoice();
    const Rgb paleColour{0.95f, 0.95f, 0.97f};
    const BackgroundChoice pale = BackgroundChoice::Solid{paleColour};
    const Style studioLook = preview->pushes().style();
    Style paleLook = studioLook;
    paleLook.lightAngleDeg = -10;
    SlowFrameRenderer* const renderer = services->slow;
    const size_t madeBefore = made();

    struct Step {
        const char* name;
        const Style& look;
        const BackgroundChoice& background;
    };
    for (const Step& step : {Step{"a new one", paleLook, pale}, Step{"undo", studioLook, studio},
                             Step{"redo", paleLook, pale}, Step{"undo again", studioLook, studio}}) {
        SCOPED_TRACE(step.name);
        const size_t drawn = renderer->renders.size();
        turn([&] { writeLook(*preview, services->clock_, step.look, step.background); });
        drain();
        EXPECT_EQ(made(), madeBefore) << "no renderer is made";
        EXPECT_EQ(services->slow, renderer);
        EXPECT_GT(renderer->renders.size(), drawn);
        EXPECT_FLOAT_EQ(renderer->style.lightAngleDeg, step.look.lightAngleDeg);
        ASSERT_TRUE(renderer->background.has_value());
        EXPECT_EQ(renderer->backgroundColors[0] == paleColour, &step.background == &pale);
        EXPECT_EQ(shownLooks(), uint8_t(renderer->looks)) << "its frame, with the look written, is shown";
        EXPECT_TRUE(preview->frames().showsCurrent());
    }
}

TEST_F(PreviewRenderThread, ABackgroundChangedAfterACropOrWhileAFrameDrawsIsSetUpOnTheRendererThereIs) {
    preview->playback().pause();
    preview->playback().seek(0.5);
    drain();
    const BackgroundChoice studio = preview->pushes().backgroundChoice();
    const Style look = preview->pushes().style();
    const Rgb paleColour{0.95f, 0.95f, 0.97f};
    const BackgroundChoice pale = BackgroundChoice::Solid{paleColour};

    // A crop makes a renderer; a background after it does not.
    turn([&] { writeLook(*preview, services->clock_, look, pale); });
    drain();
    turn([&] { preview->pushes().setCrop({0.1f, 0, 0, 0}); });
    drain();
    size_t before = made();
    turn([&] { writeLook(*preview, services->clock_, look, studio); });
    drain();
    EXPECT_EQ(made(), before);
    EXPECT_FLOAT_EQ(services->settings.back().cropY, 0.1f);

    // Changed twice while the renderer draws the frame asked for before:
    // the latest reaches it once that frame is done.
    preview->playback().seek(1.0);
    services->clock_.turn();
    ASSERT_EQ(held->waiting(), 1u);
    SlowFrameRenderer* const drawing = services->slow;
    writeLook(*preview, services->clock_, look, pale);
    services->clock_.turn();
    before = made();
    writeLook(*preview, services->clock_, look, studio);
    services->clock_.turn();
    QCoreApplication::processEvents();
    drain();
    EXPECT_EQ(made(), before);
    EXPECT_EQ(services->slow, drawing);
    ASSERT_TRUE(drawing->background.has_value());
    EXPECT_FALSE(drawing->backgroundColors[0] == paleColour) << "the older background won";
    EXPECT_EQ(shownLooks(), uint8_t(drawing->looks));
    EXPECT_TRUE(preview->frames().showsCurrent());
}

TEST_F(PreviewRenderThread, ReadingTheNextPictureAheadAtTheLighterLevelsChangesNoFrame) {
    // A movie long enough to play down to the lightest level and on.
    const auto file = folder / "long.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {.frames = 200}), "");
    // Plays 12 s of 600 ms frames in a new preview; answers the frames the
    // lighter renderers drew: each one's time and the recording's frame it
    // drew (its stamp).
    auto play = [&](bool readAhead, std::vector<double>& asked) {
        start(file, true);
        preview->frames().setReadAhead(readAhead);
        services->player->offersCursor = true;
        preview->playback().play();
        for (int i = 0; i < 720; ++i) turn();
        preview->playback().pause();
        std::vector<std::pair<double, uint8_t>> drawn;
        for (fakes::RecordingRenderer* r : services->lighters) {
            EXPECT_EQ(r->renders.size(), r->inputStamps.size());
            for (size_t i = 0; i < r->renders.size() && i < r->inputStamps.size(); ++i)
                drawn.push_back({r->renders[i], r->inputStamps[i]});
        }
        asked = services->player->frames->asked;
        return drawn;
    };
    std::vector<double> askedAhead, askedPlain;
    const auto ahead = play(true, askedAhead);
    ASSERT_FALSE(services->lighters.empty()) << "playing reached the lighter renderers";
    ASSERT_GE(services->lighters.back()->renders.size(), 3u) << "frames drawn at the lightest level";
    const auto plain = play(false, askedPlain);
    EXPECT_EQ(ahead, plain) << "the same frames of the recording at the same times";
    EXPECT_GT(askedAhead.size(), askedPlain.size()) << "the next picture was read while a frame drew";
    // Never past the next frame's time: the recording is read forward only,
    // never opened again.
    EXPECT_TRUE(std::is_sorted(askedAhead.begin(), askedAhead.end()));
}

// Reading the next picture ahead, the preview holds none it will not draw
// again: as each one is read, at most the one drawing and the one read at the
// frame's own time (a 1080p picture is 8 MB). Neither the picture drawn the
// frame before nor a frame that has ended keeps one.
TEST_F(PreviewRenderThread, ReadingAheadHoldsOnlyThePicturesAFrameMayStillDraw) {
    ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
    held->cost = [] { return 0.06; };
    fakes::SteppedFrames& frames = *services->player->frames;
    size_t most = 0, reads = 0;
    frames.reading = [&] {
        most = std::max(most, frames.held());
        ++reads;
    };
    for (int i = 0; i < 360; ++i) turn();
    preview->playback().pause();
    frames.reading = nullptr;
    ASSERT_GE(reads, 20u);
    EXPECT_LE(most, 2u);
}

// A draw that throws something unexpected while the next picture is read
// beside it: the reading thread is joined on the way out, not left to end the process.
TEST_F(PreviewRenderThread, ADrawThatThrowsWhileReadingAheadLeavesNoThreadRunning) {
    ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
    // Drawn at the lightest level a few times, so the pace to read ahead by is known.
    for (int i = 0; i < 720 && services->lighters.back()->renders.size() < 4; ++i) turn();
    ASSERT_GE(services->lighters.back()->renders.size(), 4u);
    for (SlowFrameRenderer* r : services->lighters) r->breaks = true;
    for (int i = 0; i < 120; ++i) turn();
    preview->playback().pause();
}

// One slow frame among fast ones (a hitch): the next picture read ahead
// while the frame after it draws must not pass that frame's time, or the
// recording is opened again for it, which makes it slow in turn.
TEST_F(PreviewRenderThread, ASlowFrameAmongFastOnesSendsNoReadAheadPastTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
    int posted = 0;
    held->cost = [&posted] { return ++posted % 6 == 0 ? kSlowFrameCost : 0.06; };
    for (int i = 0; i < 60; ++i) turn();
    services->player->frames->asked.clear();
    for (int i = 0; i < 360; ++i) turn();
    preview->playback().pause();
    const std::vector<double> asked = services->player->frames->asked;
    ASSERT_GE(asked.size(), 20u);
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end())) << "a read ahead passed the next frame's time";

    // Playing again: the first frame is slow (the reader opens at the paused
    // time), so the one after it knows no pace to read ahead by yet.
    for (int i = 0; i < 30; ++i) turn();
    posted = 0;
    held->cost = [&posted] { return ++posted == 1 ? kSlowFrameCost : 0.06; };
    services->player->frames->asked.clear();
    preview->playback().play();
    for (int i = 0; i < 120; ++i) turn();
    preview->playback().pause();
    const std::vector<double> again = services->player->frames->asked;
    ASSERT_GE(again.size(), 5u);
    EXPECT_TRUE(std::is_sorted(again.begin(), again.end())) << "a read ahead after playing again passed the next frame";
}

// A close-up's lens blur at every tap is most of a lighter frame, and the
// screen's reads of the recording much of the rest, so the lighter renderers
// draw both coarser (fewer taps, at half size; a coarser grid), and the
// backdrop only where the devices leave it; the still frame keeps the exact
// ones, its backdrop drawn first.
TEST_F(PreviewRenderThread, OnlyTheLighterRenderersLeaveOutTheOcclusionPassesAndDrawACoarserLensBlurAndScreen) {
    const auto file = folder / "long.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {.frames = 200}), "");
    start(file, true);
    preview->playback().play();
    for (int i = 0; i < 600 && services->lighters.empty(); ++i) turn();
    ASSERT_FALSE(services->lighterSettings.empty()) << "playing asked for the lighter renderers";
    const uint32_t exactTaps = RenderSettings{}.lensBlurTaps;
    for (const RenderSettings& s : services->lighterSettings) {
        EXPECT_FALSE(s.occlusion);
        EXPECT_LE(s.lensBlurTaps, exactTaps / 2);
        EXPECT_TRUE(s.lensBlurHalfSize);
        EXPECT_TRUE(s.quickLensBlur);
        EXPECT_TRUE(s.coarseScreen);
        EXPECT_TRUE(s.backdropBehindDevices);
    }
    ASSERT_FALSE(services->settings.empty());
    for (const RenderSettings& s : services->settings) {
        EXPECT_TRUE(s.occlusion) << "the full renderer keeps them";
        EXPECT_EQ(s.lensBlurTaps, exactTaps) << "and the blur of the exported frame";
        EXPECT_FALSE(s.lensBlurHalfSize);
        EXPECT_FALSE(s.quickLensBlur);
        EXPECT_FALSE(s.coarseScreen);
        EXPECT_FALSE(s.backdropBehindDevices);
    }
}

// The lighter renderers let go of their frames' memory after their last
// frame, once the window stands still, and draw again when it plays; the
// full one, which draws the still frame, keeps its.
TEST_F(PreviewRenderThread, TheLighterRenderersLetGoOfTheirFramesMemoryOnceTheWindowStandsStill) {
    ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
    for (int i = 0; i < 720 && services->lighters.back()->renders.size() < 3; ++i) turn();
    ASSERT_GE(services->lighters.back()->renders.size(), 3u) << "frames drawn at the lightest level";
    // Playing draws on one lighter renderer; the other, not drawn, lets go too.
    ASSERT_EQ(services->lighters.size(), 2u);
    const auto releases = [](const SlowFrameRenderer* r) { return std::count(r->events.begin(), r->events.end(), "release"); };
    SlowFrameRenderer* idle = services->lighters.front();
    if (releases(idle) == 0) idle = services->lighters.back();
    EXPECT_EQ(releases(idle), 1) << "the lighter renderer not drawn let go";
    for (SlowFrameRenderer* r : services->lighters) {
        if (r != idle) {
            EXPECT_EQ(releases(r), 0) << "the one drawn kept its";
        }
    }

    preview->playback().pause();
    drain();
    ASSERT_EQ(held->waiting(), 0u);
    const std::vector<std::string>& full = services->slow->events;
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.back(), "render") << "the still frame is the full renderer's, into fresh pages";
    EXPECT_EQ(std::count(full.begin(), full.end(), "release"), 1) << "let go while playing, not again";
    for (SlowFrameRenderer* r : services->lighters) {
        ASSERT_FALSE(r->events.empty());
        EXPECT_EQ(r->events.back(), "release") << "a lighter renderer let go once the window stood still";
        EXPECT_EQ(releases(r), r == idle ? 2 : 1);
    }

    preview->playback().play();
    for (int i = 0; i < 720 && services->lighters.back()->events.back() != "render"; ++i) turn();
    EXPECT_EQ(services->lighters.back()->events.back(), "render") << "playing again draws on it";
}

// Playing on the lighter renderers, the full one lets go of its frames'
// memory: on the render thread between frames, never while its own work on
// the GPU runs (asked again at a later lighter frame, never waited for), and
// once in each stretch of playing.
TEST_F(PreviewRenderThread, TheFullRendererLetsGoOfItsFramesMemoryOncePlayingDrawsOnTheLighterOnes) {
    ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
    SlowFrameRenderer& full = *services->slow;
    const auto count = [&](const char* event) { return std::count(full.events.begin(), full.events.end(), event); };
    const auto lighterFrames = [&] {
        size_t n = 0;
        for (SlowFrameRenderer* r : services->lighters) n += r->renders.size();
        return n;
    };
    full.working = true;
    const size_t before = lighterFrames();
    for (int i = 0; i < 720 && lighterFrames() < before + 3; ++i) turn();
    ASSERT_GE(lighterFrames(), before + 3);
    EXPECT_EQ(count("release"), 0) << "let go while its work ran";
    EXPECT_GE(count("still working"), 2) << "asked again at a later lighter frame";

    full.working = false;
    for (int i = 0; i < 720 && lighterFrames() < before + 6; ++i) turn();
    EXPECT_EQ(count("release"), 1);
    EXPECT_EQ(count("release off the render thread"), 0);
    const auto let = std::find(full.events.begin(), full.events.end(), "release");
    ASSERT_NE(let, full.events.end());
    EXPECT_EQ(std::find(let, full.events.end(), "render"), full.events.end()) << "drew again while playing lighter";
    EXPECT_EQ(count("still working"), std::count(full.events.begin(), let, "still working"))
        << "asked after letting go";

    // The still frame draws into fresh pages; the next stretch of playing lets them go again.
    preview->playback().pause();
    drain();
    EXPECT_EQ(full.events.back(), "render");
    preview->playback().play();
    for (int i = 0; i < 720 && count("release") < 2; ++i) turn();
    EXPECT_EQ(count("release"), 2) << "let go again in the next stretch of playing";
    preview->playback().pause();
    drain();
}

// Playing that goes back up to the full renderer's levels (held there a
// while) takes its pages again within the stretch: once it steps down to the
// lighter ones, they go again.
TEST_F(PreviewRenderThread, TheFullRendererLetsGoAgainAfterPlayingWentBackUpToIt) {
    ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
    SlowFrameRenderer& full = *services->slow;
    const auto count = [&](const char* event) { return std::count(full.events.begin(), full.events.end(), event); };
    for (int i = 0; i < 720 && count("release") < 1; ++i) turn();
    ASSERT_EQ(count("release"), 1);

    preview->frames().holdPlayingLevel(0);
    const auto rendersBefore = count("render");
    for (int i = 0; i < 720 && count("render") == rendersBefore; ++i) turn();
    ASSERT_GT(count("render"), rendersBefore) << "playing went back to the full renderer";
    preview->frames().holdPlayingLevel(std::nullopt);
    for (int i = 0; i < 720 && full.events.back() != "release"; ++i) turn();
    EXPECT_EQ(count("release"), 2) << "let go again once playing drew lighter";
    EXPECT_EQ(full.events.back(), "release");
    preview->playback().pause();
    drain();
}

// A renderer replaced while playing (a new crop) is kept for an undo, whose
// still frame it draws in full: the lighter renderers it played on end at
// once, so the window holds one set of them, the new renderer's.
TEST_F(PreviewRenderThread, ARendererReplacedWhilePlayingLetsItsLighterRenderersGoAndTheNewOneGetsItsOwn) {
    ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
    for (int i = 0; i < 720 && services->lighters.size() < 2; ++i) turn();
    ASSERT_EQ(services->lighters.size(), 2u);
    SlowFrameRenderer* const replaced = services->slow;
    const size_t madeBefore = made();
    turn([&] { preview->pushes().setCrop({0.1f, 0.1f, 0, 0}); });
    for (int i = 0; i < 720 && made() == madeBefore; ++i) turn();
    ASSERT_EQ(made(), madeBefore + 1) << "the crop made a renderer";
    EXPECT_EQ(*services->lightersEnded, 2u) << "the replaced renderer's lighter ones ended";
    EXPECT_NE(services->slow, replaced);

    // Playing on, the new renderer steps down to lighter ones of its own.
    for (int i = 0; i < 1440 && services->lighters.size() < 4; ++i) turn();
    ASSERT_EQ(services->lighters.size(), 4u);
    for (int i = 0; i < 720 && services->lighters.back()->renders.size() < 3; ++i) turn();
    EXPECT_GE(services->lighters.back()->renders.size(), 3u) << "frames drawn on the new lighter renderers";
    EXPECT_EQ(*services->lightersEnded, 2u) << "the new ones stay while they play";
    EXPECT_NEAR(services->lighterSettings.back().cropH, 0.8f, 1e-6) << "made for the new crop";
    preview->playback().pause();
    drain();
}

// While the window exports, the lighter renderers (only playing draws with
// them) end and none is made, played or not; they are made again once the
// export ends, whether they had joined before it or were wanted during it.
TEST_F(PreviewRenderThread, TheLighterRenderersGoWhileTheWindowExportsAndAreMadeAgainOnceItEnds) {
    for (const bool joinedBefore : {true, false}) {
        SCOPED_TRACE(joinedBefore);
        if (joinedBefore) {
            ASSERT_NO_FATAL_FAILURE(playUntilTheLightersJoin());
            for (int i = 0; i < 720 && services->lighters.size() < 2; ++i) turn();
            ASSERT_EQ(services->lighters.size(), 2u);
            preview->playback().pause();
            drain();
        } else {
            const auto file = folder / "long.mov";
            ASSERT_EQ(fixtures::writeMovie(file, {.frames = 200}), "");
            start(file, true);
        }
        const size_t before = services->lighters.size();
        preview->frames().setExporting(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(*services->lightersEnded, before) << "the lighter renderers stayed through the export";
        preview->playback().play();
        for (int i = 0; i < 720; ++i) turn();
        preview->playback().pause();
        drain();
        EXPECT_EQ(services->lighters.size(), before) << "made while the window exported";

        preview->frames().setExporting(false);
        for (int i = 0; i < 120 && services->lighters.size() < before + 2; ++i) turn();
        EXPECT_EQ(services->lighters.size(), before + 2) << "not made again once the export ended";
        EXPECT_EQ(*services->lightersEnded, before);
        drain();
    }
}

// Exporting, the window stands still on its picture for minutes: the full
// renderer lets go of its frames' memory once the frame at hand is drawn,
// never while work on its GPU runs (asked again every half second: an
// export drawing on the same device keeps it busy for seconds). A
// frame drawn meanwhile (an edit) takes fresh pages and lets them go again;
// once the export ends the window keeps them as one standing still does.
TEST_F(PreviewRenderThread, TheFullRendererLetsGoOfItsFramesMemoryWhileTheWindowExports) {
    preview->playback().pause();
    preview->playback().seek(0.2);
    drain();
    SlowFrameRenderer& full = *services->slow;
    const auto count = [&](const char* event) { return std::count(full.events.begin(), full.events.end(), event); };
    ASSERT_EQ(full.renders.size(), 1u);
    for (int i = 0; i < 240; ++i) turn();
    ASSERT_EQ(count("release"), 0) << "a window standing still keeps its frames' memory";

    full.working = true;
    preview->frames().setExporting(true);
    for (int i = 0; i < 600; ++i) turn();
    EXPECT_EQ(count("release"), 0) << "let go while its work ran";
    EXPECT_GE(count("still working"), 5) << "asked again";
    full.working = false;
    for (int i = 0; i < 240 && count("release") == 0; ++i) turn();
    EXPECT_EQ(count("release"), 1);
    EXPECT_EQ(count("release off the render thread"), 0);
    EXPECT_EQ(full.events.back(), "release") << "after the frame at hand";

    const size_t rendersBefore = full.renders.size();
    Style look = preview->pushes().style();
    look.reflection = 0.4f;
    turn([&] { preview->pushes().setStyle(look); });
    drain();
    for (int i = 0; i < 240 && count("release") < 2; ++i) turn();
    EXPECT_GT(full.renders.size(), rendersBefore) << "the edit was drawn";
    EXPECT_EQ(count("release"), 2) << "and its pages let go again";
    EXPECT_EQ(full.events.back(), "release");

    preview->frames().setExporting(false);
    look.reflection = 0.5f;
    turn([&] { preview->pushes().setStyle(look); });
    drain();
    for (int i = 0; i < 240; ++i) turn();
    EXPECT_EQ(count("release"), 2) << "kept once the export ended";
    EXPECT_GT(full.renders.size(), rendersBefore + 1) << "the edit after it was drawn";
}

TEST_F(PreviewRenderThread, TheFirstSlowFullFrameMakesTheLighterRenderersEachDrawingOnceAsSetUpBeforeJoining) {
    start(folder / "clip.mov", true);
    Style look = preview->pushes().style();
    look.reflection = 0.3f;
    preview->pushes().setStyle(look);
    preview->playback().play();
    for (int i = 0; i < 120 && services->lighters.empty(); ++i) turn();
    // One full frame shows that even the full renderer's lightest playing
    // level would overrun: the lighter renderers come then, not after the
    // ladder has stepped down to it, and each has drawn a frame of the scene
    // (where a software renderer compiles its shaders) before playing draws with it.
    ASSERT_FALSE(services->lighters.empty());
    EXPECT_LE(services->slow->renders.size(), 2u) << "asked after the first slow frame";
    for (fakes::RecordingRenderer* r : services->lighters) {
        EXPECT_EQ(r->renders.size(), 1u) << "one frame drawn before joining";
        EXPECT_FLOAT_EQ(r->style.reflection, 0.3f) << "set up as the full renderer";
    }
}

using fakes::KeptJobs;

// What a snapshot or a check reads back waits for: a frame of every change
// made so far. A frame begun before the change does not count, nor a frame
// drawn while the change's own work (a background and its new renderer)
// still runs, however quiet the frame loop is meanwhile.
TEST_F(PreviewRenderThread, AFrameShowsTheStateNowOnlyOnceEveryChangeIsInAndDrawn) {
    preview->playback().pause();
    drain();
    ASSERT_TRUE(preview->frames().showsCurrent());

    // A look pushed while a frame of the one before draws.
    preview->playback().seek(0.5);
    turn();
    ASSERT_EQ(held->waiting(), 1u);
    const uint8_t before = shownLooks();
    Style look = preview->pushes().style();
    look.reflection = 0.4f;
    preview->pushes().setStyle(look);
    EXPECT_FALSE(preview->frames().showsCurrent());
    services->clock_.advance(kSlowFrameCost);
    ASSERT_TRUE(held->finishDue());
    EXPECT_FALSE(preview->frames().showsCurrent()) << "a frame begun before the look was taken for it";
    drain();
    EXPECT_TRUE(preview->frames().showsCurrent());
    EXPECT_GT(shownLooks(), before);

    // A background opens on the workers of pushed changes, held here as on
    // a busy machine: frames drawn meanwhile (of a look changed with it) are
    // of the old background. It is then set up on the renderer there is.
    auto pushes = std::make_shared<KeptJobs>();
    services->pushWorkers_ = pushes;
    const size_t renderers = made();
    const size_t frames = renders();
    preview->pushes().setBackground(BackgroundChoice::Solid{{0.9f, 0.2f, 0.2f}});
    look.reflection = 0.6f;
    preview->pushes().setStyle(look);
    drain();
    EXPECT_GT(renders(), frames);
    ASSERT_FALSE(pushes->jobs.empty());
    EXPECT_FALSE(preview->frames().showsCurrent()) << "a quiet preview still making its background was taken for current";
    EXPECT_EQ(made(), renderers);
    EXPECT_EQ(pushes->runAll(), 1u);  // the background alone: no renderer to make
    EXPECT_EQ(made(), renderers);
    EXPECT_FALSE(preview->frames().showsCurrent()) << "the new background's frame is yet to be drawn";
    drain();
    EXPECT_TRUE(preview->frames().showsCurrent());
}

// A pushed change's work never waits behind what the workers were given
// before it (a filmstrip, a load, another window's decodes): the background
// lands and is drawn while they still hold their older jobs.
TEST_F(PreviewRenderThread, APushedBackgroundIsDrawnAheadOfOlderQueuedWork) {
    preview->playback().pause();
    drain();
    auto older = std::make_shared<KeptJobs>();
    services->workers_ = older;
    services->pushWorkers_ = std::make_shared<InlineWorkers>();
    bool olderRan = false;
    older->post([&olderRan] { olderRan = true; });
    const size_t renderers = made();
    preview->pushes().setBackground(BackgroundChoice::Solid{{0.1f, 0.7f, 0.3f}});
    drain();
    EXPECT_EQ(made(), renderers) << "a background built a renderer";
    EXPECT_TRUE(preview->frames().showsCurrent());
    EXPECT_FALSE(olderRan);
    older->runAll();
}

// A window shows nothing of its recording until the load has opened it: the
// opening never waits behind the filmstrips and decodes other windows queued.
TEST_F(PreviewRenderThread, ALoadOpensItsRecordingAheadOfOlderQueuedWork) {
    preview.reset();
    held.reset();
    services = std::make_shared<SlowFrameServices>();
    held = std::make_shared<HeldFrameDraws>(services->clock_, services->spent);
    services->renderThread_ = held;
    auto older = std::make_shared<KeptJobs>();
    services->workers_ = older;
    services->pushWorkers_ = std::make_shared<InlineWorkers>();
    bool olderRan = false;
    older->post([&olderRan] { olderRan = true; });
    preview = std::make_unique<PreviewController>(320, 180, services);
    const auto file = folder / "second.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");
    EXPECT_TRUE(fakes::finishedNow(preview->load(file))) << "the load waited behind older work";
    EXPECT_FALSE(olderRan);
    older->runAll();
}
