// The timeline preferences kept in the user's settings, the timeline zoom,
// and a first start's export settings next to them.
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
    r.f().exports.loadExportSettings();
    EXPECT_EQ(r.f().exports.codec(), ostrel::OutputCodec::hevc);
    EXPECT_EQ(r.f().exports.quality(), ostrel::OutputPreset::uhd4k);
    EXPECT_EQ(r.f().exports.fps(), 60);
    EXPECT_EQ(r.f().exports.outputKind(), ostrel::OutputKind::mp4);
    EXPECT_FALSE(r.f().exports.tenBit());
    EXPECT_EQ(r.f().exports.gifFPS(), 20);
    EXPECT_EQ(r.f().exports.gifWidth(), 800);
    EXPECT_EQ(r.f().exports.batchPresets(), (std::set<std::string>{"youtube-4k", "reels", "app-store"}));
    EXPECT_EQ(r.f().exports.exportMode(), ExportMode::single);
    EXPECT_TRUE(r.m().window().snapping());
    EXPECT_TRUE(r.m().window().showKeyLanes());
    EXPECT_TRUE(r.m().window().effectsFollowClips());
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
