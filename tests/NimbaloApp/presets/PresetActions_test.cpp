// Saving, applying, renaming, deleting and exchanging looks and motions
// through the app-wide library, with the prompts answered by a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <type_traits>
#include <sstream>
#include <unistd.h>

#include "../editing/EditingRig.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/presets/PresetActions.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/FakePrompter.h"
#include "support/PreviewFakes.h"
#include "support/TextFiles.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;
using test::FakePrompter;
using test::ModelRig;

// The save's answer: the fake answers its question at once.
bool presetSavedNow(ostrel::Task<bool> task) { return fakes::finishedNow(std::move(task)); }

ostrel::CameraShot shot(double start) {
    ostrel::CameraShot s;
    s.start = start;
    return s;
}

class Presets : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("preset-actions-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        setenv("NIMBALO_PRESETS_FILE", (root_ / "lib" / "Presets.json").c_str(), 1);
        unsetenv("NIMBALO_SHOTS");
        defaults_ = std::make_unique<Defaults>(root_ / "settings.json");
        app_ = std::make_unique<AppWide>(*defaults_, PresetLibrary{});
        rig_.m().setBeeper(&beeper_);
        actions_ = std::make_unique<PresetActions>(rig_.m(), rig_.f().hover, *app_, prompts_);
    }
    void TearDown() override {
        unsetenv("NIMBALO_PRESETS_FILE");
        fs::remove_all(root_);
    }
    AppModel& m() { return rig_.m(); }
    const PresetLibrary& lib() { return app_->presets(); }
    PresetLibrary onDisk() { return PresetLibrary::load(root_ / "lib" / "Presets.json"); }

    fs::path root_;
    ModelRig rig_;
    FakePrompter prompts_;
    test::CountingBeeper beeper_;
    std::unique_ptr<Defaults> defaults_;
    std::unique_ptr<AppWide> app_;
    std::unique_ptr<PresetActions> actions_;
};

TEST(CopyLook, CopiesTheLookFieldsAndLeavesTheOthers) {
    ostrel::Style target;
    ostrel::Style source;
    // Every field of the source differs from the target's.
#define NIMBALO_SHIFT(type, name, ...) nimbaloShift(source.name);
    auto nimbaloShift = [](auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, bool>) {
            field = !field;
        } else if constexpr (std::is_same_v<T, ostrel::Rgb>) {
            field.r = field.r + 0.125f;
        } else if constexpr (std::is_arithmetic_v<T>) {
            field = static_cast<T>(field + 1);
        } else if constexpr (std::is_enum_v<T>) {
            field = static_cast<T>(static_cast<int>(field) + 1);
        } else {
            field = T{};  // neither side's default decides it
        }
    };
    OSTREL_STYLE_FIELDS(NIMBALO_SHIFT, NIMBALO_SHIFT)
#undef NIMBALO_SHIFT
    ostrel::Style copied = target;
    copyLook(copied, source);
    std::set<std::string> changed;
#define NIMBALO_DIFF(type, name, ...) \
    if (!(copied.name == target.name)) changed.insert(#name);
    OSTREL_STYLE_FIELDS(NIMBALO_DIFF, NIMBALO_DIFF)
#undef NIMBALO_DIFF
    const std::set<std::string> look = {
        "cornerRadius", "deviceScale", "shadowSoftness", "shadowOpacity", "lightAngleDeg", "reflection", "flat",
        "screenCorner", "rippleSize", "rippleColor", "rippleAutoColor", "deviceX", "deviceY", "deviceYawDeg",
        "devicePitchDeg", "deviceRollDeg", "deviceModel", "deviceColor", "deviceSize", "lidIntro", "deviceLogo",
        "studio", "envIntensity", "envYawDeg", "envPitchDeg", "envContrast", "envBackground", "lensBlur",
        "focusOffset", "bloom", "bloomThreshold", "bloomSpread", "screenLight", "pattern", "patternColor",
        "patternOpacity", "patternSize", "patternWeight", "patternRotationDeg", "bgVideoBlur", "bgVideoDim",
        "bgImageBlur", "bgImageDim", "bgGradient", "bgGradientAngleDeg", "bgBlend", "bgBlendColor",
        "bgBlendOpacity", "bgMotion", "bgMotionSpeed", "bgMotionAmount", "bgGrain", "grainWholeFrame", "vignette",
        "vignetteSoftness", "bgParallax", "clay", "clayColor", "glow", "glowColor"};
    // Fields the shift could not move (a default of T{}) prove nothing either way.
    std::set<std::string> movable;
#define NIMBALO_MOVED(type, name, ...) \
    if (!(source.name == target.name)) movable.insert(#name);
    OSTREL_STYLE_FIELDS(NIMBALO_MOVED, NIMBALO_MOVED)
#undef NIMBALO_MOVED
    std::set<std::string> expected;
    for (const auto& f : look)
        if (movable.count(f)) expected.insert(f);
    EXPECT_EQ(changed, expected);
    EXPECT_GE(expected.size(), 50u);
}

TEST_F(Presets, SavingAMotionAsksWithTheCountedMovesAndKeepsThemOnlyWhenTicked) {
    m().setShots({shot(1)});
    prompts_.names = {NameAnswer{true, "  Swoop \n", true}};
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion()));
    ASSERT_EQ(prompts_.nameQuestions.size(), 1u);
    EXPECT_EQ(prompts_.nameQuestions[0],
              (NameQuestion{"Save Motion", "Name this motion to use it in any project.", "My Motion 1",
                            "Include the 1 camera and device move"}));
    ASSERT_EQ(lib().motions.size(), 1u);
    EXPECT_EQ(lib().motions[0].name, "Swoop");
    ASSERT_TRUE(lib().motions[0].shots);
    EXPECT_EQ(onDisk(), lib());

    m().setShots({shot(1), shot(2)});
    prompts_.names = {NameAnswer{true, "Two", false}};
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion()));
    EXPECT_EQ(prompts_.nameQuestions[1].checkbox, "Include the 2 camera and device moves");
    EXPECT_EQ(prompts_.nameQuestions[1].suggestion, "My Motion 2");
    EXPECT_FALSE(lib().motions[1].shots);

    // No shots: no checkbox, and a ticked answer from before counts for nothing.
    m().setShots({});
    prompts_.names = {NameAnswer{true, "None", true}};
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion()));
    EXPECT_FALSE(prompts_.nameQuestions[2].checkbox);
    EXPECT_FALSE(app_->lastNameCheckbox);
    EXPECT_FALSE(lib().motions[2].shots);

    for (const auto& text : {"   ", ""}) {
        prompts_.names = {NameAnswer{true, text, false}};
        EXPECT_FALSE(presetSavedNow(actions_->saveCurrentMotion()));
    }
    prompts_.names = {NameAnswer{false, "Cancelled", false}};
    EXPECT_FALSE(presetSavedNow(actions_->saveCurrentMotion()));
    EXPECT_EQ(lib().motions.size(), 3u);
}

TEST_F(Presets, ANamedSaveUsesTheNameAsGivenAndNeverAsks) {
    m().setShots({shot(1)});
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion(" Spaced ", true)));
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion("No flag")));
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentLook(" Look ")));
    EXPECT_TRUE(prompts_.nameQuestions.empty());
    EXPECT_EQ(lib().motions[0].name, " Spaced ");
    EXPECT_TRUE(lib().motions[0].shots);
    EXPECT_FALSE(lib().motions[1].shots);
    EXPECT_EQ(lib().looks[0].name, " Look ");
}

TEST_F(Presets, ApplyingAMotionIsOneStepWithFreshShotIdsAndIsCurrentUntilTheSpeedChanges) {
    ostrel::Style style = m().style();
    style.motionSpeed = 1.7f;
    style.autoZoom = 0.4f;
    m().setStyle(style);
    m().setShots({shot(1), shot(3)});
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion("Mine", true)));
    const SavedMotion saved = lib().motions[0];

    m().setShots({});
    style.motionSpeed = 1;
    m().setStyle(style);
    rig_.f().hover.setLivePreviewName(std::string("Hovered"));
    rig_.settle();
    const size_t steps = m().history().size();
    EXPECT_FALSE(actions_->isCurrent(saved));

    actions_->apply(saved);
    EXPECT_TRUE(actions_->isCurrent(saved));
    EXPECT_FALSE(rig_.f().hover.livePreviewName());
    ASSERT_EQ(m().shots().size(), 2u);
    EXPECT_NE(m().shots()[0].id, saved.shots->at(0).id);
    EXPECT_EQ(m().shots()[1].start, 3);
    // One step: undo takes the whole application back.
    rig_.settle();
    EXPECT_EQ(m().history().size(), steps + 1);
    m().undo();
    EXPECT_TRUE(m().shots().empty());
    EXPECT_EQ(m().style().motionSpeed, 1);
    m().redo();
    const auto firstIds = m().shots()[0].id;
    actions_->apply(saved);
    EXPECT_NE(m().shots()[0].id, firstIds);

    ostrel::Style changed = m().style();
    changed.zoomHold = 3;
    changed.autoZoom = 0.9f;
    m().setStyle(changed);
    EXPECT_TRUE(actions_->isCurrent(saved));
    changed.motionSpeed = 2;
    m().setStyle(changed);
    EXPECT_FALSE(actions_->isCurrent(saved));

    // Without moves the project's shots stay.
    m().setShots({shot(5)});
    SavedMotion bare = saved;
    bare.shots = std::vector<ostrel::CameraShot>{};
    actions_->apply(bare);
    ASSERT_EQ(m().shots().size(), 1u);
    EXPECT_EQ(m().shots()[0].start, 5);
}

TEST_F(Presets, ApplyingALookTakesTheLookButNeverTheCameraStageOrMotion) {
    ostrel::Style style = m().style();
    style.cornerRadius = 0.11f;
    style.cameraDistance = 7;
    style.motionSpeed = 1.9f;
    m().setStyle(style);
    m().setBackgroundMode(ostrel::BackgroundMode::solid);
    m().setBackgroundImage(fs::path("/pictures/saved.jpg"));
    m().setColor1(ModelColor{0.25, 0.5, 0.75, 1});
    prompts_.names = {NameAnswer{true, "Mine", false}};
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentLook()));
    EXPECT_EQ(prompts_.nameQuestions[0], (NameQuestion{"Save Look", "Name this look to use it in any project.",
                                                       "My Look 1", std::nullopt}));
    const SavedLook saved = lib().looks[0];
    EXPECT_EQ(saved.color1, (ostrel::Rgb{0.25f, 0.5f, 0.75f}));

    ostrel::Style other = ostrel::defaultStyle();
    other.cornerRadius = 0.9f;
    other.cameraDistance = 2;
    other.motionSpeed = 0.5f;
    other.shadowDistance = ostrel::defaultStyle().shadowDistance + 1;
    m().setStyle(other);
    m().setBackgroundImage(fs::path("/pictures/current.jpg"));
    m().setColor1(ModelColor{});
    actions_->apply(saved);
    EXPECT_EQ(m().style().cornerRadius, 0.11f);
    EXPECT_EQ(m().style().cameraDistance, 2);
    EXPECT_EQ(m().style().motionSpeed, 0.5f);
    EXPECT_EQ(m().style().shadowDistance, ostrel::defaultStyle().shadowDistance);
    EXPECT_EQ(m().backgroundMode(), ostrel::BackgroundMode::solid);
    EXPECT_EQ(m().backgroundImage(), fs::path("/pictures/current.jpg"));  // a solid look keeps the picture
    EXPECT_EQ(m().color1(), (ModelColor{0.25, 0.5, 0.75, 1}));

    const Look look = lookOf(saved);
    EXPECT_EQ(look.summary, "Your look");
    EXPECT_EQ(look.userID, saved.id);
}

TEST_F(Presets, RenameAndDeleteFindTheItemAskAndChangeOnlyTheLibrary) {
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentLook("Old")));
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion("Move")));
    const auto lookID = lib().looks[0].id;
    const auto motionID = lib().motions[0].id;
    rig_.settle();
    const size_t steps = m().history().size();

    prompts_.names = {NameAnswer{true, " New ", false}};
    actions_->renameLook(lookID);
    EXPECT_EQ(prompts_.nameQuestions.back(), (NameQuestion{"Rename Look", "", "Old", std::nullopt}));
    EXPECT_EQ(lib().looks[0].name, "New");
    prompts_.names = {NameAnswer{false, "Ignored", false}};
    actions_->renameMotion(motionID);
    EXPECT_EQ(prompts_.nameQuestions.back().title, "Rename Motion");
    EXPECT_EQ(lib().motions[0].name, "Move");
    actions_->renameLook(ostrel::Uuid::random());  // gone: no prompt
    EXPECT_EQ(prompts_.nameQuestions.size(), 2u);

    prompts_.answers = {size_t(1)};
    actions_->deleteLook(lookID);
    ASSERT_EQ(prompts_.alerts.size(), 1u);
    EXPECT_EQ(prompts_.alerts[0].message, "Delete the look \u201CNew\u201D?");
    EXPECT_TRUE(prompts_.alerts[0].cancelIsDefault);
    EXPECT_EQ(lib().looks.size(), 1u);
    prompts_.answers = {size_t(0)};
    actions_->deleteLook(lookID);
    EXPECT_TRUE(lib().looks.empty());

    setenv("NIMBALO_SHOTS", "1", 1);
    if (AppModel::harness()) {  // read once per process
        actions_->deleteMotion(motionID);
        EXPECT_TRUE(lib().motions.empty());
        EXPECT_EQ(prompts_.alerts.size(), 2u);
    }
    unsetenv("NIMBALO_SHOTS");
    EXPECT_EQ(onDisk(), lib());
    rig_.settle();
    EXPECT_EQ(m().history().size(), steps);
}

// Questions answered later: the library changes only with the answer, and an
// item that went while its question was up is left alone.
TEST_F(Presets, ALaterAnswerActsOnTheLibraryAsItIsThen) {
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentLook("Kept")));
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentLook("Gone")));
    const auto kept = lib().looks[0].id;
    const auto gone = lib().looks[1].id;
    prompts_.holding = true;

    actions_->deleteLook(kept);
    EXPECT_EQ(lib().looks.size(), 2u);
    prompts_.answers = {size_t(0)};
    ASSERT_TRUE(prompts_.answerNext());
    ASSERT_EQ(lib().looks.size(), 1u);

    actions_->deleteLook(gone);
    actions_->renameLook(gone);
    EXPECT_EQ(prompts_.waiting(), 2u);
    prompts_.answers = {size_t(0)};
    prompts_.names = {NameAnswer{true, "Renamed", false}};
    ASSERT_TRUE(prompts_.answerNext());
    EXPECT_TRUE(lib().looks.empty());
    ASSERT_TRUE(prompts_.answerNext());  // the rename of a look no longer there
    EXPECT_TRUE(lib().looks.empty());

    actions_->askToSaveMotion();
    EXPECT_TRUE(lib().motions.empty());
    prompts_.names = {NameAnswer{true, "Later", false}};
    ASSERT_TRUE(prompts_.answerNext());
    ASSERT_EQ(lib().motions.size(), 1u);
    EXPECT_EQ(lib().motions[0].name, "Later");
    EXPECT_EQ(onDisk(), lib());
}

TEST_F(Presets, AFailedSaveKeepsTheChangeAndSaysSoInTheNoticeLine) {
    std::ofstream(root_ / "lib") << "a file where the folder should be";
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentLook("Kept")));
    EXPECT_EQ(lib().looks.size(), 1u);
    ASSERT_TRUE(m().window().timelineNotice());
    EXPECT_NE(m().window().timelineNotice()->find("couldn't be saved"), std::string::npos);
    // It clears after its 4 s like every timeline notice.
    rig_.clock.advance(3.9);
    EXPECT_TRUE(m().window().timelineNotice());
    rig_.clock.advance(0.2);
    EXPECT_FALSE(m().window().timelineNotice());
}

TEST_F(Presets, ExportedFilesImportBackWithNewIdsAndDamagedOnesAreNamed) {
    m().setShots({shot(2)});
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentLook("Look A")));
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion("Motion A", true)));
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentMotion("Motion B")));
    PresetLibrary withBrand = lib();
    withBrand.brand = ostrel::BrandKit{};
    app_->setPresets(withBrand);
    const PresetLibrary before = lib();

    actions_->exportPresets({}, {}, "Nothing");
    EXPECT_EQ(beeper_.beeps, 1);
    EXPECT_TRUE(prompts_.saves.empty());

    prompts_.saveTarget = root_ / "out.json";
    actions_->exportPresets(before.looks, before.motions, "Trevanta Presets");
    EXPECT_EQ(prompts_.saves.back(), (SavePanel{SaveType::json, "Trevanta Presets.json"}));
    const auto written = ostrel::json::Value::parse(slurp(root_ / "out.json"));
    EXPECT_FALSE(written.contains("brand"));
    actions_->exportPresets({before.looks[0]}, {}, "Look A");
    EXPECT_EQ(prompts_.saves.back().name, "Look A.json");
    EXPECT_EQ(ostrel::json::Value::parse(slurp(root_ / "out.json"))["motions"], ostrel::json::Value::array());
    actions_->exportPresets(before.looks, before.motions, "Trevanta Presets");

    std::ofstream(root_ / "damaged.json") << R"({"looks": []})";
    prompts_.openFiles = {root_ / "out.json", root_ / "damaged.json"};
    actions_->importPresets();
    EXPECT_EQ(prompts_.opened.back(), (OpenPanel{FileKinds::json, {}, {}, {}, true}));
    const AlertQuestion report = prompts_.alerts.back();
    EXPECT_EQ(report.message, "Imported 1 look and 2 motions");
    EXPECT_EQ(report.informative, "Couldn't read: damaged.json");
    ASSERT_EQ(lib().looks.size(), 2u);
    ASSERT_EQ(lib().motions.size(), 4u);
    EXPECT_EQ(lib().brand, before.brand);
    SavedLook back = lib().looks[1];
    EXPECT_NE(back.id, before.looks[0].id);
    back.id = before.looks[0].id;
    EXPECT_EQ(back, before.looks[0]);
    SavedMotion moved = lib().motions[2];
    EXPECT_NE(moved.id, before.motions[0].id);
    EXPECT_EQ(moved.shots->at(0).id, before.motions[0].shots->at(0).id);
    moved.id = before.motions[0].id;
    EXPECT_EQ(moved, before.motions[0]);
    EXPECT_EQ(onDisk(), lib());

    prompts_.openFiles = {root_ / "damaged.json", root_ / "missing.json"};
    actions_->importPresets();
    EXPECT_EQ(prompts_.alerts.back().message, "Imported 0 looks and 0 motions");
    EXPECT_EQ(prompts_.alerts.back().informative, "Couldn't read: damaged.json, missing.json");
}

TEST_F(Presets, AnExportThatCannotBeWrittenIsToldAndWritesNothing) {
    ASSERT_TRUE(presetSavedNow(actions_->saveCurrentLook("Look")));
    prompts_.saveTarget = root_ / "no such folder" / "out.json";
    actions_->exportPresets(lib().looks, {}, "Look");
    ASSERT_EQ(prompts_.alerts.size(), 1u);
    EXPECT_FALSE(prompts_.alerts[0].message.empty());
    EXPECT_FALSE(fs::exists(root_ / "no such folder"));

    SavedMotion broken;
    broken.speed = std::numeric_limits<float>::infinity();
    prompts_.saveTarget = root_ / "inf.json";
    actions_->exportPresets({}, {broken}, "Broken");
    EXPECT_EQ(prompts_.alerts.size(), 2u);
    EXPECT_FALSE(fs::exists(root_ / "inf.json"));
}

}  // namespace
}  // namespace nimbalo
