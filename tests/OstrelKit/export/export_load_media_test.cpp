// Loading an export: the range, the card timing, extra devices (opened,
// skipped when hidden, lengthening the export, named when missing) and what
// the extra sources show at an output time.
#include <gtest/gtest.h>

#include "OstrelKit/export/Exporter.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

class ExportLoad : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::MovieSpec spec;
        spec.fps = 10;
        spec.frames = 20;  // 2 s, frame i spells i
        ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
        spec.frames = 10;
        spec.firstNumber = 100;
        ASSERT_EQ(fixtures::writeMovie(extra, spec), "");
    }
    Footage footage() const { return Footage{{FootageClip{clip, 0, 0}}}; }
    fixtures::MediaFolder folder;
    std::filesystem::path clip = folder / "clip.mov";
    std::filesystem::path extra = folder / "extra.mov";
};

}  // namespace

TEST_F(ExportLoad, RangeAndCards) {
    ExportOptions o;
    o.start = 0.5;
    o.end = 1.5;
    o.cards.intro = true;
    o.cards.outro = false;
    o.cards.name = "Trevanta";
    o.cards.duration = 2.5;
    auto scene = Exporter::load(footage(), o);
    ASSERT_TRUE(scene.ok()) << scene.error().description();
    EXPECT_DOUBLE_EQ(scene->start, 0.5);
    EXPECT_DOUBLE_EQ(scene->seconds, 1.0);
    EXPECT_EQ(scene->timing, CardTiming(1.0, 2.5, 0));
    o.maxSeconds = 0.25;
    EXPECT_DOUBLE_EQ(Exporter::load(footage(), o)->seconds, 0.25);

    o.end = 0.505;
    auto bad = Exporter::load(footage(), o);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), ExportError::reader("trim end must be after start"));
}

TEST_F(ExportLoad, ExtraDevicesLengthenTheExportAndShowWithinTheirSpan) {
    ExportOptions o;
    o.cards.intro = false;
    o.cards.outro = false;
    auto shown = DeviceTrack::make(Uuid::random(), "Tablet", extra, 1.0, 1.5);  // 1.5 s to 2.5 s
    auto hidden = DeviceTrack::make(Uuid::random(), "Gone", folder / "missing.mov", 9, 0);
    hidden.hidden = true;
    o.extraTracks = {hidden, shown};
    auto scene = Exporter::load(footage(), o);
    ASSERT_TRUE(scene.ok()) << scene.error().description();
    ASSERT_EQ(scene->extraMedia.size(), 1u);  // the hidden one is never opened
    EXPECT_DOUBLE_EQ(scene->seconds, 2.5);

    auto sources = ExtraSources::open(scene->extraMedia, scene->start - scene->timing.lead());
    ASSERT_TRUE(sources.ok()) << sources.error().description();
    struct Case {
        double t;
        int number;  // -1: nothing shown
    };
    for (auto c : std::vector<Case>{{1.0, -1}, {1.49995, 100}, {1.75, 102}, {2.50005, 109}, {2.6, -1}}) {
        auto frames = (*sources)->frames(c.t);
        ASSERT_TRUE(frames.ok());
        ASSERT_EQ(frames->size(), 1u);
        if (c.number < 0) {
            EXPECT_EQ((*frames)[0], nullptr) << c.t;
        } else {
            ASSERT_NE((*frames)[0], nullptr) << c.t;
            EXPECT_EQ(fixtures::frameNumber(*(*frames)[0]), c.number) << c.t;
        }
    }

    // A missing recording of a shown device names the file and the device.
    auto lost = DeviceTrack::make(Uuid::random(), "Phone", folder / "lost.mov", 1, 0);
    o.extraTracks = {lost};
    auto failed = Exporter::load(footage(), o);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, ExportError::Kind::deviceTrack);
    EXPECT_EQ(failed.error().description(),
              "Couldn't read “lost.mov”, the recording on device “Phone” (it was at " + (folder / "lost.mov").string() +
                  "). Put it back, or hide or delete that device.");
}

TEST_F(ExportLoad, OuterScreenThatCannotOpenIsAWarningAndScenesRefuseBlurredRegions) {
    ExportOptions o;
    o.style.deviceSize = DeviceSize::duo;
    o.outerVideo = folder / "nothing.mov";
    auto scene = Exporter::load(footage(), o);
    ASSERT_TRUE(scene.ok()) << scene.error().description();
    EXPECT_EQ(scene->outerScreen, nullptr);
    ASSERT_EQ(scene->warnings.size(), 1u);
    EXPECT_NE(scene->warnings[0].find("nothing.mov"), std::string::npos);

    o = ExportOptions{};
    o.scene = SceneOptions{folder / "pack", 0.9f, std::nullopt};
    o.censors = {CensorRegion{}};
    auto blurred = Exporter::load(footage(), o);
    ASSERT_FALSE(blurred.ok());
    EXPECT_EQ(blurred.error(), ExportError::reader("Blurred regions aren't drawn in a scene yet. Remove them, or take "
                                                   "the recording out of the scene."));
}
