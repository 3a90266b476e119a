// The export settings and timeline preferences kept in the user's settings,
// the export file name that follows the codec, the timeline zoom and the tap
// activity line.
#include <gtest/gtest.h>

#include <QVariant>

#include <filesystem>
#include <unistd.h>

#include "ModelTestKit.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {
namespace {

using test::ModelRig;

// A settings file of the test's own, removed afterwards.
struct SettingsFile {
    std::filesystem::path file;
    std::unique_ptr<Defaults> defaults;
    explicit SettingsFile(const std::string& name)
        : file(std::filesystem::temp_directory_path() /
               ("model-settings-" + name + "-" + std::to_string(getpid()) + ".json")),
          defaults(std::make_unique<Defaults>(file)) {}
    ~SettingsFile() {
        defaults.reset();
        std::filesystem::remove(file);
    }
};

TEST(StoredSettings, AFirstStartKeepsEveryDefault) {
    SettingsFile s("first");
    ModelRig r(true, s.defaults.get());
    r.m().loadExportSettings();
    EXPECT_EQ(r.m().codec(), ostrel::OutputCodec::hevc);
    EXPECT_EQ(r.m().quality(), ostrel::OutputPreset::uhd4k);
    EXPECT_EQ(r.m().fps(), 60);
    EXPECT_EQ(r.m().outputKind(), ostrel::OutputKind::mp4);
    EXPECT_FALSE(r.m().tenBit());
    EXPECT_EQ(r.m().gifFPS(), 20);
    EXPECT_EQ(r.m().gifWidth(), 800);
    EXPECT_EQ(r.m().batchPresets(), (std::set<std::string>{"youtube-4k", "reels", "app-store"}));
    EXPECT_EQ(r.m().exportMode(), ExportMode::single);
    EXPECT_TRUE(r.m().window().snapping());
    EXPECT_TRUE(r.m().window().showKeyLanes());
    EXPECT_TRUE(r.m().window().effectsFollowClips());
}

TEST(StoredSettings, ReadsOnlyWhatEachKeyAccepts) {
    struct Case {
        const char* key;
        QVariant stored;
        std::function<void(const AppModel&)> check;
    };
    const std::vector<Case> table{
        {"export.codec", QString("prores4444"), [](const AppModel& m) { EXPECT_EQ(m.codec(), ostrel::OutputCodec::prores4444); }},
        {"export.codec", QString("ProRes4444"), [](const AppModel& m) { EXPECT_EQ(m.codec(), ostrel::OutputCodec::hevc); }},
        {"export.quality", QString("1080p"), [](const AppModel& m) { EXPECT_EQ(m.quality(), ostrel::OutputPreset::hd1080); }},
        {"export.quality", QString("720p"), [](const AppModel& m) { EXPECT_EQ(m.quality(), ostrel::OutputPreset::uhd4k); }},
        {"export.fps", 30, [](const AppModel& m) { EXPECT_EQ(m.fps(), 30); }},
        {"export.fps", QString("24"), [](const AppModel& m) { EXPECT_EQ(m.fps(), 24); }},
        {"export.fps", 29.97, [](const AppModel& m) { EXPECT_EQ(m.fps(), 29); }},
        // Rates of 0 or less never reach the exporter.
        {"export.fps", 0, [](const AppModel& m) { EXPECT_EQ(m.fps(), 60); }},
        {"export.fps", QString("fast"), [](const AppModel& m) { EXPECT_EQ(m.fps(), 60); }},
        {"export.gifFPS", -5, [](const AppModel& m) { EXPECT_EQ(m.gifFPS(), 20); }},
        {"export.gifWidth", 640, [](const AppModel& m) { EXPECT_EQ(m.gifWidth(), 640); }},
        {"export.gifWidth", 0, [](const AppModel& m) { EXPECT_EQ(m.gifWidth(), 800); }},
        {"export.kind", QString("gif"), [](const AppModel& m) { EXPECT_EQ(m.outputKind(), ostrel::OutputKind::gif); }},
        {"export.kind", QString("webm"), [](const AppModel& m) { EXPECT_EQ(m.outputKind(), ostrel::OutputKind::mp4); }},
        {"export.tenBit", true, [](const AppModel& m) { EXPECT_TRUE(m.tenBit()); }},
        {"export.tenBit", QString("yes"), [](const AppModel& m) { EXPECT_TRUE(m.tenBit()); }},
        {"export.batch", QVariantList{QString("gif"), QString("gif")},
         [](const AppModel& m) { EXPECT_EQ(m.batchPresets(), std::set<std::string>{"gif"}); }},
        {"export.batch", QVariantList{},
         [](const AppModel& m) { EXPECT_EQ(m.batchPresets().size(), 3u); }},
        {"export.batch", QVariantList{QString("gif"), 3},
         [](const AppModel& m) { EXPECT_EQ(m.batchPresets().size(), 3u); }},
        {"export.batchMode", true, [](const AppModel& m) { EXPECT_EQ(m.exportMode(), ExportMode::batch); }},
        {"export.batchMode", 0, [](const AppModel& m) { EXPECT_EQ(m.exportMode(), ExportMode::single); }},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
        SettingsFile s("read");
        s.defaults->set(c.key, c.stored);
        ModelRig r(true, s.defaults.get());
        r.m().loadExportSettings();
        c.check(r.m());
    }
}

TEST(StoredSettings, SavedSettingsComeBackInTheNextWindow) {
    SettingsFile s("roundtrip");
    {
        ModelRig r(true, s.defaults.get());
        r.m().setCodec(ostrel::OutputCodec::h264);
        r.m().setQuality(ostrel::OutputPreset::hd1080);
        r.m().setFps(24);
        r.m().setOutputKind(ostrel::OutputKind::png);
        r.m().setTenBit(true);
        r.m().setGifFPS(12);
        r.m().setGifWidth(480);
        r.m().setBatchPresets({"feed", "poster"});
        r.m().setExportMode(ExportMode::batch);
        r.m().exportServices.settings = s.defaults.get();
        r.m().saveExportSettings();
    }
    EXPECT_EQ(s.defaults->object("export.codec")->toString(), "h264");
    EXPECT_EQ(s.defaults->object("export.quality")->toString(), "1080p");
    ModelRig r(true, s.defaults.get());
    r.m().loadExportSettings();
    EXPECT_EQ(r.m().codec(), ostrel::OutputCodec::h264);
    EXPECT_EQ(r.m().quality(), ostrel::OutputPreset::hd1080);
    EXPECT_EQ(r.m().fps(), 24);
    EXPECT_EQ(r.m().outputKind(), ostrel::OutputKind::png);
    EXPECT_TRUE(r.m().tenBit());
    EXPECT_EQ(r.m().gifFPS(), 12);
    EXPECT_EQ(r.m().gifWidth(), 480);
    EXPECT_EQ(r.m().batchPresets(), (std::set<std::string>{"feed", "poster"}));
    EXPECT_EQ(r.m().exportMode(), ExportMode::batch);
}

TEST(StoredSettings, AnAppStoreWindowForcesH264At30FramesAnd8Bit) {
    SettingsFile s("appstore");
    s.defaults->set("export.codec", QString("prores4444"));
    s.defaults->set("export.fps", 60);
    s.defaults->set("export.tenBit", true);
    ModelRig r(true, s.defaults.get());
    r.m().setAspect(ostrel::OutputAspect::appStore886);
    r.m().loadExportSettings();
    EXPECT_EQ(r.m().codec(), ostrel::OutputCodec::h264);
    EXPECT_EQ(r.m().fps(), 30);
    EXPECT_FALSE(r.m().tenBit());
}

TEST(StoredSettings, TheExportFileFollowsTheCodecAndAKindChangeForgetsIt) {
    ModelRig r;
    r.m().setExportURL(std::filesystem::path("/out/Demo.mp4"));
    r.m().setCodec(ostrel::OutputCodec::prores4444);
    EXPECT_EQ(r.m().exportURL(), std::filesystem::path("/out/Demo.mov"));
    r.m().setCodec(ostrel::OutputCodec::h264);
    EXPECT_EQ(r.m().exportURL(), std::filesystem::path("/out/Demo.mp4"));
    r.m().setExportURL(std::filesystem::path("/out/Demo.MP4"));
    r.m().setCodec(ostrel::OutputCodec::hevc);
    EXPECT_EQ(r.m().exportURL(), std::filesystem::path("/out/Demo.mp4"));

    r.m().setOutputKind(r.m().outputKind());
    EXPECT_FALSE(r.m().exportURL());
    r.m().setCodec(ostrel::OutputCodec::prores4444);
    EXPECT_FALSE(r.m().exportURL());
}

TEST(StoredSettings, TimelinePreferencesWriteTheirKeysAndSnappingSaysSo) {
    SettingsFile s("timeline");
    ModelRig r(true, s.defaults.get());
    r.m().toggleSnapping();
    EXPECT_FALSE(r.m().window().snapping());
    EXPECT_EQ(s.defaults->object("timelineSnapping")->toBool(), false);
    EXPECT_EQ(r.m().window().timelineNotice(), "Snapping off: drags go exactly where you let go");
    r.m().toggleSnapping();
    EXPECT_EQ(r.m().window().timelineNotice(), "Snapping on");
    r.clock.advance(4.1);
    EXPECT_FALSE(r.m().window().timelineNotice());

    r.m().window().setShowKeyLanes(false);
    r.m().window().setEffectsFollowClips(false);
    // A window made later starts from the stored choices.
    ModelRig later(true, s.defaults.get());
    EXPECT_TRUE(later.m().window().snapping());
    EXPECT_FALSE(later.m().window().showKeyLanes());
    EXPECT_FALSE(later.m().window().effectsFollowClips());
}

TEST(StoredSettings, TimelineZoomStaysWithinOneAndTwelve) {
    ModelRig r;
    const std::vector<std::tuple<double, double, double>> table{
        {10, 1.5, 12}, {1.2, 2.0 / 3.0, 1}, {2, 1.5, 3}, {4, std::nan(""), 1},
    };
    for (const auto& [from, factor, to] : table) {
        r.m().window().setTimelineZoom(from);
        r.m().window().zoomTimeline(factor);
        EXPECT_DOUBLE_EQ(r.m().window().timelineZoom(), to) << from << " x " << factor;
    }
}

}  // namespace
}  // namespace nimbalo
