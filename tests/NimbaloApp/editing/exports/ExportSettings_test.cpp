// The export settings kept in the user's settings, read back in the next
// window, an App Store window's forced settings, and the export file name
// that follows the codec.
#include <gtest/gtest.h>

#include <QVariant>

#include <filesystem>
#include <unistd.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {
namespace {

using test::ModelRig;

// A settings file of the test's own, removed afterwards.
struct ExportSettingsFile {
    std::filesystem::path file;
    std::unique_ptr<Defaults> defaults;
    explicit ExportSettingsFile(const std::string& name)
        : file(std::filesystem::temp_directory_path() /
               ("export-settings-" + name + "-" + std::to_string(getpid()) + ".json")),
          defaults(std::make_unique<Defaults>(file)) {}
    ~ExportSettingsFile() {
        defaults.reset();
        std::filesystem::remove(file);
    }
};

TEST(StoredSettings, ReadsOnlyWhatEachKeyAccepts) {
    struct Case {
        const char* key;
        QVariant stored;
        std::function<void(const Exports&)> check;
    };
    const std::vector<Case> table{
        {"export.codec", QString("prores4444"), [](const Exports& ex) { EXPECT_EQ(ex.codec(), ostrel::OutputCodec::prores4444); }},
        {"export.codec", QString("ProRes4444"), [](const Exports& ex) { EXPECT_EQ(ex.codec(), ostrel::OutputCodec::hevc); }},
        {"export.quality", QString("1080p"), [](const Exports& ex) { EXPECT_EQ(ex.quality(), ostrel::OutputPreset::hd1080); }},
        {"export.quality", QString("720p"), [](const Exports& ex) { EXPECT_EQ(ex.quality(), ostrel::OutputPreset::uhd4k); }},
        {"export.fps", 30, [](const Exports& ex) { EXPECT_EQ(ex.fps(), 30); }},
        {"export.fps", QString("24"), [](const Exports& ex) { EXPECT_EQ(ex.fps(), 24); }},
        {"export.fps", 29.97, [](const Exports& ex) { EXPECT_EQ(ex.fps(), 29); }},
        // Rates of 0 or less never reach the exporter.
        {"export.fps", 0, [](const Exports& ex) { EXPECT_EQ(ex.fps(), 60); }},
        {"export.fps", QString("fast"), [](const Exports& ex) { EXPECT_EQ(ex.fps(), 60); }},
        {"export.gifFPS", -5, [](const Exports& ex) { EXPECT_EQ(ex.gifFPS(), 20); }},
        // Nor do rates no export could run at.
        {"export.gifFPS", 1e300, [](const Exports& ex) { EXPECT_EQ(ex.gifFPS(), 20); }},
        {"export.gifFPS", QString("99999999999"), [](const Exports& ex) { EXPECT_EQ(ex.gifFPS(), 20); }},
        {"export.fps", 1e300, [](const Exports& ex) { EXPECT_EQ(ex.fps(), 60); }},
        {"export.gifFPS", 15, [](const Exports& ex) { EXPECT_EQ(ex.gifFPS(), 15); }},
        {"export.gifWidth", 640, [](const Exports& ex) { EXPECT_EQ(ex.gifWidth(), 640); }},
        {"export.gifWidth", 0, [](const Exports& ex) { EXPECT_EQ(ex.gifWidth(), 800); }},
        {"export.kind", QString("gif"), [](const Exports& ex) { EXPECT_EQ(ex.outputKind(), ostrel::OutputKind::gif); }},
        {"export.kind", QString("webm"), [](const Exports& ex) { EXPECT_EQ(ex.outputKind(), ostrel::OutputKind::mp4); }},
        {"export.tenBit", true, [](const Exports& ex) { EXPECT_TRUE(ex.tenBit()); }},
        {"export.tenBit", QString("yes"), [](const Exports& ex) { EXPECT_TRUE(ex.tenBit()); }},
        {"export.batch", QVariantList{QString("gif"), QString("gif")},
         [](const Exports& ex) { EXPECT_EQ(ex.batchPresets(), std::set<std::string>{"gif"}); }},
        {"export.batch", QVariantList{},
         [](const Exports& ex) { EXPECT_EQ(ex.batchPresets().size(), 3u); }},
        {"export.batch", QVariantList{QString("gif"), 3},
         [](const Exports& ex) { EXPECT_EQ(ex.batchPresets().size(), 3u); }},
        {"export.batchMode", true, [](const Exports& ex) { EXPECT_EQ(ex.exportMode(), ExportMode::batch); }},
        {"export.batchMode", 0, [](const Exports& ex) { EXPECT_EQ(ex.exportMode(), ExportMode::single); }},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
        ExportSettingsFile s("read");
        s.defaults->set(c.key, c.stored);
        ModelRig r(true, s.defaults.get());
        r.f().exports.loadExportSettings();
        c.check(r.f().exports);
    }
}

TEST(StoredSettings, SavedSettingsComeBackInTheNextWindow) {
    ExportSettingsFile s("roundtrip");
    {
        ModelRig r(true, s.defaults.get());
        Exports& ex = r.f().exports;
        ex.setCodec(ostrel::OutputCodec::h264);
        ex.setQuality(ostrel::OutputPreset::hd1080);
        ex.setFps(24);
        ex.setOutputKind(ostrel::OutputKind::png);
        ex.setTenBit(true);
        ex.setGifFPS(12);
        ex.setGifWidth(480);
        ex.setBatchPresets({"feed", "poster"});
        ex.setExportMode(ExportMode::batch);
        ex.services().settings = s.defaults.get();
        ex.saveExportSettings();
    }
    EXPECT_EQ(s.defaults->object("export.codec")->toString(), "h264");
    EXPECT_EQ(s.defaults->object("export.quality")->toString(), "1080p");
    ModelRig r(true, s.defaults.get());
    Exports& ex = r.f().exports;
    ex.loadExportSettings();
    EXPECT_EQ(ex.codec(), ostrel::OutputCodec::h264);
    EXPECT_EQ(ex.quality(), ostrel::OutputPreset::hd1080);
    EXPECT_EQ(ex.fps(), 24);
    EXPECT_EQ(ex.outputKind(), ostrel::OutputKind::png);
    EXPECT_TRUE(ex.tenBit());
    EXPECT_EQ(ex.gifFPS(), 12);
    EXPECT_EQ(ex.gifWidth(), 480);
    EXPECT_EQ(ex.batchPresets(), (std::set<std::string>{"feed", "poster"}));
    EXPECT_EQ(ex.exportMode(), ExportMode::batch);
}

TEST(StoredSettings, AnAppStoreWindowForcesH264At30FramesAnd8Bit) {
    ExportSettingsFile s("appstore");
    s.defaults->set("export.codec", QString("prores4444"));
    s.defaults->set("export.fps", 60);
    s.defaults->set("export.tenBit", true);
    ModelRig r(true, s.defaults.get());
    Exports& ex = r.f().exports;
    r.m().setAspect(ostrel::OutputAspect::appStore886);
    ex.loadExportSettings();
    EXPECT_EQ(ex.codec(), ostrel::OutputCodec::h264);
    EXPECT_EQ(ex.fps(), 30);
    EXPECT_FALSE(ex.tenBit());
}

TEST(StoredSettings, TheExportFileFollowsTheCodecAndAKindChangeForgetsIt) {
    ModelRig r;
    Exports& ex = r.f().exports;
    ex.setExportURL(std::filesystem::path("/out/Demo.mp4"));
    ex.setCodec(ostrel::OutputCodec::prores4444);
    EXPECT_EQ(ex.exportURL(), std::filesystem::path("/out/Demo.mov"));
    ex.setCodec(ostrel::OutputCodec::h264);
    EXPECT_EQ(ex.exportURL(), std::filesystem::path("/out/Demo.mp4"));
    ex.setExportURL(std::filesystem::path("/out/Demo.MP4"));
    ex.setCodec(ostrel::OutputCodec::hevc);
    EXPECT_EQ(ex.exportURL(), std::filesystem::path("/out/Demo.mp4"));

    ex.setOutputKind(ex.outputKind());
    EXPECT_FALSE(ex.exportURL());
    ex.setCodec(ostrel::OutputCodec::prores4444);
    EXPECT_FALSE(ex.exportURL());
}

}  // namespace
}  // namespace nimbalo
