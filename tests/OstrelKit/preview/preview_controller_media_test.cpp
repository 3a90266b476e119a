#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/overlay/CaptionRenderer.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/timeline/CardLayers.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

namespace {

CardSettings cardsOf(double intro, double outro) {
    CardSettings c;
    c.name = "Trevanta";
    c.intro = intro > 0;
    c.outro = outro > 0;
    c.duration = intro;
    c.outroDuration = outro;
    return c;
}

class PreviewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        services = std::make_shared<fakes::FakeServices>();
        preview = std::make_unique<PreviewController>(1280, 720, services);
    }

    // A 2 s movie of 20 frames.
    void loadMovie() {
        const auto file = folder / "clip.mov";
        ASSERT_EQ(fixtures::writeMovie(file, {}), "");
        ASSERT_TRUE(fakes::finishedNow(preview->load(file)));
    }
    // A picture that plays `seconds`.
    void loadPicture(double seconds) {
        const auto file = folder / "shot.png";
        ASSERT_EQ(fixtures::writePicture(file, 64, 128, 7), "");
        preview->stillDuration = seconds;
        ASSERT_TRUE(fakes::finishedNow(preview->load(file)));
    }
    // Display refreshes for `seconds`, 60 a second.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            services->clock_.advance(1.0 / 60);
            preview->playback().tick();
        }
    }
    size_t count(const std::string& call) const {
        return size_t(std::count(services->log.begin(), services->log.end(), call));
    }
    fakes::RecordingRenderer& renderer() { return *services->current; }

    fixtures::MediaFolder folder;
    std::shared_ptr<fakes::FakeServices> services;
    std::unique_ptr<PreviewController> preview;
};

}  // namespace

TEST_F(PreviewControllerTest, BeforeAnyLoadNothingPlaysOrRenders) {
    EXPECT_EQ(preview->displayAspect(), 0.46f);
    EXPECT_EQ(preview->deviceName(), "Phone");
    preview->playback().play();
    EXPECT_FALSE(preview->isPlaying());
    preview->pushes().setCallouts({Callout{}});  // stored, no renderer to push to
    preview->playback().tick();
    EXPECT_TRUE(services->log.empty());
    auto snapshot = preview->frames().writeSnapshot(folder / "none.png");
    ASSERT_FALSE(snapshot.ok());
    EXPECT_EQ(snapshot.error(), ExportError::pixelBuffer("no preview frame yet"));
}

TEST_F(PreviewControllerTest, OutputShapesGiveEvenSizesWithinTheLongSide) {
    const std::vector<std::tuple<OutputAspect, int, int>> cases = {
        {OutputAspect::portrait, 720, 1280},     {OutputAspect::appStore1080, 720, 1280},
        {OutputAspect::social, 1024, 1280},      {OutputAspect::square, 1080, 1080},
        {OutputAspect::appStore886, 590, 1280},  {OutputAspect::landscape, 1280, 720},
    };
    for (const auto& [aspect, w, h] : cases) {
        preview->setAspect(aspect);
        EXPECT_EQ(preview->frames().width(), w);
        EXPECT_EQ(preview->frames().height(), h);
    }
    loadMovie();
    const size_t made = count("makeRenderer");
    preview->setAspect(OutputAspect::landscape);  // the size it has: nothing rebuilt
    EXPECT_EQ(count("makeRenderer"), made);
    preview->setAspect(OutputAspect::square);
    EXPECT_EQ(count("makeRenderer"), made + 1);
    EXPECT_EQ(services->settings.back().width, 1080u);
}

TEST_F(PreviewControllerTest, LoadBuildsTheRendererAndReplaysTheWholeScene) {
    TouchSet touches;
    touches.tracks = {TouchTrack{{{0.5f, 0.1f, 0.2f}}}};
    touches.indicatorRadius = 12;
    preview->pushes().setTouches(touches);
    preview->pushes().setPrimaryPlacement({0.1f, 0.2f, 0.3f, 1.5f});
    loadMovie();
    EXPECT_EQ(preview->videoSize(), (Size{64, 128}));
    EXPECT_NEAR(preview->duration(), 2, 0.01);
    EXPECT_EQ(preview->trimEnd(), preview->duration());
    EXPECT_TRUE(preview->isPlaying());  // a fresh load plays
    EXPECT_FALSE(preview->hasRecordingAudio());

    const std::vector<std::string> order = {
        "makeRenderer",   "setTouches",         "setPointer",          "setHighlights",
        "setOverlays",    "setCameraMoves",     "setDeviceMoves",      "setTransitions",
        "setRotationMarkers", "setFoldMarkers", "setPrimaryVisibleStart", "setPrimaryVisibleEnd",
        "setPrimaryPlacement", "setExtraDevices", "setCensors"};
    auto at = std::find(services->log.begin(), services->log.end(), "makeRenderer");
    ASSERT_NE(at, services->log.end());
    std::vector<std::string> setUp(at, at + ptrdiff_t(order.size()));
    EXPECT_EQ(setUp, order);
    EXPECT_EQ(renderer().placement, (std::vector<float>{0.1f, 0.2f, 0.3f, 1.5f}));
    EXPECT_EQ(renderer().touchRadius, 12);
    const RenderSettings& s = services->settings.back();
    EXPECT_EQ(s.width, 1280u);
    EXPECT_NEAR(s.screenAspect, 0.5f, 1e-6);
}

TEST_F(PreviewControllerTest, PlaysOnThePlayerClockAndLoopsAtTheTrimEnd) {
    loadMovie();
    EXPECT_FALSE(preview->playback().onSceneClock());
    run(1.0);
    EXPECT_NEAR(preview->time(), 1.0, 0.02);
    EXPECT_GE(renderer().renders.size(), 55u);  // one render a refresh
    EXPECT_EQ(renderer().lastFrameDuration, 1.0 / 60);
    EXPECT_EQ(renderer().lastMaxSamples, 6u);
    run(1.05);  // past the end: back to the trim start
    EXPECT_LT(preview->time(), 0.2);
    EXPECT_TRUE(preview->isPlaying());
    EXPECT_FALSE(preview->playback().onSceneClock());
}

TEST_F(PreviewControllerTest, CardsRunOnTheSceneClockAndHandOverAtTheirEdges) {
    loadMovie();
    preview->pushes().setTitles({}, cardsOf(2.5, 3));  // lead 2, content 2, tail 2.4
    preview->playback().pause();
    preview->playback().seek(-2);
    services->clock_.turn();  // the intro's first frame is on screen
    preview->playback().play();
    EXPECT_TRUE(preview->playback().onSceneClock());
    run(1.0);
    EXPECT_NEAR(preview->time(), -1, 0.02);
    EXPECT_NEAR(renderer().renders.back(), 1, 0.02);  // output time in the intro
    run(1.1);  // into the content: the player clock takes over
    EXPECT_FALSE(preview->playback().onSceneClock());
    EXPECT_GT(preview->time(), 0);
    EXPECT_LT(preview->time(), 0.3);
    run(2.0);  // past the recording: into the outro on the scene clock
    EXPECT_TRUE(preview->playback().onSceneClock());
    EXPECT_EQ(preview->timeline().card(preview->time()), CardKind::outro);
    run(2.6);  // past the end of the outro: back to the intro's start
    EXPECT_LT(preview->time(), 0);
    EXPECT_TRUE(preview->isPlaying());
}

TEST_F(PreviewControllerTest, PausedPreviewRendersOnlyWhenChangedAndKeepsTheLatestFetch) {
    loadMovie();
    run(0.1);  // the first refreshes bring the first frame
    preview->playback().pause();
    const size_t before = renderer().renders.size();
    run(0.5);
    EXPECT_EQ(renderer().renders.size(), before);  // paused: the display link draws nothing

    preview->playback().seek(0.5);
    preview->playback().seek(1.2);
    EXPECT_EQ(renderer().renders.size(), before);  // drawn on a later turn
    services->clock_.settle();
    // Two seeks in one turn show the frame at hand once; only the newest
    // fetch asks for its frame, and its frame renders.
    EXPECT_EQ(services->player->frameAsks, (std::vector<double>{1.2}));
    EXPECT_EQ(renderer().renders.size(), before + 2);
    EXPECT_DOUBLE_EQ(renderer().renders.back(), preview->timeline().outputTime(1.2));
    EXPECT_DOUBLE_EQ(renderer().renders[before], preview->timeline().outputTime(1.2));

    preview->playback().seek(1.0);
    preview->playback().play();  // starting playback outdates the pending fetch
    services->clock_.settle();
    EXPECT_EQ(services->player->frameAsks.size(), 1u);

    preview->playback().pause();
    preview->playback().seek(50);  // past the end: clamped, and the frame asked just before the end
    services->clock_.settle();
    EXPECT_NEAR(services->player->frameAsks.back(), preview->timeline().primaryDuration - 1.0 / 120, 1e-9);
}

TEST_F(PreviewControllerTest, SaysItStandsStillOnlyOnceTheExactFrameOfAChangeIsDrawn) {
    loadMovie();
    // Playing on opening: every frame drawn is outdated by the next.
    run(0.6);
    EXPECT_EQ(services->settles, 0);
    preview->playback().pause();
    services->clock_.settle();
    // A seek stands still only once its own frame is in.
    const int paused = services->settles;
    preview->playback().seek(1.2);
    EXPECT_EQ(services->settles, paused);
    services->clock_.settle();
    EXPECT_EQ(services->settles, paused + 1);
}

TEST_F(PreviewControllerTest, SaysItShowsEachFrameDrawnWhilePlayingAndNoFrameDrawnPaused) {
    loadMovie();
    run(0.6);  // playing on opening
    const int played = services->plays;
    EXPECT_GT(played, 5);
    EXPECT_LE(size_t(played), renderer().renders.size());
    preview->playback().pause();
    services->clock_.settle();
    const size_t drawn = renderer().renders.size();
    preview->playback().seek(1.2);
    services->clock_.settle();
    preview->playback().seek(0.4);
    services->clock_.settle();
    EXPECT_GT(renderer().renders.size(), drawn);
    EXPECT_EQ(services->plays, played);
    preview->playback().play();
    run(0.3);
    EXPECT_GT(services->plays, played);
}

TEST_F(PreviewControllerTest, SetTrimKeepsATenthOfASecond) {
    loadPicture(20);
    EXPECT_TRUE(preview->isPlaying());
    preview->playback().tick();                       // the first refresh draws the start; then the clocks run
    EXPECT_TRUE(preview->playback().onSceneClock());  // a picture has no player
    preview->playback().pause();
    struct Case {
        std::optional<double> start, end, trimStart, trimEnd;
        double wantStart, wantEnd;
    };
    const std::vector<Case> cases = {
        {5, 5.05, 0, 20, 4.95, 5.05}, {std::nullopt, 5.05, 5, 20, 5, 5.1}, {19.99, std::nullopt, 0, 20, 19.9, 20},
        {-3, std::nullopt, 0, 20, 0, 20}, {std::nullopt, 25, 0, 20, 0, 20},
    };
    for (const Case& c : cases) {
        preview->setTrim(*c.trimStart, *c.trimEnd);
        preview->setTrim(c.trimStart, c.trimEnd);
        const auto [s, e] = preview->setTrim(c.start, c.end);
        EXPECT_NEAR(s, c.wantStart, 1e-9);
        EXPECT_NEAR(e, c.wantEnd, 1e-9);
        EXPECT_EQ(preview->trimStart(), s);
    }
    preview->setTrim(0, 20);
    preview->playback().seek(15);
    preview->setTrim(2, 10);  // the playhead falls outside: moved to the new start
    EXPECT_EQ(preview->time(), 2);

    preview->showSettled();  // tilt-slide settles at 2.5 s
    EXPECT_DOUBLE_EQ(preview->time(), 4.5);
    preview->setTrim(2, 3);
    preview->showSettled();
    EXPECT_DOUBLE_EQ(preview->time(), 3);
}

TEST_F(PreviewControllerTest, PlayRestartsFromThePlayStartNearTheEndOrOutsideTheRange) {
    loadPicture(10);
    preview->playback().pause();
    preview->setTrim(2, 8);
    preview->playback().seek(7.97);
    preview->playback().play();
    EXPECT_EQ(preview->time(), 2);
    preview->playback().pause();
    preview->playback().seek(1);
    preview->playback().play();
    EXPECT_EQ(preview->time(), 2);
}

TEST_F(PreviewControllerTest, ARateChangeRestartsPlaybackOnlyWhenItDiffers) {
    loadMovie();
    preview->playback().tick();  // the first refresh draws the start; then the player plays
    const size_t pauses = count("player.pause");
    preview->playback().setPlaybackRate(1.0f);
    EXPECT_EQ(count("player.pause"), pauses);
    preview->playback().setPlaybackRate(2.0f);
    EXPECT_EQ(count("player.pause"), pauses + 1);
    EXPECT_TRUE(preview->isPlaying());
    EXPECT_EQ(services->player->rate(), 2.0f);
}

TEST_F(PreviewControllerTest, AFailedRenderShowsItsTextAndKeepsTheLastFrame) {
    loadMovie();
    run(0.1);
    preview->playback().pause();
    preview->playback().seek(0.5);
    services->clock_.turn();
    const auto shown = preview->frames().lastOutput();
    ASSERT_NE(shown, nullptr);
    preview->describeError = [](const PreviewFailure& f) { return "Preview: " + f.description; };
    renderer().failNext = true;
    Style look = preview->pushes().style();
    look.reflection = 0.3f;
    preview->pushes().setStyle(look);
    services->clock_.turn();
    EXPECT_EQ(preview->frames().lastOutput(), shown);
    ASSERT_TRUE(preview->error().has_value());
    EXPECT_EQ(preview->error()->rfind("Preview: ", 0), 0u);
}

TEST_F(PreviewControllerTest, LoadAnswersFalseWhenNothingCanPlay) {
    EXPECT_FALSE(fakes::finishedNow(preview->load(folder / "missing.mov")));
    EXPECT_TRUE(preview->error().has_value());
    services->rendererFails = true;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");
    EXPECT_FALSE(fakes::finishedNow(preview->load(file)));
    EXPECT_NE(preview->error()->find("no GPU"), std::string::npos);
    EXPECT_FALSE(preview->isPlaying());
}

TEST_F(PreviewControllerTest, ReloadingTheSameClipsKeepsPlayheadAndTrim) {
    loadMovie();
    preview->playback().pause();
    preview->setTrim(0.5, std::nullopt);  // runs to the end
    preview->playback().seek(1.5);
    ASSERT_TRUE(fakes::finishedNow(preview->load(folder / "clip.mov")));
    EXPECT_FALSE(preview->isPlaying());  // a reload seeks instead of playing
    EXPECT_NEAR(preview->time(), 1.5, 1e-9);
    EXPECT_EQ(preview->trimStart(), 0.5);
    EXPECT_EQ(preview->trimEnd(), preview->duration());

    preview->setReduceMotion(true);
    const auto other = folder / "other.mov";
    ASSERT_EQ(fixtures::writeMovie(other, {}), "");
    ASSERT_TRUE(fakes::finishedNow(preview->load(other)));
    EXPECT_FALSE(preview->isPlaying());
    EXPECT_NEAR(preview->time(), preview->trimEnd(), 1e-9);  // settled time 2.5 s, held at the trim end
}

// A new cut of the recording that plays changes what the renderer reads, not
// the renderer: it is kept, told the cut, and playing goes on from the
// playhead. The window names the file as it opened it, then with its length.
TEST_F(PreviewControllerTest, ANewCutKeepsTheRendererAndPlaysOnFromThePlayhead) {
    loadMovie();
    run(0.5);
    ASSERT_TRUE(preview->isPlaying());
    const double length = preview->duration();
    const size_t made = count("makeRenderer");
    for (const double given : {0.0, length}) {
        SCOPED_TRACE(given);
        const size_t transitions = count("setTransitions");
        const double at = preview->time();
        EditList cut = EditList::identity(length);
        cut.cut(1.2 + given / 10, 1.6 + given / 10);
        ASSERT_TRUE(fakes::finishedNow(preview->loadCut(Footage::single(folder / "clip.mov", given), cut)));
        EXPECT_EQ(count("makeRenderer"), made) << "a new cut built a renderer";
        EXPECT_GT(count("setTransitions"), transitions);
        EXPECT_TRUE(preview->isPlaying());
        EXPECT_NEAR(preview->time(), at, 1e-9);
        EXPECT_NEAR(preview->duration(), cut.duration(), 1e-9);
        ASSERT_NE(preview->loadedMedia(), nullptr);
        EXPECT_EQ(preview->loadedMedia()->edits, std::optional<EditList>(cut));
    }
    // A clip from later in the file is another recording: opened anew.
    EditList rest = EditList::identity(length - 0.5);
    ASSERT_TRUE(fakes::finishedNow(preview->loadCut(Footage{{FootageClip{folder / "clip.mov", 0, 0.5}}}, rest)));
    EXPECT_EQ(count("makeRenderer"), made + 1);
}

TEST_F(PreviewControllerTest, PushesPutEveryTimeOnTheOutputClock) {
    loadPicture(20);
    preview->playback().pause();
    preview->setTrim(3, 15);
    preview->pushes().setTitles({}, cardsOf(2.5, 0));  // lead 2

    DeviceRotation turn;
    turn.at = 5;
    turn.duration = 0;
    preview->pushes().setPrimaryRotations({turn});
    ASSERT_EQ(renderer().rotations.size(), 1u);
    EXPECT_DOUBLE_EQ(renderer().rotations[0].at, 4);
    EXPECT_EQ(renderer().rotations[0].duration, 0.05);

    preview->pushes().setPrimaryFolds({DeviceFold::make(6, Foldcast::open, std::nullopt, 0)});
    ASSERT_EQ(renderer().folds.size(), 1u);
    EXPECT_DOUBLE_EQ(renderer().folds[0].at, 5);
    EXPECT_FALSE(renderer().folds[0].turned);

    TouchSet touches;
    touches.pointer = PointerPath{{}, 0.05f, 1.5f};  // a path without points
    preview->pushes().setTouches(touches);
    EXPECT_EQ(renderer().touchOffset, 1);
    EXPECT_EQ(renderer().pointerHeight, 0);

    CameraShot shot = CameraShot::make(CameraMoveKind{}, 1.0, 2.0);
    preview->pushes().setCameraShots({shot});
    ASSERT_EQ(renderer().cameraMoves.size(), 1u);
    EXPECT_DOUBLE_EQ(renderer().cameraMoves[0].start, 3.0);  // content time + lead

    preview->pushes().setPrimaryVisibleEnd(14.995);  // within 0.01 of the trim end: no slide
    EXPECT_TRUE(renderer().transitions.empty());
    EXPECT_NEAR(*renderer().visibleEnd, 14.995 - 3 + 2, 1e-9);
    preview->pushes().setPrimaryVisibleEnd(10);
    ASSERT_EQ(renderer().transitions.size(), 1u);
    EXPECT_DOUBLE_EQ(renderer().transitions[0].at, 9);
    EXPECT_EQ(renderer().transitions[0].duration, 1.2);

    const size_t made = count("makeRenderer");
    preview->pushes().setCrop({0.1f, 0.1f, 0, 0});
    preview->pushes().setCrop({0.1f, 0.1f, 0, 0});
    EXPECT_EQ(count("makeRenderer"), made + 1);
    EXPECT_NEAR(services->settings.back().cropH, 0.8f, 1e-6);
}

TEST_F(PreviewControllerTest, AnUnreadableBackgroundMovieKeepsTheRestOfTheBackground) {
    loadMovie();
    const size_t made = count("makeRenderer");
    preview->pushes().setBackground(BackgroundChoice::Video{folder / "nothing.mp4"});
    EXPECT_EQ(preview->error(), std::optional<std::string>("Couldn't read the background video nothing.mp4"));
    preview->pushes().setBackground(BackgroundChoice::Solid{{0.2f, 0.3f, 0.4f}});
    EXPECT_EQ(preview->error(), std::nullopt);
    EXPECT_EQ(count("makeRenderer"), made) << "a background is set up on the renderer there is";
    EXPECT_EQ(renderer().backgroundColors[0], (Rgb{0.2f, 0.3f, 0.4f}));
}

TEST_F(PreviewControllerTest, PlayingFramesDrawOverTheBackgroundMoviesPicture) {
    loadMovie();
    const auto backdrop = folder / "backdrop.mov";
    ASSERT_EQ(fixtures::writeMovie(backdrop, {}), "");
    preview->pushes().setBackground(BackgroundChoice::Video{backdrop});
    ASSERT_EQ(preview->error(), std::nullopt);
    preview->playback().play();
    run(0.2);
    EXPECT_NE(renderer().lastBackground, 0u);
    EXPECT_EQ(preview->error(), std::nullopt);
}

TEST_F(PreviewControllerTest, OverlaysGoTitlesCaptionsCalloutsIntroOutro) {
    loadPicture(12);
    preview->playback().pause();
    Title title;
    title.text = "Hello";
    CaptionTrack captions;
    captions.cues = {CaptionCue::make(Uuid::random(), 1, 3, "Two words")};
    Callout callout;
    callout.text = "Tap here";
    const CardSettings cards = cardsOf(2.5, 3);
    preview->pushes().setCaptions(captions);
    // Drawn here, before any callout label, as the preview drew them: Qt's glyph cache lets a text's
    // pixels depend on what was drawn before in the same font, and the label shares the captions' font.
    const auto captionPictures = CaptionRenderer::layers(captions, 1280, 720, 0);
    preview->pushes().setCallouts({callout});
    preview->pushes().setTitles({title}, cards);

    const size_t renders = renderer().renders.size();
    preview->pushes().setCallouts({callout});  // the same list: no work
    EXPECT_EQ(renderer().renders.size(), renders);

    const Size frame{1280, 720};
    const CardTiming timing = preview->timeline().cardTiming();
    auto want = TitleRenderer::titleLayers({title}, frame, timing.lead());
    const auto captionLayers = placed(captionPictures, timing);
    want.insert(want.end(), captionLayers.begin(), captionLayers.end());
    const Rect screen{0, 0, 1, 1};
    const double aspect = preview->displayAspect();
    const auto calloutLayers =
        CalloutRenderer::layers({callout}, frame, timing.lead(), screen, aspect, uint32_t(want.size()));
    want.insert(want.end(), calloutLayers.begin(), calloutLayers.end());
    const size_t introAt = want.size();
    ASSERT_FALSE(captionLayers.empty());
    ASSERT_FALSE(calloutLayers.empty());
    const auto& got = renderer().overlays;
    ASSERT_GT(got.size(), introAt);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
    // The cards follow, the intro's layers starting at 0 and the outro's at its start.
    EXPECT_EQ(got[introAt].start, 0);
    EXPECT_NEAR(got.back().end, timing.total(), 1e-9);
    EXPECT_EQ(renderer().highlights.size(), 1u);
}

TEST_F(PreviewControllerTest, TheRendererHoldsThePicturesOfWhatShowsNearTheFrameOnly) {
    loadPicture(600);
    preview->playback().pause();
    // A caption every 0.6 s and a title every 2 s, for ten minutes.
    CaptionTrack captions;
    for (int i = 0; i < 1000; ++i)
        captions.cues.push_back(CaptionCue::make(Uuid::random(), 0.6 * i, 0.6 * i + 0.5, "Cue " + std::to_string(i)));
    std::vector<Title> titles;
    for (int i = 0; i < 300; ++i) {
        Title t;
        t.text = "Title " + std::to_string(i);
        t.start = 2.0 * i;
        t.duration = 1.5;
        titles.push_back(t);
    }
    preview->pushes().setCaptions(captions);
    preview->pushes().setTitles(titles, CardSettings{});
    const Size frame{1280, 720};
    for (const double at : {100.1, 400.1, 250.1, 590.1}) {
        SCOPED_TRACE(at);
        preview->playback().seek(at);
        run(0.1);
        ASSERT_FALSE(renderer().renders.empty());
        const double t = renderer().renders.back();
        const auto& got = renderer().overlays;
        EXPECT_LT(got.size(), 30u);
        for (const OverlayLayer& l : got) EXPECT_TRUE(l.end > t - 2 && l.start < t + 10) << l.start << " to " << l.end;
        // What shows at the frame's time is drawn as the renderers draw it.
        const CaptionCue& cue = captions.cues[size_t(at / 0.6)];
        const auto shownCue = CaptionRenderer::layers(CaptionTrack{true, {cue}, captions.style}, 1280, 720, 0);
        ASSERT_EQ(shownCue.size(), 1u);
        EXPECT_NE(std::find(got.begin(), got.end(), shownCue[0]), got.end());
        const auto shownTitle = TitleRenderer::titleLayers({titles[size_t(at / 2)]}, frame, 0);
        ASSERT_FALSE(shownTitle.empty());
        EXPECT_NE(std::find(got.begin(), got.end(), shownTitle[0]), got.end());
        EXPECT_LT(preview->pushes().cachedCaptionCues(), 200u);
    }
    // Playing on past what was given gives the next stretch's pictures.
    preview->playback().seek(300);
    run(0.1);
    preview->playback().play();
    run(12);
    const double t = renderer().renders.back();
    ASSERT_GT(t, 309);
    const auto& got = renderer().overlays;
    EXPECT_FALSE(got.empty());
    EXPECT_LT(got.size(), 30u);
    for (const OverlayLayer& l : got) EXPECT_TRUE(l.end > t - 2 && l.start < t + 10) << l.start << " to " << l.end;
}

// Captions and titles crowded into a short recording: what the renderer is
// handed stays about what a frame shows, the same for 100 cues as for 1,000,
// and for cues whose words light up in turn (a picture a word, each counted).
TEST_F(PreviewControllerTest, CrowdedCaptionsAndTitlesHandTheRendererAboutWhatAFrameShows) {
    loadPicture(10);
    preview->playback().pause();
    std::vector<Title> titles;
    for (int i = 0; i < 300; ++i) {
        Title title;
        title.text = "Title " + std::to_string(i);
        title.start = 0.03 * i;
        title.duration = 0.1;
        titles.push_back(title);
    }
    preview->pushes().setTitles(titles, CardSettings{});
    struct Case {
        int count;
        int words;  // lit in turn, as the default look lights them
    };
    for (const Case c : {Case{100, 0}, Case{1000, 0}, Case{300, 7}}) {
        SCOPED_TRACE(testing::Message() << c.count << " cues of " << c.words << " words");
        CaptionTrack captions;
        ASSERT_TRUE(captions.style.highlightWords);
        const double step = 9.5 / c.count;
        for (int i = 0; i < c.count; ++i) {
            CaptionCue cue = CaptionCue::make(Uuid::random(), step * i, step * i + 0.9 * step, "Cue " + std::to_string(i));
            for (int w = 0; w < c.words; ++w)
                cue.words.push_back({"word" + std::to_string(w), cue.start + w * step / 8, cue.start + (w + 1) * step / 8});
            captions.cues.push_back(cue);
        }
        preview->pushes().setCaptions(captions);
        for (const double at : {0.0, 4.2, 9.1}) {
            SCOPED_TRACE(at);
            preview->playback().seek(at);
            run(0.1);
            ASSERT_FALSE(renderer().renders.empty());
            const double t = renderer().renders.back();
            const auto& got = renderer().overlays;
            // A guard far above the limit's 24 items and their cards (168 with a cue's words counted once).
            EXPECT_LT(got.size(), 60u);
            const auto cue = std::find_if(captions.cues.begin(), captions.cues.end(),
                                          [&](const CaptionCue& c) { return c.start <= t && t < c.end; });
            if (cue == captions.cues.end()) continue;
            const auto shown = CaptionRenderer::layers(CaptionTrack{true, {*cue}, captions.style}, 1280, 720, 0);
            ASSERT_EQ(shown.size(), size_t(std::max(c.words, 1)));
            for (const OverlayLayer& l : shown) {
                if (l.start <= t && t < l.end) {
                    EXPECT_NE(std::find(got.begin(), got.end(), l), got.end());
                }
            }
        }
        EXPECT_LT(preview->pushes().cachedCaptionCues(), 400u);
    }
    // Playing through the crowd keeps the frames' own pictures in.
    preview->playback().seek(2);
    run(0.1);
    preview->playback().play();
    run(1.5);
    const double t = renderer().renders.back();
    ASSERT_GT(t, 2.5);
    const auto& got = renderer().overlays;
    EXPECT_LT(got.size(), 60u);
    EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const OverlayLayer& l) { return l.start <= t && t < l.end; }));
}

// A new caption look outdates every picture held: they are drawn on the push
// workers, the frame's own cues first, and a frame waits for the pictures it
// shows (it is never drawn without them or in the old look). A frame at
// another time waits for its own in turn and shows the new look to the byte.
TEST_F(PreviewControllerTest, ACaptionLookIsDrawnOnTheWorkersAndEachFrameWaitsForItsOwnPictures) {
    loadPicture(10);
    preview->playback().pause();
    CaptionTrack captions;
    for (int i = 0; i < 60; ++i)
        captions.cues.push_back(CaptionCue::make(Uuid::random(), 0.15 * i, 0.15 * i + 0.12,
                                                 "Caption number " + std::to_string(i) + " says a few words"));
    preview->pushes().setCaptions(captions);
    preview->playback().seek(3.05);
    run(0.1);
    auto kept = std::make_shared<fakes::KeptJobs>();
    services->pushWorkers_ = kept;
    CaptionTrack restyled = captions;
    apply(CaptionPreset::boldPop, restyled.style);
    ASSERT_FALSE(restyled.style == captions.style);
    // The picture of the cue showing at `t` in the new look, as the renderers get it.
    auto pictureAt = [&](double t) {
        const auto cue = std::find_if(restyled.cues.begin(), restyled.cues.end(),
                                      [&](const CaptionCue& c) { return c.start <= t && t < c.end; });
        EXPECT_NE(cue, restyled.cues.end()) << t;
        const auto layers = CaptionRenderer::layers(CaptionTrack{true, {*cue}, restyled.style}, 1280, 720, 0);
        EXPECT_EQ(layers.size(), 1u);
        return layers.at(0);
    };
    auto holds = [&](const OverlayLayer& l) {
        const auto& got = renderer().overlays;
        return std::find(got.begin(), got.end(), l) != got.end();
    };

    const size_t before = renderer().renders.size();
    preview->pushes().setCaptions(restyled);
    run(0.1);
    const OverlayLayer here = pictureAt(3.05);
    EXPECT_FALSE(holds(here)) << "the new look's pictures were drawn before the change was answered";
    EXPECT_EQ(renderer().renders.size(), before) << "a frame was drawn without its pictures";
    EXPECT_FALSE(preview->frames().showsCurrent());
    ASSERT_GE(kept->jobs.size(), 2u);
    // The frame's own cues first: that one job lets it draw.
    ASSERT_TRUE(kept->runOne());
    run(0.1);
    ASSERT_EQ(renderer().renders.size(), before + 1);
    EXPECT_NEAR(renderer().renders.back(), 3.05, 0.02);
    EXPECT_TRUE(holds(here));
    EXPECT_GT(preview->pushes().captionCuesDrawing(), 0u);
    kept->runAll();
    run(0.1);
    EXPECT_EQ(preview->pushes().captionCuesDrawing(), 0u);
    EXPECT_TRUE(preview->frames().showsCurrent());

    // Another time, outside what was drawn: its frame waits for its pictures.
    const size_t drawn = renderer().renders.size();
    preview->playback().seek(8.0);
    run(0.1);
    EXPECT_EQ(renderer().renders.size(), drawn);
    EXPECT_GE(kept->runAll(), 1u);
    run(0.1);
    ASSERT_GT(renderer().renders.size(), drawn);
    EXPECT_TRUE(holds(pictureAt(renderer().renders.back())));
    EXPECT_TRUE(preview->frames().showsCurrent());
    services->pushWorkers_.reset();
}

// The picture bytes a window holds for its captions (those kept to be handed
// again and those the renderer holds, each shared picture once) do not grow
// with the number of cues. A guard far above what 24 items hold.
TEST_F(PreviewControllerTest, CaptionPicturesHeldStayFlatInTheNumberOfCues) {
    loadPicture(10);
    preview->playback().pause();
    std::map<int, size_t> most;
    for (const int count : {100, 1000, 3000}) {
        CaptionTrack captions;
        const double step = 9.5 / count;
        for (int i = 0; i < count; ++i)
            captions.cues.push_back(CaptionCue::make(Uuid::random(), step * i, step * i + 0.9 * step,
                                                     "Caption number " + std::to_string(i) + " says a few words"));
        preview->pushes().setCaptions(captions);
        for (const double at : {0.0, 3.3, 6.6, 9.1}) {
            preview->playback().seek(at);
            run(0.1);
            std::set<const uint8_t*> handed;
            size_t bytes = preview->pushes().cachedCaptionBytes();
            for (const OverlayLayer& l : renderer().overlays)
                if (handed.insert(l.rgba.data()).second) bytes += l.rgba.size();
            most[count] = std::max(most[count], bytes);
        }
    }
    EXPECT_GT(most[100], 0u);
    for (const int count : {1000, 3000}) {
        SCOPED_TRACE(count);
        EXPECT_LT(most[count], 2 * most[100] + (size_t(4) << 20));
        EXPECT_LT(most[count], size_t(64) << 20);
    }
}

TEST_F(PreviewControllerTest, ShorterCardsMoveAPlayheadLeftOutside) {
    loadPicture(10);
    preview->playback().pause();
    preview->pushes().setTitles({}, cardsOf(0, 3));  // tail 2.4: the outro runs to 12.4
    preview->playback().seek(12.2);
    preview->pushes().setTitles({}, cardsOf(0, 2));  // tail 1.4: ends at 11.4
    EXPECT_NEAR(preview->time(), 11.4, 1e-9);
    preview->pushes().setTitles({}, CardSettings{});  // the outro switched off
    EXPECT_EQ(preview->time(), preview->trimEnd());
    const size_t builds = services->builds.size();
    Title t;
    preview->pushes().setTitles({t}, CardSettings{});  // titles alone: no music rebuild, no move
    services->clock_.advance(1);
    EXPECT_EQ(services->builds.size(), builds);
    EXPECT_EQ(preview->time(), preview->trimEnd());
}

TEST_F(PreviewControllerTest, QuickMusicChangesBuildOnceAfterTheLastOne) {
    loadPicture(8);
    preview->playback().pause();
    preview->pushes().setTitles({}, cardsOf(2.5, 0));
    services->clock_.advance(1);
    services->builds.clear();
    EXPECT_FALSE(preview->playback().hasMusicPlayer());  // no clips: no music

    AudioSettings audio;
    AudioClip clip;
    clip.url = folder / "song.wav";
    audio.clips = {clip};
    const double t0 = services->clock_.now();
    preview->playback().setAudio(audio);
    services->clock_.advance(0.1);
    audio.clips[0].volume = 0.5f;
    preview->playback().setAudio(audio);
    preview->playback().setAudio(audio);  // equal: only the volume is set
    services->clock_.advance(1);
    ASSERT_EQ(services->builds.size(), 1u);
    EXPECT_NEAR(services->builds[0].at, t0 + 0.35, 1e-9);
    EXPECT_DOUBLE_EQ(services->builds[0].lead, 2.0);
    EXPECT_TRUE(services->builds[0].still);
    // Built while paused: the player waits at the playhead's output time.
    ASSERT_TRUE(preview->playback().hasMusicPlayer());
    EXPECT_FALSE(preview->playback().isMusicPlaying());
    EXPECT_NEAR(services->music->seeks.back(), preview->timeline().outputTime(preview->time()), 1e-9);
    preview->playback().play();
    EXPECT_TRUE(preview->playback().isMusicPlaying());
}

TEST_F(PreviewControllerTest, FilmstripsArriveAfterTheLoadAndPicturesHaveOne) {
    EXPECT_EQ(previewFilmstripCount(3), 14);
    EXPECT_EQ(previewFilmstripCount(10), 20);
    EXPECT_EQ(previewFilmstripCount(45), 60);

    loadMovie();
    EXPECT_TRUE(preview->filmstrip().empty());  // made on the next turn
    services->clock_.settle();
    ASSERT_EQ(preview->filmstrip().size(), 14u);
    EXPECT_LE(std::max(preview->filmstrip()[0]->width(), preview->filmstrip()[0]->height()), 120);

    loadPicture(9);
    services->clock_.settle();
    EXPECT_EQ(preview->filmstrip().size(), 1u);
    EXPECT_FALSE(preview->hasRecordingAudio());
    EXPECT_EQ(preview->duration(), 9);
    EXPECT_TRUE(preview->isStill());
}

TEST_F(PreviewControllerTest, ObserversHearOnlyRealChanges) {
    loadPicture(10);
    preview->playback().pause();
    int heard = 0;
    auto notifier = preview->bindableTime().addNotifier([&] { heard++; });
    preview->playback().seek(4);
    preview->playback().seek(4);
    EXPECT_EQ(heard, 1);
    int trims = 0;
    auto trimNotifier = preview->bindableTrimEnd().addNotifier([&] { trims++; });
    preview->setTrim(1, 8);
    preview->setTrim(1, 8);
    EXPECT_EQ(trims, 1);
}
