#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/JoinedFrameSource.h"
#include "OstrelKit/media/MediaInput.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The frame number a source shows at t; -2 with a failure when it cannot.
template <class Source>
int shownAt(Source& source, double t) {
    auto surface = source.frame(t);
    if (!surface.ok()) {
        ADD_FAILURE() << "at " << t << ": " << surface.error().description();
        return -2;
    }
    return fixtures::frameNumber(**surface);
}

class FrameSourcesTest : public ::testing::Test {
protected:
    // A movie of `frames` frames at `fps`, frame i spelling i.
    std::filesystem::path movie(const std::string& name, int fps, int frames,
                                std::optional<DisplayMatrix> transform = std::nullopt) {
        fixtures::MovieSpec spec;
        spec.width = 32;
        spec.height = 48;
        spec.fps = fps;
        spec.frames = frames;
        spec.keyInterval = 15;
        spec.transform = transform;
        const auto file = dir / name;
        EXPECT_EQ(fixtures::writeMovie(file, spec), "");
        return file;
    }

    MediaInput load(const std::filesystem::path& file, std::optional<EditList> edits = std::nullopt) {
        auto media = MediaInput::load(file, MediaInput::defaultStillDuration, edits);
        EXPECT_TRUE(media.ok()) << media.error().description();
        return media.ok() ? *media : MediaInput{};
    }

    fixtures::MediaFolder dir;
};

}  // namespace

TEST_F(FrameSourcesTest, VideoSourceReadsForwardOnly) {
    const MediaInput media = load(movie("two.mov", 30, 60));  // 2 s at 30 frames a second
    EXPECT_EQ(media.kind, MediaInput::Kind::video);
    EXPECT_NEAR(media.duration, 2.0, 1e-9);
    auto source = media.makeSource(0, 2);
    ASSERT_TRUE(source.ok()) << source.error().description();
    FrameSource& s = **source;
    const std::pair<double, int> times[] = {
        {-1, 0},   {kNaN, 0},  {0, 0},         {0.5, 15},  {1.0, 30},
        {0.2, 30},  // going back keeps the frame reached
        {1.0 + 1.0 / 30 - 1e-7, 31},            // a frame starting within a microsecond counts
        {1.99, 59}, {100, 59}, {std::numeric_limits<double>::infinity(), 59}, {1.5, 59},
    };
    for (const auto& [t, number] : times) EXPECT_EQ(shownAt(s, t), number) << t;
    // The same time gives the same surface, not a new copy.
    auto a = s.frame(100), b = s.frame(200);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a->get(), b->get());
    s.finish();
    EXPECT_EQ(shownAt(s, 300), 59);
}

TEST_F(FrameSourcesTest, SpansAndTheLastFrame) {
    const MediaInput media = load(movie("two.mov", 30, 60));
    auto span = media.makeSource(1.0, 0.5);
    ASSERT_TRUE(span.ok());
    EXPECT_EQ(shownAt(**span, -3), 30);  // before the span: its first frame
    EXPECT_EQ(shownAt(**span, 0.25), 37);
    EXPECT_EQ(shownAt(**span, 50), 47);  // the span ends 0.1 s after its length
    // A start within the last thirtieth of a second holds the last frame.
    for (double start : {2.0, 2.0 - 1.0 / 60, 5.0}) {
        auto last = media.makeSource(start, 1);
        ASSERT_TRUE(last.ok()) << start;
        EXPECT_NE(dynamic_cast<StillFrameSource*>(last->get()), nullptr) << start;
        EXPECT_EQ(shownAt(**last, 0), 59) << start;
    }
    // Shorter than a second: the last-frame reader starts at 0.
    const MediaInput brief = load(movie("brief.mov", 10, 5));
    auto last = brief.makeSource(0.5, 1);
    ASSERT_TRUE(last.ok()) << last.error().description();
    EXPECT_EQ(shownAt(**last, 0), 4);
}

TEST_F(FrameSourcesTest, PlayingRecyclesSurfaces) {
    const MediaInput media = load(movie("two.mov", 30, 60));
    auto pool = std::make_shared<SurfacePool>();
    auto source = media.makeSource(0, 2, pool);
    ASSERT_TRUE(source.ok());
    for (int i = 0; i < 60; ++i) EXPECT_EQ(shownAt(**source, i / 30.0), i);
    EXPECT_LE(pool->created(), SurfacePool::kMinimumKept + 1);
    // Surfaces held by the caller are never handed out again.
    source = media.makeSource(0, 2, pool);
    ASSERT_TRUE(source.ok());
    auto held = (*source)->frame(1.9);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(fixtures::frameNumber(**held), 57);
    EXPECT_EQ(shownAt(**source, 1.95), 58);
    EXPECT_EQ(fixtures::frameNumber(**held), 57);
    EXPECT_EQ((*held)->pixelFormat(), Surface::BGRA);
}

// Frames converted straight into the pool: each surface shown is the very
// one its frame was converted into, to the byte the copying source's, and
// read on with the one shown before held, the pool's few surfaces taking
// turns are all the pictures made; the same for an edited recording.
TEST_F(FrameSourcesTest, AConvertingSourceShowsTheSurfacesItsFramesWereConvertedInto) {
    const MediaInput media = load(movie("two.mov", 30, 60));
    auto pool = std::make_shared<SurfacePool>();
    auto reader = std::make_shared<JoinedFrameSource>(*media.asset, av::Reading::stream, 0, pool);
    std::shared_ptr<const VideoFrame> read;
    auto source = VideoFrameSource::open(
        [&](double t) {
            auto frame = reader->frameAt(t);
            if (frame) read = *frame;
            return frame;
        },
        0, 2, true, pool);
    ASSERT_TRUE(source.ok());
    auto copying = media.makeSource(0, 2);
    ASSERT_TRUE(copying.ok());
    std::shared_ptr<Surface> before;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const SurfaceResult shown = (*source)->frame(i / 30.0), copied = (*copying)->frame(i / 30.0);
        ASSERT_TRUE(shown.ok() && copied.ok());
        EXPECT_EQ(*shown, read->surface()) << "shown as converted, not copied";
        EXPECT_EQ(fixtures::frameNumber(**shown), i);
        EXPECT_TRUE(fixtures::samePixels(**shown, **copied));
        before = *shown;
    }
    EXPECT_LE(pool->created(), 3u);

    EditList edits;
    edits.segments = {EditSegment::make(1.0, 1.5), EditSegment::make(0.0, 0.5)};
    const MediaInput edited = load(movie("cut.mov", 30, 60), edits);
    auto editedPool = std::make_shared<SurfacePool>();
    auto converting = edited.makeSource(0, 1, editedPool, av::Reading::stream, 0, MediaInput::Fill::converted);
    copying = edited.makeSource(0, 1);
    ASSERT_TRUE(converting.ok() && copying.ok());
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const SurfaceResult shown = (*converting)->frame(i / 30.0), copied = (*copying)->frame(i / 30.0);
        ASSERT_TRUE(shown.ok() && copied.ok());
        EXPECT_TRUE(fixtures::samePixels(**shown, **copied));
        before = *shown;
    }
    EXPECT_LE(editedPool->created(), 3u);
}

TEST_F(FrameSourcesTest, EditedRecording) {
    EditList edits;
    edits.segments = {EditSegment::make(1.0, 1.5), EditSegment::make(0.0, 0.5)};
    const MediaInput media = load(movie("two.mov", 30, 60), edits);
    EXPECT_NEAR(media.duration, 1.0, 1e-9);
    auto source = media.makeSource(0, 1);
    ASSERT_TRUE(source.ok()) << source.error().description();
    EXPECT_EQ(shownAt(**source, 0), 30);
    EXPECT_EQ(shownAt(**source, 0.25), 37);
    EXPECT_EQ(shownAt(**source, 0.6), 3);
}

TEST_F(FrameSourcesTest, TurnedRecordingAndPoster) {
    // -90 degrees: stored 32 x 48, shown 48 x 32.
    const MediaInput media = load(movie("turned.mov", 30, 60, fixtures::matrix(0, -1, 1, 0)));
    EXPECT_EQ(media.quarterTurns, 3u);
    EXPECT_NEAR(media.displayAspect, 1.5f, 1e-6);
    EXPECT_EQ(media.pixelSize(), (NaturalSize{48, 32}));
    ASSERT_TRUE(media.poster);
    EXPECT_EQ(media.poster->width(), 48);  // upright
    EXPECT_EQ(media.poster->height(), 32);
    EXPECT_EQ(fixtures::frameNumber(*media.poster), 18);  // 0.3 x 2 s
    // A long recording's poster is at 1 s, within 192 x 192.
    fixtures::MovieSpec spec;
    spec.width = 400;
    spec.height = 200;
    spec.fps = 5;
    spec.frames = 50;
    ASSERT_EQ(fixtures::writeMovie(dir / "long.mov", spec), "");
    const MediaInput longer = load(dir / "long.mov");
    ASSERT_TRUE(longer.poster);
    EXPECT_EQ(longer.poster->width(), 192);
    EXPECT_EQ(longer.poster->height(), 96);
    EXPECT_EQ(fixtures::frameNumber(*longer.poster), 5);
}

TEST_F(FrameSourcesTest, PictureIsOneStill) {
    ASSERT_EQ(fixtures::writePicture(dir / "shot.png", 30, 60, 9), "");
    EditList edits;
    edits.segments = {EditSegment::make(1.0, 1.5)};
    const MediaInput media = load(dir / "shot.png", edits);  // the edit list does not apply
    EXPECT_TRUE(media.isStill());
    EXPECT_EQ(media.quarterTurns, 0u);
    EXPECT_EQ(media.duration, MediaInput::defaultStillDuration);
    EXPECT_FLOAT_EQ(media.displayAspect, 0.5f);
    EXPECT_EQ(media.pixelSize(), (NaturalSize{30, 60}));
    auto source = media.makeSource(3, 1);
    ASSERT_TRUE(source.ok());
    auto a = (*source)->frame(0), b = (*source)->frame(1e9);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a->get(), b->get());
    EXPECT_EQ(fixtures::frameNumber(**a), 9);
}

TEST(MediaInputNames, DeviceNameByAspect) {
    const std::pair<float, const char*> cases[] = {
        {0.5f, "Phone"}, {2.0f, "Phone"}, {0.75f, "Tablet"}, {1.333f, "Tablet"}, {1.7f, "Phone"},
        {1.0f, "Tablet"}, {0.0f, "Phone"}, {std::numeric_limits<float>::quiet_NaN(), "Phone"},
    };
    for (const auto& [aspect, name] : cases) {
        MediaInput m;
        m.displayAspect = aspect;
        EXPECT_EQ(m.deviceName(), name) << aspect;
    }
}

TEST_F(FrameSourcesTest, LoopingSourceOpensAPassPerLoop) {
    auto opened = LoopingFrameSource::open(movie("loop.mov", 10, 75));  // 7.5 s
    ASSERT_TRUE(opened.ok()) << opened.error().description();
    LoopingFrameSource& loop = **opened;
    EXPECT_NEAR(loop.duration(), 7.5, 1e-9);
    EXPECT_EQ(loop.passes(), 0);  // nothing read before the first frame
    EXPECT_EQ(shownAt(loop, 1.0), 10);
    EXPECT_EQ(shownAt(loop, 7.4), 74);
    EXPECT_EQ(loop.passes(), 1);
    EXPECT_EQ(shownAt(loop, 7.6), 1);  // wrapped: a new pass
    EXPECT_EQ(loop.passes(), 2);
    EXPECT_EQ(shownAt(loop, 7.5 * 2 + 3.0), 30);
    EXPECT_EQ(loop.passes(), 2);
    EXPECT_EQ(shownAt(loop, -1), 0);  // back: a new pass from the start
    EXPECT_EQ(shownAt(loop, kNaN), 0);
    EXPECT_EQ(loop.passes(), 3);
}

TEST_F(FrameSourcesTest, LoopingSourceRefusals) {
    auto empty = LoopingFrameSource::open(movie("blink.mov", 20, 1));  // 0.05 s
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().description(), "reader: background video is empty");
    fixtures::MovieSpec sound;
    sound.frames = 0;
    sound.sound = true;
    sound.soundSeconds = 1;
    ASSERT_EQ(fixtures::writeMovie(dir / "tone.mov", sound), "");
    auto silent = LoopingFrameSource::open(dir / "tone.mov");
    ASSERT_FALSE(silent.ok());
    EXPECT_EQ(silent.error(), ExportError::noVideoTrack());
}

TEST_F(FrameSourcesTest, FailedRestartLeavesNoStaleFrame) {
    const auto file = movie("loop.mov", 10, 20);
    auto opened = LoopingFrameSource::open(file);
    ASSERT_TRUE(opened.ok());
    LoopingFrameSource& loop = **opened;
    EXPECT_EQ(shownAt(loop, 1.5), 15);
    std::filesystem::remove(file);
    EXPECT_FALSE(loop.frame(2.5).ok());  // the wrap cannot open a pass
    EXPECT_FALSE(loop.frame(2.6).ok());  // nor later: no old frame comes back
    movie("loop.mov", 10, 20);
    EXPECT_EQ(shownAt(loop, 2.7), 7);
}

TEST_F(FrameSourcesTest, OuterScreen) {
    ASSERT_EQ(fixtures::writePicture(dir / "cover.png", 20, 40, 3), "");
    auto still = OuterScreenSource::open(dir / "cover.png");
    ASSERT_TRUE(still.ok()) << still.error().description();
    EXPECT_TRUE((*still)->isStill());
    EXPECT_FLOAT_EQ((*still)->displayAspect(), 0.5f);
    EXPECT_EQ(shownAt(**still, 100), 3);
    auto movingOpened = OuterScreenSource::open(movie("cover.mov", 10, 20, fixtures::matrix(0, 1, -1, 0)));
    ASSERT_TRUE(movingOpened.ok()) << movingOpened.error().description();
    OuterScreenSource& moving = **movingOpened;
    EXPECT_FALSE(moving.isStill());
    EXPECT_EQ(moving.quarterTurns(), 1u);
    EXPECT_EQ(shownAt(moving, 2.5), 5);  // looped
    EXPECT_FALSE(OuterScreenSource::open(dir / "missing.mov").ok());
}
