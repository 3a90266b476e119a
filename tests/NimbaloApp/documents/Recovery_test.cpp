// The crash-recovery file: where it lies, the question at start-up, bringing
// a project back after a crash, and what happens to a file that cannot serve.
#include <gtest/gtest.h>

#include <QDateTime>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../model/ModelTestKit.h"
#include "support/FakePrompter.h"
#include "NimbaloApp/documents/Recovery.h"
#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;
using test::FakePrompter;
using test::ModelRig;

double nowSince2001() { return static_cast<double>(QDateTime::currentSecsSinceEpoch()) - 978307200.0; }

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("recovery-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        file_ = root_ / "kept" / "Changes.json";
        setenv("NIMBALO_RECOVERY_FILE", file_.c_str(), 1);
        unsetenv("NIMBALO_SHOTS");
        clip_ = root_ / "take.mov";
        std::ofstream(clip_) << "movie";
    }
    void TearDown() override {
        unsetenv("NIMBALO_RECOVERY_FILE");
        fs::remove_all(root_);
    }

    RecoveryFile crashed(const fs::path& clip) {
        RecoveryFile f;
        f.project.video = clip;
        f.project.clips = std::vector<ostrel::ClipRef>{ostrel::ClipRef{clip, std::nullopt, 4, std::nullopt}};
        f.project.motion = ostrel::MotionPreset::tiltSlide;
        f.project.color1 = {0.5f, 0.25f, 1};
        f.name = "Launch Video";
        f.saved = nowSince2001();
        return f;
    }

    RecoveryOffer offer(std::optional<fs::path> file = std::nullopt) {
        return RecoveryOffer(
            rig_.m(), prompts_,
            [this](const ostrel::ProjectFile& p, const ostrel::Footage& f) {
                loaded_ = p;
                rig_.m().setFootage(f);
            },
            {}, std::move(file), [this] { ++asksEnded_; });
    }

    fs::path root_;
    fs::path file_;
    fs::path clip_;
    ModelRig rig_{false};
    FakePrompter prompts_;
    std::optional<ostrel::ProjectFile> loaded_;
    int asksEnded_ = 0;
};

TEST_F(RecoveryTest, BringBackAfterACrashRestoresTheProjectAsUnsavedChanges) {
    const RecoveryFile kept = crashed(clip_);
    ASSERT_FALSE(Recovery::write(kept));
    ASSERT_EQ(rig_.m().window().mode(), AppMode::style);
    prompts_.answers = {size_t(0)};
    auto o = offer();
    o.offer();
    EXPECT_EQ(asksEnded_, 1);
    ASSERT_EQ(prompts_.alerts.size(), 1u);
    EXPECT_EQ(prompts_.alerts[0].message, "Bring back your unsaved changes to \u201CLaunch Video\u201D?");
    EXPECT_EQ(prompts_.alerts[0].buttons, (std::vector<std::string>{"Bring Back", "Discard"}));
    EXPECT_EQ(prompts_.alerts[0].informative.rfind(
                  "Trevanta didn't quit normally last time. Your changes were kept as they were at ", 0),
              0u);
    // It names what it offers, so two files waiting side by side are told apart.
    EXPECT_TRUE(prompts_.alerts[0].informative.ends_with(
        "then save or not. They are changes to a project never saved, made of the recording \u201Ctake.mov\u201D."))
        << prompts_.alerts[0].informative;
    ASSERT_TRUE(loaded_);
    EXPECT_EQ(*loaded_, kept.project);
    EXPECT_EQ(rig_.m().footage()->first(), clip_);
    EXPECT_EQ(rig_.m().window().mode(), AppMode::edit);
    EXPECT_TRUE(rig_.m().hasRecoveredChanges());
    EXPECT_FALSE(rig_.m().projectURL());
    EXPECT_FALSE(rig_.m().recoveryUnanswered());
    EXPECT_FALSE(fs::exists(file_));
}

std::string keptName(const fs::path& file) {
    const auto bytes = ostrel::SafeFs::readAll(file);
    if (!bytes) return "";
    const auto decoded = ostrel::json::decode<RecoveryFile>(*bytes);
    return decoded ? decoded->name : "";
}

// Each window keeps its changes in a file of its own, and what an earlier run
// left waiting is never written over: a crash while it waits keeps its
// changes beside it, every file waits for the next start, and each offer
// brings back and removes only its own.
TEST_F(RecoveryTest, EveryOwnerKeepsAFileOfItsOwnAndAnEarlierRunsIsNeverWrittenOver) {
    RecoveryKeeper keeper;
    int a = 0, b = 0;
    RecoveryFile earlier = crashed(clip_);
    earlier.name = "Earlier";
    ASSERT_FALSE(Recovery::write(earlier));
    RecoveryFile first = crashed(clip_);
    first.name = "First";
    EXPECT_FALSE(keeper.keep(&a, first));
    RecoveryFile other = crashed(clip_);
    other.name = "Other";
    EXPECT_FALSE(keeper.keep(&b, other));
    first.name = "First again";
    EXPECT_FALSE(keeper.keep(&a, first));
    const fs::path second = Recovery::place(file_, 2), third = Recovery::place(file_, 3);
    EXPECT_EQ(second, root_ / "kept" / "Changes 2.json");
    EXPECT_EQ(keeper.fileOf(&a), second);
    EXPECT_EQ(keeper.fileOf(&b), third);
    EXPECT_EQ(keptName(file_), "Earlier");
    EXPECT_EQ(keptName(second), "First again");
    EXPECT_EQ(keptName(third), "Other");
    // A crash now: the next start finds all three (this keeper is not the
    // shared one, so nothing here counts as this process's own).
    EXPECT_EQ(Recovery::waiting(), (std::vector<fs::path>{file_, second, third}));

    keeper.release(&a);
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(keptName(third), "Other");
    keeper.forget(&b);  // the window went unsaved: kept until a normal quit
    EXPECT_EQ(keptName(third), "Other");
    keeper.quitNormally();
    EXPECT_FALSE(fs::exists(third));
    EXPECT_EQ(Recovery::waiting(), std::vector<fs::path>{file_});

    // An offer of one waiting file brings back that file's changes and removes only it.
    ASSERT_FALSE(keeper.keep(&b, other));
    ASSERT_EQ(keeper.fileOf(&b), second);
    prompts_.answers = {size_t(0)};
    auto offered = offer(second);
    offered.offer();
    EXPECT_EQ(asksEnded_, 1);
    ASSERT_TRUE(loaded_);
    EXPECT_EQ(*loaded_, other.project);
    ASSERT_EQ(prompts_.alerts.size(), 1u);
    EXPECT_EQ(prompts_.alerts[0].message, "Bring back your unsaved changes to \u201COther\u201D?");
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(keptName(file_), "Earlier");
}

// Crash after crash between keeping the changes and the autosave: one offer
// per saved project, its newest changes; a file older than the project's own
// save goes; untitled projects' files and a damaged one stay for their offers.
TEST_F(RecoveryTest, TidyingLeavesOneFilePerProjectWithItsNewestChanges) {
    const double now = nowSince2001();
    auto package = [this](const char* name) {
        const fs::path p = root_ / name;
        fs::create_directories(p);
        std::ofstream(p / "Project.json") << "{}";  // saved just now
        return p;
    };
    const fs::path a = package("A.kestrune"), b = package("B.kestrune");
    struct Kept {
        std::optional<fs::path> project;
        double age;  // seconds from now; negative: before the project's own save
        const char* name;
    };
    const Kept kept[] = {
        {a, -600, "A before its autosave"}, {a, 60, "A"},         {fs::path(a.string() + "/"), 120, "A newest"},
        {a, 90, "A again"},                 {b, 30, "B"},         {std::nullopt, 10, "Untitled"},
        {std::nullopt, 20, "Untitled too"},
    };
    std::vector<fs::path> places;
    for (const Kept& k : kept) {
        RecoveryFile f = crashed(clip_);
        f.projectPath = k.project;
        f.name = k.name;
        f.saved = now + k.age;
        places.push_back(Recovery::place(file_, int(places.size()) + 1));
        fs::create_directories(places.back().parent_path());
        std::ofstream(places.back()) << *ostrel::json::dump(toJson(f));
    }
    places.push_back(Recovery::place(file_, int(places.size()) + 1));
    std::ofstream(places.back()) << "{ damaged";

    const std::vector<fs::path> left = Recovery::tidy();
    std::vector<std::string> names;
    for (const fs::path& f : left) names.push_back(keptName(f));
    EXPECT_EQ(names, (std::vector<std::string>{"A newest", "B", "Untitled", "Untitled too", ""}));
    EXPECT_EQ(left.back(), places.back());
    for (const int gone : {0, 1, 3}) EXPECT_FALSE(fs::exists(places[size_t(gone)])) << gone;
    EXPECT_EQ(Recovery::tidy(), left);  // nothing more to do
}

TEST_F(RecoveryTest, ASavedProjectsChangesNameTheProjectAndItsFolder) {
    RecoveryFile kept = crashed(clip_);
    kept.projectPath = fs::path("/home/al/Projects/Launch.kestrune/");
    ASSERT_FALSE(Recovery::write(kept));
    prompts_.answers = {size_t(1)};
    auto o = offer();
    o.offer();
    EXPECT_EQ(asksEnded_, 1);
    EXPECT_FALSE(loaded_);
    ASSERT_EQ(prompts_.alerts.size(), 1u);
    EXPECT_TRUE(prompts_.alerts[0].informative.ends_with(
        " They are changes to \u201CLaunch.kestrune\u201D in /home/al/Projects."))
        << prompts_.alerts[0].informative;
}

TEST_F(RecoveryTest, DiscardDeletesAndAnUnansweredQuestionIsAskedAgainOnActivation) {
    ASSERT_FALSE(Recovery::write(crashed(clip_)));
    prompts_.answers = {std::nullopt};
    auto o = offer();
    o.offer();
    EXPECT_EQ(asksEnded_, 1);
    EXPECT_TRUE(o.waitingForActivation());
    EXPECT_TRUE(rig_.m().recoveryUnanswered());
    o.clearRecovery();  // refused while the question is open
    EXPECT_TRUE(fs::exists(file_));

    prompts_.answers = {size_t(1)};
    o.applicationBecameActive();
    EXPECT_EQ(prompts_.alerts.size(), 2u);
    EXPECT_EQ(asksEnded_, 2);  // the same listener hears the question asked again
    EXPECT_FALSE(o.waitingForActivation());
    EXPECT_FALSE(rig_.m().recoveryUnanswered());
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_FALSE(loaded_);
    o.applicationBecameActive();  // nothing pending
    EXPECT_EQ(prompts_.alerts.size(), 2u);
}

TEST_F(RecoveryTest, AFileThatCannotServeIsSetAsideAndNeverLost) {
    auto o = offer();
    o.offer();  // no file: no question
    EXPECT_EQ(asksEnded_, 1);

    // "saved" as a text: not a recovery file; no question.
    fs::create_directories(file_.parent_path());
    const std::string bad = R"({"project": {}, "name": "X", "saved": "yesterday"})";
    std::ofstream(file_) << bad;
    o.offer();
    EXPECT_TRUE(prompts_.alerts.empty());
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(fs::exists(root_ / "kept" / "Changes.unusable.json"));

    // The recording is gone: told, and the changes are kept aside.
    ASSERT_FALSE(Recovery::write(crashed(root_ / "gone.mov")));
    prompts_.answers = {size_t(0), size_t(0)};
    o.offer();
    EXPECT_EQ(asksEnded_, 3);
    ASSERT_EQ(prompts_.alerts.size(), 2u);
    EXPECT_EQ(prompts_.alerts[1].message, "Couldn't bring back \u201CLaunch Video\u201D");
    EXPECT_FALSE(prompts_.alerts[1].informative.empty());
    EXPECT_FALSE(loaded_);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(fs::exists(root_ / "kept" / "Changes.unusable.json"));
}

TEST_F(RecoveryTest, TheFileReadsWithoutAPathAndWritesOneOnlyWhenPresent) {
    RecoveryFile f = crashed(clip_);
    auto v = toJson(f);
    EXPECT_FALSE(v.contains("projectPath"));
    f.projectPath = fs::path("/projects/Launch.kestrune");
    v = toJson(f);
    EXPECT_EQ(v["projectPath"], "/projects/Launch.kestrune");
    v["projectPath"] = nullptr;
    v["unknown"] = 1;
    const auto back = ostrel::json::as<RecoveryFile>(v);
    EXPECT_FALSE(back.projectPath);
    EXPECT_EQ(back.name, f.name);
}

TEST(RecoveryLocation, FollowsTheEnvironmentThenTheDataFolderAndTheCopysIdentifier) {
    EXPECT_EQ(Recovery::fileName(std::nullopt), "Unsaved Changes.json");
    EXPECT_EQ(Recovery::fileName("com.quillane.kestrune"), "Unsaved Changes.json");
    EXPECT_EQ(Recovery::fileName("com.example.beta"), "Unsaved Changes (com.example.beta).json");
    setenv("NIMBALO_RECOVERY_FILE", "/somewhere/r.json", 1);
    EXPECT_EQ(Recovery::url(), fs::path("/somewhere/r.json"));
    unsetenv("NIMBALO_RECOVERY_FILE");
    const auto support = ostrel::AppFolders::applicationSupport();
    if (support) {
        EXPECT_EQ(Recovery::url()->parent_path(), *support / "Recovery");
    }
}

// A "saved" no file was written at (1e300 would wrap a whole-number
// conversion) asks with the time the file itself was written.
TEST_F(RecoveryTest, AnImpossibleSavedTimeAsksWithTheFilesOwnTime) {
    const double written = std::floor(nowSince2001()) - 3 * 86400;
    for (double saved : {1e300, -1e300, 9.3e18}) {
        RecoveryFile f = crashed(clip_);
        f.saved = saved;
        ASSERT_FALSE(Recovery::write(f));
        const std::chrono::sys_seconds at{std::chrono::seconds(int64_t(written + 978307200.0))};
        fs::last_write_time(file_, std::chrono::file_clock::from_sys(at));
        prompts_.answers = {std::nullopt};
        auto o = offer();
        o.offer();
        ASSERT_FALSE(prompts_.alerts.empty());
        const std::string said = prompts_.alerts.back().informative;
        EXPECT_NE(said.find("kept as they were at " + Recovery::formatSaved(written) + "."), std::string::npos)
            << saved << ": " << said;
        rig_.m().setRecoveryUnanswered(false);
    }
    EXPECT_EQ(Recovery::formatSaved(1e300), Recovery::formatSaved(31.5e9));
}

TEST(RecoveryLocation, TodayShowsTheTimeAloneAndAnEarlierDayAddsTheDate) {
    const std::string today = Recovery::formatSaved(nowSince2001());
    const std::string earlier = Recovery::formatSaved(nowSince2001() - 3 * 86400);
    EXPECT_FALSE(today.empty());
    EXPECT_GT(earlier.size(), today.size());
}

}  // namespace
}  // namespace nimbalo
