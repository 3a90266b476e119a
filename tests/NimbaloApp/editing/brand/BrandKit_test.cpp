#include "NimbaloApp/editing/brand/BrandKit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "../EditingRig.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "support/FakePrompter.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;

ostrel::BrandKit namedKit(std::string name) {
    ostrel::BrandKit kit;
    kit.name = std::move(name);
    kit.primary = {0.8f, 0.2f, 0.1f};
    kit.font = "Inter";
    return kit;
}

class Brand : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("brand-kit-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        defaults_ = std::make_unique<Defaults>(root_ / "settings.json");
        app_ = std::make_unique<AppWide>(*defaults_, PresetLibrary{});
        rig_.m().setPrompter(&prompts_);
        brand().ports.app = app_.get();
        brand().ports.presetsFile = [this] { return root_ / "lib" / "Presets.json"; };
        brand().ports.save = [this](const PresetLibrary& library) {
            saved_.push_back(library);
            return std::optional<std::string>();
        };
        brand().ports.measure = &measure_;
    }
    void TearDown() override {
        rig_.m().setPrompter(nullptr);
        fs::remove_all(root_);
    }
    AppModel& m() { return rig_.m(); }
    BrandKitEdits& brand() { return rig_.f().brand; }
    fs::path picture(const std::string& name) {
        const fs::path file = root_ / "in" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "picture bytes";
        return file;
    }
    size_t cornerLogos() const {
        size_t n = 0;
        for (const auto& t : rig_.model->titles()) n += t.text == ostrel::BrandKit::cornerLogoText;
        return n;
    }

    fs::path root_;
    test::ModelRig rig_;
    test::FakePrompter prompts_;
    fakes::FixedTitleMeasure measure_;
    std::unique_ptr<Defaults> defaults_;
    std::unique_ptr<AppWide> app_;
    std::vector<PresetLibrary> saved_;
};

TEST_F(Brand, EachChangedKitIsStoredAndSavedOnceAndAnEqualOneWritesNothing) {
    EXPECT_EQ(brand().kit(), ostrel::BrandKit());
    ostrel::BrandKit kit = brand().kit();
    kit.name += "A";  // one typed character
    brand().setKit(kit);
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].brand, kit);
    EXPECT_EQ(app_->presets().brand, kit);
    brand().setKit(kit);
    EXPECT_EQ(saved_.size(), 1u);

    // Every window reads the same application-wide kit.
    test::ModelRig other;
    other.f().brand.ports.app = app_.get();
    EXPECT_EQ(other.f().brand.kit(), kit);
}

TEST_F(Brand, StoringTheEmptyKitOverNoneStillSavesIt) {
    // Absent and stored-empty read alike, but only a stored equal kit is a no-op.
    brand().setKit(ostrel::BrandKit());
    EXPECT_EQ(saved_.size(), 1u);
    EXPECT_TRUE(app_->presets().brand.has_value());
}

TEST(KeptLogoName, KeepsTheExtensionOrFallsToPng) {
    const std::regex form("logo-[0-9A-Fa-f]{8}\\.(PNG|png)");
    const std::string upper = keptLogoName("/x/icon.PNG");
    EXPECT_TRUE(std::regex_match(upper, form)) << upper;
    EXPECT_EQ(upper.substr(upper.size() - 4), ".PNG");
    const std::string bare = keptLogoName("/x/icon");
    EXPECT_TRUE(std::regex_match(bare, form)) << bare;
    EXPECT_EQ(bare.substr(bare.size() - 4), ".png");
    EXPECT_NE(keptLogoName("/x/icon.png"), keptLogoName("/x/icon.png"));
}

TEST_F(Brand, ChoosingALogoKeepsACopyBesideThePresets) {
    prompts_.openFiles = {picture("icon.PNG")};
    brand().chooseLogo();
    ASSERT_EQ(prompts_.opened.size(), 1u);
    EXPECT_EQ(prompts_.opened[0].kinds, FileKinds::anyImage);
    const auto logo = brand().kit().logo;
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->parent_path(), root_ / "lib" / "Brand");
    EXPECT_EQ(logo->extension(), ".PNG");
    EXPECT_TRUE(fs::exists(*logo));
    EXPECT_EQ(saved_.size(), 1u);

    // Removing the logo leaves the kept file where it is.
    ostrel::BrandKit kit = brand().kit();
    kit.logo.reset();
    brand().setKit(kit);
    EXPECT_TRUE(fs::exists(*logo));
}

TEST_F(Brand, ALogoThatCannotBeCopiedIsUsedWhereItIs) {
    const fs::path chosen = picture("mark.png");
    // A file where the folder should be: the copy fails.
    fs::create_directories(root_ / "lib");
    std::ofstream(root_ / "lib" / "Brand") << "in the way";
    prompts_.openFiles = {chosen};
    brand().chooseLogo();
    EXPECT_EQ(brand().kit().logo, chosen);

    saved_.clear();
    prompts_.openFiles = {};  // cancelled
    brand().chooseLogo();
    EXPECT_TRUE(saved_.empty());
}

TEST_F(Brand, ApplyingIsOneNamedStepThatUndoesTogether) {
    ostrel::CaptionTrack captions = m().captions();
    captions.cues.push_back({});
    m().setCaptions(captions);
    m().setBackgroundMode(ostrel::BackgroundMode::solid);
    rig_.settle();
    const auto before = brand().branded();
    const size_t steps = m().autoSteps().size();

    brand().apply(namedKit("Acme"));
    rig_.settle();
    const auto after = brand().branded();
    EXPECT_NE(after, before);
    EXPECT_EQ(m().backgroundMode(), ostrel::BackgroundMode::gradient);
    EXPECT_EQ(m().captions().style.font, "Inter");
    EXPECT_EQ(m().cards().name, "Acme");
    EXPECT_EQ(m().captions().cues.size(), 1u);  // only the style changes
    ASSERT_EQ(m().autoSteps().size(), steps + 1);
    EXPECT_EQ(m().autoSteps().back().name, "Apply Brand Kit");

    m().undo();
    EXPECT_EQ(brand().branded(), before);
    EXPECT_TRUE(brand().kit().isEmpty());  // applying never stores the kit
}

TEST_F(Brand, ApplyingTwiceLeavesOneCornerLogoForTheWholeLength) {
    ostrel::BrandKit kit = namedKit("Acme");
    kit.logo = picture("logo.png");
    kit.logoInCorner = true;
    rig_.preview->trimStartValue = 3;
    rig_.preview->trimEndValue = 3.2;  // shorter than the least length
    brand().apply(kit);
    rig_.settle();
    brand().apply(kit);
    rig_.settle();
    ASSERT_EQ(cornerLogos(), 1u);
    for (const auto& t : m().titles()) {
        if (t.text == ostrel::BrandKit::cornerLogoText) {
            EXPECT_DOUBLE_EQ(t.duration, 0.5);
        }
    }
}

TEST_F(Brand, APictureOrVideoBackgroundStays) {
    for (const auto mode : {ostrel::BackgroundMode::image, ostrel::BackgroundMode::video}) {
        m().setBackgroundMode(mode);
        brand().apply(namedKit("Acme"));
        rig_.settle();
        EXPECT_EQ(m().backgroundMode(), mode);
    }
}

TEST_F(Brand, AnEmptyKitOrALockedTitlesLaneChangesNothing) {
    rig_.settle();
    const auto before = brand().branded();
    brand().apply();  // the stored kit, which is empty
    m().setLocked(ostrel::TrackLane::titles, true);
    brand().apply(namedKit("Acme"));
    rig_.settle();
    EXPECT_EQ(brand().branded(), before);
    EXPECT_TRUE(m().autoSteps().empty());
}

TEST_F(Brand, UnchangedPartsAreNotWritten) {
    rig_.settle();
    rig_.pushes.clear();
    brand().setBranded(brand().branded());
    EXPECT_TRUE(rig_.pushes.empty());
}

}  // namespace
}  // namespace nimbalo
