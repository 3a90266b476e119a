// The look, template, studio and stage pictures and the motion-tile
// thumbnails: what each is rendered with, and that nothing renders again
// while what it shows is unchanged.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <tuple>

#include "../../model/ModelTestKit.h"
#include "support/GuiApp.h"
#include "support/HeldWorkers.h"

namespace nimbalo {
namespace {

using ostrel::Stage;
using ostrel::Studio;
using test::ModelRig;

// Renderers whose engine never starts: every configuration is noted and
// every picture is none, so the maps stay empty.
struct PictureRig {
    ModelRig rig;
    std::vector<ostrel::RenderSettings> configured;

    PictureRig() {
        QImage poster(8, 16, QImage::Format_RGB32);
        poster.fill(Qt::darkCyan);
        rig.preview->posterValue = poster;
        rig.f().pictures.ports.makeThumbnailRenderer = [this](int w, int h) {
            return std::make_unique<ostrel::ThumbnailRenderer>(w, h, [this](const ostrel::RenderSettings& s) {
                configured.push_back(s);
                return std::unique_ptr<ostrel::FrameRendererProtocol>();
            });
        };
    }
    AppModel& m() { return rig.m(); }
    Pictures& pictures() { return rig.f().pictures; }
    // Configurations of the given size made for the pictures. A picture
    // whose renderer failed configures once more with the defaults; the
    // model's own 320 x 240 renderer only configures.
    std::vector<ostrel::RenderSettings> sized(uint32_t w, uint32_t h) const {
        std::vector<ostrel::RenderSettings> pictures;
        for (const auto& c : configured)
            if (c.width != 320) pictures.push_back(c);
        std::vector<ostrel::RenderSettings> out;
        for (size_t i = 0; i < pictures.size(); i += 2)
            if (pictures[i].width == w && pictures[i].height == h) out.push_back(pictures[i]);
        return out;
    }
};

TEST(LookPictures, StudioAndStagePicturesRenderOnlyWhenTheirKeyChanges) {
    PictureRig p;
    AppModel& m = p.m();
    Pictures& pictures = p.pictures();
    pictures.refreshStudioImages();
    auto studio = p.sized(168, 112);
    ASSERT_EQ(studio.size(), 6u);
    EXPECT_EQ(studio[3].style.studio, Studio::rim);
    EXPECT_FLOAT_EQ(studio[0].style.deviceScale, 1.15f);
    EXPECT_EQ(studio[0].style.stage, Stage::none);
    EXPECT_FLOAT_EQ(studio[0].bgTop.r, 0.16f);
    EXPECT_TRUE(pictures.studioImages().empty());  // no picture, no key

    pictures.refreshStudioImages();
    ModelColor c = m.color1();
    c.red = 0.9;
    m.setColor1(c);
    pictures.refreshStudioImages();
    EXPECT_EQ(p.sized(168, 112).size(), 6u);

    pictures.refreshStageImages();
    auto stages = p.sized(168, 112);
    ASSERT_EQ(stages.size(), 12u);
    EXPECT_EQ(stages[6].style.stage, Stage::concrete);
    EXPECT_FLOAT_EQ(stages[9].style.reflection, 0.24f);  // obsidian
    EXPECT_EQ(stages[9].style.studio, Studio::rim);
    EXPECT_FLOAT_EQ(stages[6].style.lensBlur, 0.22f);

    ostrel::Style s = m.style();
    s.stageProps = !s.stageProps;
    m.setStyle(s);
    pictures.refreshStudioImages();
    pictures.refreshStageImages();
    EXPECT_EQ(p.sized(168, 112).size(), 18u);  // only the stages again

    s.deviceModel = "other";
    m.setStyle(s);
    const std::string before = pictures.studioImagesKey().value();
    EXPECT_NE(pictures.studioImageKey(), before);
    pictures.refreshStudioImages();
    pictures.refreshStageImages();
    EXPECT_EQ(p.sized(168, 112).size(), 30u);
}

// A window playing lighter than its still frames draws its look pictures
// once it stands still (a second after, its exact picture first); one that
// plays in full, or stands still, at once.
TEST(LookPictures, LooksWaitWhileTheWindowPlaysReducedAndDrawOnceItStops) {
    struct Case {
        bool playing, reduced, drawnAtOnce;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                         Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << ", reduced " << c.reduced);
        PictureRig p;
        p.pictures().ports.pictureLooks = [] { return std::vector<LookPicture>{LookPicture{"Studio", {}, {}, {}}}; };
        p.rig.preview->reduced = c.reduced;
        p.rig.preview->playing = c.playing;
        p.pictures().renderLooks();
        p.rig.clock.advance(0.1);
        EXPECT_EQ(p.sized(240, 160).size(), c.drawnAtOnce ? 1u : 0u);
        if (c.drawnAtOnce) continue;
        p.pictures().renderLooks();  // asked again meanwhile: still one batch once it stops
        p.rig.clock.advance(1);
        EXPECT_TRUE(p.sized(240, 160).empty()) << "drawn while it played";
        p.rig.preview->playing = false;
        p.rig.clock.advance(0.5);
        EXPECT_TRUE(p.sized(240, 160).empty()) << "drawn beside the stop's exact picture";
        p.rig.clock.advance(0.6);
        EXPECT_EQ(p.sized(240, 160).size(), 1u) << "drawn once it stood still";
        p.rig.preview->playing = true;
        p.rig.preview->playing = false;
        p.rig.clock.advance(1.1);
        EXPECT_EQ(p.sized(240, 160).size(), 1u) << "nothing more asked";
    }
}

// The cards' renderers come and go in batches, after each pause: they draw
// on the pictures' device, whose queue is not the preview's; the tiles'
// renderer lives with the window, on the preview's.
TEST(LookPictures, TheCardsDrawOnThePicturesDeviceAndTheTilesOnThePreviews) {
    PictureRig p;
    p.pictures().ports.pictureLooks = [] { return std::vector<LookPicture>{LookPicture{"Studio", {}, {}, {}}}; };
    p.pictures().renderLooks();
    p.pictures().refreshStudioImages();
    p.pictures().refreshThumbnails();
    p.rig.clock.advance(0.3);
    ASSERT_FALSE(p.sized(240, 160).empty());
    ASSERT_FALSE(p.sized(168, 112).empty());
    size_t tiles = 0;
    for (const auto& c : p.configured) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        if (c.width == 320) ++tiles;
        EXPECT_EQ(c.picturesDevice, c.width != 320);
    }
    EXPECT_GT(tiles, 0u);
}

TEST(LookPictures, LooksAreKeyedByIdOrNameAndCappedInScale) {
    PictureRig p;
    Pictures& pictures = p.pictures();
    const auto id = ostrel::Uuid::random();
    pictures.ports.pictureLooks = [id] {
        LookPicture big{"Big", std::nullopt, std::nullopt, [](ostrel::Style& s) { s.deviceScale = 1.2f; }};
        LookPicture saved{"Big", id, std::make_pair(ostrel::Rgb{1, 0, 0}, ostrel::Rgb{0, 0, 1}), {}};
        EXPECT_EQ(saved.key(), id.string());
        EXPECT_EQ(big.key(), "Big");
        return std::vector<LookPicture>{saved, big};
    };
    pictures.ports.pictureTemplates = [] {
        TemplatePicture wide{"Wide", std::nullopt, DeskChoreography::daylightOak, std::nullopt, {}};
        TemplatePicture tall{"Tall", ostrel::OutputAspect::portrait, std::nullopt, std::nullopt, {}};
        return std::vector<TemplatePicture>{wide, tall};
    };
    pictures.refreshThumbnails();
    p.rig.clock.advance(0.1);
    EXPECT_TRUE(p.sized(240, 160).empty());  // not before 150 ms
    p.rig.clock.advance(0.1);
    auto looks = p.sized(240, 160);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_FLOAT_EQ(looks[0].bgTop.r, 1);  // the saved look's own colours
    EXPECT_FLOAT_EQ(looks[1].style.deviceScale, 0.8f);
    auto wide = p.sized(352, 198);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_FLOAT_EQ(wide[0].style.cameraYawDeg, 16);
    EXPECT_EQ(p.sized(112, 198).size(), 1u);
}

TEST(LookPictures, PaletteBecomesTheGradientOnlyWithTwoColours) {
    PictureRig p;
    AppModel& m = p.m();
    p.rig.preview->paletteValue = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}};
    p.pictures().usePaletteAsGradient();
    EXPECT_EQ(m.backgroundMode(), ostrel::BackgroundMode::auto_);
    p.rig.preview->paletteValue.pop_back();
    p.pictures().usePaletteAsGradient();
    EXPECT_EQ(m.backgroundMode(), ostrel::BackgroundMode::gradient);
    EXPECT_FLOAT_EQ(float(m.color2().blue), 0.6f);
    EXPECT_EQ(m.color1().opacity, 1);
}

// The motion-tile renderer over an engine that never starts.
struct ThumbnailRig : ModelRig {
    Pictures& pictures() { return f().pictures; }
    int generation() { return pictures().thumbnails() ? pictures().thumbnails()->generation() : 0; }
};

TEST(Thumbnails, ABurstOfRefreshesConfiguresTheThumbnailsOnce) {
    ThumbnailRig r;
    r.pictures().refreshThumbnails();
    r.clock.advance(0.05);
    r.pictures().refreshThumbnails();
    r.clock.advance(0.05);
    r.pictures().refreshThumbnails();
    r.clock.advance(0.1);
    EXPECT_EQ(r.generation(), 0);
    r.clock.advance(0.1);
    EXPECT_EQ(r.generation(), 1);
    // A style write refreshes too.
    r.m().updateStyle([](ostrel::Style& s) { s.reflection = 0.2f; });
    r.clock.advance(0.2);
    EXPECT_EQ(r.generation(), 2);
}

// Making the tiles' renderer compiles its pipelines on the preview's device:
// a window playing lighter than its still frames makes it once it stands
// still; one that plays in full, or stands still, at once.
TEST(Thumbnails, TheTilesWaitWhileTheWindowPlaysReducedAndAreMadeOnceItStops) {
    struct Case {
        bool playing, reduced, madeAtOnce;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                         Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << ", reduced " << c.reduced);
        ThumbnailRig r;
        r.preview->reduced = c.reduced;
        r.preview->playing = c.playing;
        r.pictures().refreshThumbnails();
        r.clock.advance(0.2);
        EXPECT_EQ(r.generation(), c.madeAtOnce ? 1 : 0);
        if (c.madeAtOnce) continue;
        r.m().updateStyle([](ostrel::Style& s) { s.reflection = 0.2f; });  // asked again meanwhile
        r.clock.advance(1);
        EXPECT_EQ(r.generation(), 0) << "made while it played";
        r.preview->playing = false;
        r.clock.advance(0.5);
        EXPECT_EQ(r.generation(), 0) << "made beside the stop's exact picture";
        r.clock.advance(0.6);
        EXPECT_EQ(r.generation(), 1) << "made once it stood still";
        r.preview->playing = true;
        r.preview->playing = false;
        r.clock.advance(1.1);
        EXPECT_EQ(r.generation(), 1) << "nothing more asked";
    }
}

TEST(Thumbnails, LookPicturesAreMadeAgainOnlyForANewPoster) {
    ThumbnailRig r;
    QImage first(4, 4, QImage::Format_ARGB32);
    first.fill(Qt::red);
    r.preview->posterValue = first;
    r.pictures().refreshThumbnails();
    r.clock.advance(0.2);
    ASSERT_TRUE(r.pictures().lookPoster());
    EXPECT_EQ(r.pictures().lookPoster()->cacheKey(), first.cacheKey());

    // An equal picture of a new recording is still a new poster.
    r.pictures().setLookImages({{"Studio", QImage(2, 2, QImage::Format_ARGB32)}});
    const QImage equalCopy = first.copy();
    r.preview->posterValue = equalCopy;
    r.pictures().refreshThumbnails();
    r.clock.advance(0.2);
    EXPECT_EQ(r.pictures().lookPoster()->cacheKey(), equalCopy.cacheKey());
}


// A recording's look pictures take seconds to draw on a software device, and
// each look change refreshes the thumbnails meanwhile: the batch drawing the
// same poster, palette, device and lists is left to finish, a new device starts
// another.
TEST(Thumbnails, LookPicturesBeingDrawnForTheSameInputsAreNotStartedAgain) {
    ensureApplication<QCoreApplication>();
    fakes::VirtualScheduler clock;
    test::HeldWorkers workers;
    auto preview = std::make_unique<fakes::FakePreview>();
    QImage poster(4, 4, QImage::Format_ARGB32);
    poster.fill(Qt::red);
    preview->posterValue = poster;
    AppModel m(AppModel::Services{std::move(preview), &clock, nullptr, nullptr, nullptr, &workers});
    Features f(m);
    int batches = 0;
    f.pictures.ports.makeThumbnailRenderer = [&batches](int w, int h) {
        if (w == 240) ++batches;  // the looks' renderer, once a batch
        return std::make_unique<ostrel::ThumbnailRenderer>(
            w, h, [](const ostrel::RenderSettings&) { return std::unique_ptr<ostrel::FrameRendererProtocol>(); });
    };
    f.pictures.ports.pictureLooks = [] { LookPicture studio;
        studio.name = "Studio";
        return std::vector<LookPicture>{studio}; };
    workers.hold = true;
    // A refresh whose thumbnails' renderer is made at once; the looks' batches stay held.
    const auto refreshed = [&] {
        f.pictures.refreshThumbnails();
        clock.advance(0.2);
        ASSERT_FALSE(workers.jobs.empty());
        auto thumbnails = std::move(workers.jobs.back());
        workers.jobs.pop_back();
        const bool replaces = f.pictures.thumbnails() != nullptr;
        const size_t before = workers.jobs.size();
        thumbnails();
        QCoreApplication::processEvents();
        // The renderer it replaced ends in a job of its own, the first after it.
        if (replaces) {
            ASSERT_GT(workers.jobs.size(), before);
            auto ending = std::move(workers.jobs[before]);
            workers.jobs.erase(workers.jobs.begin() + std::ptrdiff_t(before));
            ending();
        }
    };

    refreshed();
    ASSERT_EQ(workers.jobs.size(), 1u);  // the batch, drawing
    m.updateStyle([](ostrel::Style& s) { s.reflection = 0.3f; });
    refreshed();
    m.updateStyle([](ostrel::Style& s) { s.bloom = 0.4f; });
    refreshed();
    EXPECT_EQ(workers.jobs.size(), 1u);

    m.updateStyle([](ostrel::Style& s) { s.deviceModel = "other"; });
    refreshed();
    EXPECT_EQ(workers.jobs.size(), 2u);  // the new device's batch
    workers.runHeld();
    QCoreApplication::processEvents();
    EXPECT_EQ(batches, 1);  // the first, outdated, stopped before it drew

    // Landed without pictures (this renderer draws none): the next refresh draws again.
    refreshed();
    EXPECT_EQ(workers.jobs.size(), 1u);
    workers.runHeld();
    QCoreApplication::processEvents();
}

// One look whose batches are held on the workers until run; `drawn` counts
// the batches that made a renderer (at their first look).
struct BatchRig {
    fakes::VirtualScheduler clock;
    test::HeldWorkers workers;
    fakes::FakePreview* preview = nullptr;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<Features> features;
    int drawn = 0;

    BatchRig() {
        auto owned = std::make_unique<fakes::FakePreview>();
        preview = owned.get();
        model = std::make_unique<AppModel>(
            AppModel::Services{std::move(owned), &clock, nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<Features>(*model);
        features->pictures.ports.makeThumbnailRenderer = [this](int w, int h) {
            if (w == 240) ++drawn;
            return std::make_unique<ostrel::ThumbnailRenderer>(
                w, h, [](const ostrel::RenderSettings&) { return std::unique_ptr<ostrel::FrameRendererProtocol>(); });
        };
        features->pictures.ports.pictureLooks = [] {
            return std::vector<LookPicture>{LookPicture{"Studio", {}, {}, {}}};
        };
        workers.hold = true;
    }
    ~BatchRig() {
        features.reset();  // before the model they hook into
        model.reset();
    }
    std::tuple<fakes::VirtualScheduler&, test::HeldWorkers&, Features&, int&> parts() {
        return {clock, workers, *features, drawn};
    }
};

// A batch drawing as the window begins to play reduced stops at its next
// picture and lands nothing; the looks are drawn once the window stands
// still, before the batch stopped or after.
TEST(Thumbnails, ALookBatchStopsOnceTheWindowPlaysReducedAndIsDrawnOnceItStops) {
    ensureApplication<QCoreApplication>();
    for (const bool stillBeforeItStops : {false, true}) {
        SCOPED_TRACE(stillBeforeItStops);
        BatchRig r;
        fakes::FakePreview* preview = r.preview;
        auto [clock, workers, f, drawn] = r.parts();
        f.pictures.renderLooks();
        ASSERT_EQ(workers.jobs.size(), 1u);
        preview->reduced = true;
        preview->playing = true;
        clock.advance(1);
        if (stillBeforeItStops) preview->playing = false;
        workers.runHeld();
        QCoreApplication::processEvents();
        EXPECT_EQ(drawn, 0) << "the batch drew on beside a window playing reduced";

        preview->playing = false;
        clock.advance(1.1);
        workers.runHeld();
        QCoreApplication::processEvents();
        EXPECT_EQ(drawn, 1) << "drawn once the window stood still";
    }
}

// While the window exports, look pictures wait for its end: a batch asked
// for meanwhile starts no renderer, one drawing as the export begins stops
// at its next picture, and each is drawn once the export ends (a failed or
// stopped one as a finished one).
TEST(Thumbnails, LookPicturesWaitWhileTheWindowExportsAndAreDrawnOnceItEnds) {
    ensureApplication<QCoreApplication>();
    struct Case {
        bool drawingAsItBegins;
        ExportState end;
    };
    for (const Case& c : {Case{false, ExportState{ExportState::Done{"out.mp4", 1}}},
                         Case{true, ExportState{ExportState::Done{"out.mp4", 1}}},
                         Case{true, ExportState{ExportState::Failed{"no room"}}},
                         Case{false, ExportState{ExportState::Idle{}}}}) {
        SCOPED_TRACE(testing::Message() << "drawing as it begins " << c.drawingAsItBegins << ", ends as "
                                        << c.end.value.index());
        BatchRig r;
        auto [clock, workers, f, drawn] = r.parts();
        if (c.drawingAsItBegins) f.pictures.renderLooks();
        f.exports.setExportState(ExportState{ExportState::Running{0, std::nullopt}});
        f.exports.setExportState(ExportState{ExportState::Running{0.5, 3.0}});
        if (!c.drawingAsItBegins) f.pictures.renderLooks();
        clock.advance(1);
        workers.runHeld();
        QCoreApplication::processEvents();
        EXPECT_EQ(drawn, 0) << "the batch drew beside the export";

        f.exports.setExportState(c.end);
        clock.advance(0.1);
        workers.runHeld();
        QCoreApplication::processEvents();
        EXPECT_EQ(drawn, 1) << "drawn once the export ended";
        f.exports.setExportState(ExportState{ExportState::Idle{}});
        clock.advance(0.1);
        workers.runHeld();
        QCoreApplication::processEvents();
        EXPECT_EQ(drawn, 1) << "nothing more asked";
    }
}

}  // namespace
}  // namespace nimbalo
