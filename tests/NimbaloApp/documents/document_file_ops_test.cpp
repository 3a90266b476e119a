// The File menu's commands on a project's package: renaming and moving it
// on disk without ever replacing what is there, saving where the user says,
// and going back to the saved version only after asking.
#include <gtest/gtest.h>

#include <cerrno>

#include "DocumentTestKit.h"
#include "NimbaloApp/documents/DocumentFileOps.h"

namespace nimbalo {
namespace document_file_ops_test {
namespace {

namespace fs = std::filesystem;
using test::DocumentRig;
using test::TempFolder;

// A recording opened and saved as `name` in the folder.
ProjectDocument* savedDocument(DocumentRig& rig, TempFolder& folder, const std::string& name) {
    rig.controller->openFile(folder.file("take.mov"));
    rig.turn();
    ProjectDocument* d = rig.controller->projects().back();
    d->model().setPrompter(&rig.prompts);
    d->save(folder / name, SaveOperation::saveAs);
    return d;
}

TEST(DocumentFileOps, RenameMovesThePackageInItsFolderAndRefusesTakenOrUnsafeNames) {
    TempFolder folder;
    DocumentRig rig;
    ProjectDocument* d = savedDocument(rig, folder, "Launch.kestrune");
    fs::create_directories(folder / "Taken.kestrune");

    struct Case {
        const char* typed;
        bool renamed;
        const char* expectedFile;
    };
    const std::vector<Case> cases = {
        {"  Launch v2  ", true, "Launch v2.kestrune"},  // trimmed, the extension kept
        {"Taken", false, "Launch v2.kestrune"},
        {"a/b", false, "Launch v2.kestrune"},
        {".hidden", false, "Launch v2.kestrune"},
        {"Final.kestrune", true, "Final.kestrune"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t alerts = rig.prompts.alerts.size();
        rig.prompts.names.push_back({true, c.typed, false});
        DocumentFileOps::rename(*d);
        EXPECT_EQ(d->fileURL(), folder / c.expectedFile);
        EXPECT_TRUE(fs::exists(folder / c.expectedFile / "Project.json"));
        EXPECT_EQ(rig.prompts.alerts.size(), alerts + (c.renamed ? 0 : 1));
    }
    EXPECT_EQ(rig.prompts.nameQuestions.back().suggestion, "Launch v2");
    EXPECT_TRUE(fs::is_empty(folder / "Taken.kestrune"));  // never replaced
    EXPECT_EQ(d->model().projectURL(), folder / "Final.kestrune");

    // Cancelled: nothing moves.
    DocumentFileOps::rename(*d);
    EXPECT_EQ(d->fileURL(), folder / "Final.kestrune");
    d->close();
}

TEST(DocumentFileOps, AnUnsavedProjectIsRenamedInItsWindowAndMovedBySaving) {
    TempFolder folder;
    DocumentRig rig;
    rig.controller->openFile(folder.file("take.mov"));
    rig.turn();
    ProjectDocument* d = rig.controller->projects().back();
    d->model().setPrompter(&rig.prompts);
    rig.prompts.names.push_back({true, "Onboarding", false});
    DocumentFileOps::rename(*d);
    EXPECT_EQ(d->displayName(), "Onboarding");
    EXPECT_FALSE(d->fileURL());
    EXPECT_EQ(DocumentRig::windowOf(d).title, "Onboarding");

    fs::create_directories(folder / "Projects");
    rig.prompts.folderAnswer = {true, folder / "Projects"};
    DocumentFileOps::moveTo(*d);
    EXPECT_EQ(d->fileURL(), folder / "Projects/Onboarding.kestrune");
    EXPECT_TRUE(fs::exists(folder / "Projects/Onboarding.kestrune/Media/take.mov"));
    d->close();
}

TEST(DocumentFileOps, MoveToPutsThePackageInTheChosenFolderUnlessOneIsThere) {
    TempFolder folder;
    DocumentRig rig;
    ProjectDocument* d = savedDocument(rig, folder, "Launch.kestrune");
    fs::create_directories(folder / "Archive");
    rig.prompts.folderAnswer = {true, folder / "Archive"};
    DocumentFileOps::moveTo(*d);
    EXPECT_EQ(d->fileURL(), folder / "Archive/Launch.kestrune");
    EXPECT_FALSE(fs::exists(folder / "Launch.kestrune"));
    EXPECT_EQ(rig.prompts.folderStarts.back(), folder.path());

    // Back, where another project of that name now stands: refused.
    fs::create_directories(folder / "Launch.kestrune");
    rig.prompts.folderAnswer = {true, folder.path()};
    DocumentFileOps::moveTo(*d);
    EXPECT_EQ(d->fileURL(), folder / "Archive/Launch.kestrune");
    ASSERT_FALSE(rig.prompts.alerts.empty());
    EXPECT_NE(rig.prompts.alerts.back().informative.find("already an item named"), std::string::npos);

    // The folder it is in already: nothing to do.
    const size_t asked = rig.prompts.alerts.size();
    rig.prompts.folderAnswer = {true, folder / "Archive"};
    DocumentFileOps::moveTo(*d);
    EXPECT_EQ(d->fileURL(), folder / "Archive/Launch.kestrune");
    EXPECT_EQ(rig.prompts.alerts.size(), asked);
    d->close();
}

TEST(DocumentFileOps, SaveAsAddsTheProjectExtensionAndStartsBesideTheFile) {
    TempFolder folder;
    DocumentRig rig;
    ProjectDocument* d = savedDocument(rig, folder, "Launch.kestrune");
    rig.prompts.saveTarget = folder / "Copy";
    DocumentFileOps::saveAs(*d);
    EXPECT_EQ(d->fileURL(), folder / "Copy.kestrune");
    ASSERT_FALSE(rig.prompts.saves.empty());
    EXPECT_EQ(rig.prompts.saves.back(), (SavePanel{SaveType::project, "Launch.kestrune", folder.path()}));
    // Cancelled: stays where it is.
    rig.prompts.saveTarget.reset();
    DocumentFileOps::saveAs(*d);
    EXPECT_EQ(d->fileURL(), folder / "Copy.kestrune");
    // Saved as elsewhere: the next panel and the export's folder follow it.
    fs::create_directories(folder / "Elsewhere");
    rig.prompts.saveTarget = folder / "Elsewhere/Copy";
    DocumentFileOps::saveAs(*d);
    ASSERT_EQ(d->fileURL(), folder / "Elsewhere/Copy.kestrune");
    EXPECT_EQ(d->features().exports.defaultExportURL().parent_path(), folder / "Elsewhere");
    rig.prompts.saveTarget.reset();
    DocumentFileOps::saveAs(*d);
    EXPECT_EQ(rig.prompts.saves.back().folder, folder / "Elsewhere");
    d->close();
}

// A package is one file: a name inside one (typed as a path, or by a panel
// left there) is refused with a sentence, deep or not, and nothing is written.
TEST(DocumentFileOps, SaveAsNeverPutsAProjectInsideAPackage) {
    TempFolder folder;
    DocumentRig rig;
    ProjectDocument* d = savedDocument(rig, folder, "p1.kestrune");
    for (const char* inside : {"p1.kestrune/p2", "p1.kestrune/Media/p2", "Other.KESTRUNE/p2"}) {
        SCOPED_TRACE(inside);
        const size_t alerts = rig.prompts.alerts.size();
        rig.prompts.saveTarget = folder / inside;
        DocumentFileOps::saveAs(*d);
        rig.turn();
        EXPECT_EQ(d->fileURL(), folder / "p1.kestrune");
        EXPECT_FALSE(fs::exists(folder / (std::string(inside) + ".kestrune")));
        ASSERT_EQ(rig.prompts.alerts.size(), alerts + 1);
        EXPECT_EQ(rig.prompts.alerts.back().message, "Couldn't save \u201Cp1\u201D");
        EXPECT_NE(rig.prompts.alerts.back().informative.find("can't be saved inside another project"),
                  std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder / "p1.kestrune/p2.kestrune"));
    // Beside it is fine.
    rig.prompts.saveTarget = folder / "p2";
    DocumentFileOps::saveAs(*d);
    rig.turn();
    EXPECT_EQ(d->fileURL(), folder / "p2.kestrune");
    d->close();
}

TEST(DocumentFileOps, RevertReadsTheSavedPackageAgainOnlyAfterRevertIsChosen) {
    TempFolder folder;
    DocumentRig rig;
    ProjectDocument* d = savedDocument(rig, folder, "Launch.kestrune");
    rig.turn();
    const int loads = rig.projectLoads;
    rig.prompts.answers = {0};  // Cancel
    DocumentFileOps::revertToSaved(*d);
    rig.turn();
    EXPECT_EQ(rig.projectLoads, loads);
    rig.prompts.answers = {1};  // Revert
    DocumentFileOps::revertToSaved(*d);
    rig.turn();
    EXPECT_EQ(rig.projectLoads, loads + 1);
    EXPECT_EQ(rig.prompts.alerts.back().escape, std::optional<size_t>(0));
    d->close();
}

TEST(DocumentFileOps, NewOpensAnotherUntitledWindowWithTheLastLook) {
    TempFolder folder;
    DocumentRig rig;
    ProjectDocument* first = savedDocument(rig, folder, "Launch.kestrune");
    ActiveProject::shared().becameMain(first->sharedModel());
    ProjectDocument* made = rig.controller->newDocument();
    ASSERT_TRUE(made);
    EXPECT_EQ(rig.controller->projects().size(), 2u);
    EXPECT_EQ(rig.looksTaken, 1);
    EXPECT_TRUE(DocumentRig::windowOf(made).visible);
    EXPECT_EQ(made->displayName(), "Untitled");
    made->close();
    first->close();
}

TEST(DocumentFileOps, RenamedAndMovedRefuseWithoutTouchingTheFiles) {
    TempFolder folder;
    fs::create_directories(folder / "A.kestrune");
    fs::create_directories(folder / "B.kestrune");
    const auto taken = DocumentFileOps::renamed(folder / "A.kestrune", "B");
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error().code, EEXIST);
    EXPECT_TRUE(fs::exists(folder / "A.kestrune"));
    fs::create_directories(folder / "Archive");
    const auto missing = DocumentFileOps::moved(folder / "Gone.kestrune", folder / "Archive");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ENOENT);
    // Into another package, or a folder inside one.
    fs::create_directories(folder / "B.kestrune" / "Media");
    for (const fs::path& into : {folder / "B.kestrune", folder / "B.kestrune" / "Media"}) {
        const auto nested = DocumentFileOps::moved(folder / "A.kestrune", into);
        ASSERT_FALSE(nested) << into;
        EXPECT_EQ(nested.error().code, EINVAL);
        EXPECT_TRUE(fs::exists(folder / "A.kestrune"));
    }
    const auto same = DocumentFileOps::renamed(folder / "A.kestrune", "A");
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, folder / "A.kestrune");
}

}  // namespace
}  // namespace document_file_ops_test
}  // namespace nimbalo
