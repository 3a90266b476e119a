// Project documents: opening project files and media through the controller,
// the names and edited marks of their windows, saving, duplicating, closing,
// and the question about files on this computer that a received project uses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../editing/notes/FakeAgentCli.h"
#include "DocumentTestKit.h"
#include "OstrelKit/platform/SafeFs.h"
#include "NimbaloApp/documents/DocumentClosing.h"
#include "NimbaloApp/documents/DocumentFileOps.h"
#include "NimbaloApp/documents/Recovery.h"
#include "NimbaloApp/documents/WindowClosing.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/notes/NoteActions.h"
#include "support/HeldAnswers.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace project_document_test {
namespace {

namespace fs = std::filesystem;
using test::DocumentRig;
using test::TempFolder;

// A saved package using `clips`, written by a model of its own.
fs::path savedProject(const fs::path& package, const std::vector<fs::path>& clips, bool embed = true) {
    test::ModelRig maker;
    ostrel::Footage f;
    for (const auto& c : clips) f.clips.push_back({c, 2, 0});
    maker.m().setFootage(f);
    auto contents = maker.f().loading.packageContents(package.parent_path(), embed, std::nullopt, {}, {});
    EXPECT_TRUE(contents);
    EXPECT_TRUE(ostrel::ProjectPackage::writeReplacing(contents->json, contents->copies, package));
    return package;
}

TEST(DocumentController, ProjectExtensionsInAnyCaseOpenAsProjects) {
    struct Case {
        const char* path;
        bool project;
    };
    for (const Case& c : {Case{"/p/X.KESTRUNE", true}, Case{"/p/x.nimbalo", true}, Case{"/p/Launch.Kestrune/", true},
                          Case{"/p/take.mov", false}, Case{"/p/project.json", false}, Case{"/p/kestrune", false}})
        EXPECT_EQ(ProjectDocumentController::isProjectURL(c.path), c.project) << c.path;
}

TEST(DocumentController, ThePackagesOwnProjectFileOpensThePackage) {
    TempFolder folder;
    DocumentRig rig;
    const auto package = savedProject(folder / "Calculator.kestrune", {folder.file("take.mov")});
    rig.controller->openFile(package / "Project.json");
    rig.turn();
    ASSERT_EQ(rig.controller->projects().size(), 1u);
    ProjectDocument* opened = rig.controller->projects()[0];
    EXPECT_EQ(opened->fileURL(), package);  // saves go to the package, not into it
    EXPECT_EQ(rig.projectLoads, 1);
    EXPECT_TRUE(rig.mediaLoads.empty());
    EXPECT_TRUE(rig.prompts.alerts.empty());
    // Once open, the same package by either name is the same window.
    rig.controller->openFile(package / "Project.json");
    rig.controller->openFile(package);
    EXPECT_EQ(rig.controller->projects().size(), 1u);

    // A "Project.json" that lies in no package is no project.
    const auto loose = folder.file("Loose/Project.json", "{}");
    EXPECT_EQ(ProjectDocumentController::documentURL(loose), loose);
    EXPECT_EQ(ProjectDocumentController::documentURL(package / "Project.json"), package);
}

TEST(DocumentController, UpperCaseAndLegacyProjectsOpenAndReplaceTheEmptyWindow) {
    TempFolder folder;
    DocumentRig rig;
    const auto take = folder.file("take.mov");
    rig.controller->ensureWindow();
    rig.controller->ensureWindow();  // one is enough
    ASSERT_EQ(rig.controller->projects().size(), 1u);
    ProjectDocument* empty = rig.controller->projects()[0];

    const auto upper = savedProject(folder / "X.KESTRUNE", {take});
    rig.controller->openFile(upper);
    rig.turn();
    ASSERT_EQ(rig.controller->projects().size(), 1u);
    ProjectDocument* opened = rig.controller->projects()[0];
    EXPECT_NE(opened, empty);
    EXPECT_EQ(rig.projectLoads, 1);
    EXPECT_TRUE(opened->wasOpenedForFile);
    EXPECT_EQ(opened->model().projectURL(), upper);
    EXPECT_FALSE(rig.lastLoadUnsaved);
    EXPECT_EQ(DocumentRig::windowOf(opened).title, "X");

    // A legacy plain file opens too; the window that holds a project stays.
    test::ModelRig maker;
    maker.m().setFootage(ostrel::Footage::single(take, 2));
    const auto legacy = folder.file("x.nimbalo", *maker.f().loading.projectFile(std::nullopt)->encoded());
    rig.controller->documentBecameMain(opened);
    rig.controller->openFile(legacy);
    rig.turn();
    EXPECT_EQ(rig.controller->projects().size(), 2u);
    EXPECT_EQ(rig.projectLoads, 2);

    // Opening one already open gives it back.
    bool already = false;
    rig.controller->openDocument(upper, true, [&](ProjectDocument* d, bool a, const auto& e) {
        already = a;
        EXPECT_EQ(d, opened);
        EXPECT_FALSE(e);
    });
    EXPECT_TRUE(already);
    EXPECT_TRUE(rig.prompts.alerts.empty());
}

// One window per project: the same package named another way (a trailing
// slash, a detour, a link to it) gives back the window that has it open.
TEST(DocumentController, OneProjectOpensInOneWindowHoweverItIsNamed) {
    TempFolder folder;
    DocumentRig rig;
    const auto take = folder.file("take.mov");
    const auto package = savedProject(folder / "Launch.kestrune", {take});
    fs::create_directory_symlink(package, folder / "Link.kestrune");
    fs::create_directory(folder / "sub");
    rig.controller->openFile(package);
    rig.turn();
    ASSERT_EQ(rig.controller->projects().size(), 1u);
    ProjectDocument* opened = rig.controller->projects()[0];

    for (const fs::path& other : {fs::path(package.string() + "/"), folder / "sub/../Launch.kestrune",
                                  folder / "Link.kestrune", fs::path(folder / "Link.kestrune") / ""}) {
        bool already = false;
        rig.controller->openDocument(other, true, [&](ProjectDocument* d, bool a, const auto& e) {
            already = a;
            EXPECT_EQ(d, opened) << other;
            EXPECT_FALSE(e);
        });
        EXPECT_TRUE(already) << other;
    }
    rig.turn();
    EXPECT_EQ(rig.controller->projects().size(), 1u);
    EXPECT_EQ(rig.projectLoads, 1);

    // A copy of the package is another project.
    fs::copy(package, folder / "Copy.kestrune", fs::copy_options::recursive);
    rig.controller->openFile(folder / "Copy.kestrune");
    rig.turn();
    EXPECT_EQ(rig.controller->projects().size(), 2u);
}

TEST(DocumentController, DamagedProjectShowsItsErrorAndKeepsTheEmptyWindow) {
    TempFolder folder;
    DocumentRig rig;
    rig.controller->ensureWindow();
    rig.controller->openFile(folder.file("Broken.kestrune", "{ not json"));
    ASSERT_EQ(rig.prompts.alerts.size(), 1u);
    EXPECT_EQ(rig.prompts.alerts[0].message, "This project can't be opened.");
    EXPECT_EQ(rig.prompts.alerts[0].informative,
              "The project file couldn't be read. It may be damaged, or not a Trevanta project.");
    EXPECT_EQ(rig.controller->projects().size(), 1u);
}

// A launch that names only a damaged project: once its alert is dismissed,
// the welcome window shows rather than a process with no window at all; a
// refusal beside an open window leaves that window alone.
TEST(DocumentController, ARefusedOpenWithNoWindowLeftShowsTheWelcomeWindowAfterItsAlert) {
    for (const bool windowOpen : {false, true}) {
        SCOPED_TRACE(windowOpen);
        TempFolder folder;
        DocumentRig rig;
        int welcomes = 0;
        rig.controller->setOnLastClosed([&welcomes] { ++welcomes; });
        if (windowOpen) rig.controller->ensureWindow();
        rig.prompts.holding = true;
        rig.controller->openFile(folder.file("garbage.kestrune", "not json"));
        rig.turn();
        ASSERT_EQ(rig.prompts.alerts.size(), 1u);
        EXPECT_EQ(rig.prompts.alerts[0].message, "This project can't be opened.");
        EXPECT_EQ(welcomes, 0);  // not under the alert
        ASSERT_TRUE(rig.prompts.answerNext());
        rig.turn();
        EXPECT_EQ(welcomes, windowOpen ? 0 : 1);
        EXPECT_EQ(rig.controller->projects().size(), windowOpen ? 1u : 0u);
    }
}

TEST(DocumentController, MediaGoesIntoTheEmptyFrontWindowElseANewOneWithTheLastLook) {
    TempFolder folder;
    DocumentRig rig;
    rig.controller->ensureWindow();
    ProjectDocument* first = rig.controller->projects()[0];
    rig.turn();
    // A plain JSON project under another extension is media like any other file.
    rig.controller->openFile(folder / "project.json");
    ASSERT_EQ(rig.mediaLoads.size(), 1u);
    EXPECT_EQ(rig.controller->projects().size(), 1u);
    EXPECT_EQ(DocumentRig::windowOf(first).title, "project");  // named for its recording before any save

    ActiveProject::shared().becameMain(first->sharedModel());
    first->model().setMotion(ostrel::MotionPreset::orbitGlide);
    rig.controller->documentBecameMain(first);
    rig.controller->openFile(folder / "second.mov");
    rig.turn();
    ASSERT_EQ(rig.controller->projects().size(), 2u);
    ProjectDocument* second = rig.controller->projects()[1];
    EXPECT_EQ(rig.looksTaken, 1);
    EXPECT_EQ(second->model().motion(), ostrel::MotionPreset::orbitGlide);
    EXPECT_EQ(rig.mediaLoads.back(), folder / "second.mov");
    EXPECT_TRUE(second->wasOpenedForFile);

    // Two windows, neither main: no empty front window.
    rig.controller->documentBecameMain(nullptr);
    EXPECT_EQ(rig.controller->emptyFrontProject(), nullptr);
    first->close();
    second->close();
}

TEST(ProjectDocumentTest, SavesWriteAPackageAndOnlySaveAndSaveAsClearTheEditedMark) {
    TempFolder folder;
    DocumentRig rig;
    rig.controller->openFile(folder.file("take.mov"));
    rig.turn();
    ProjectDocument* doc = rig.controller->projects()[0];
    doc->model().setMotion(ostrel::MotionPreset::orbitGlide);
    rig.clock.advance(1);
    ASSERT_TRUE(doc->isDocumentEdited());

    std::optional<DocumentError> result = DocumentError{};
    doc->save(folder / "Copy.kestrune", SaveOperation::saveTo, [&](const auto& e) { result = e; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(doc->isDocumentEdited());
    EXPECT_FALSE(doc->fileURL());

    doc->save(folder / "Launch.kestrune", SaveOperation::saveAs);
    EXPECT_FALSE(doc->isDocumentEdited());
    EXPECT_EQ(doc->fileURL(), folder / "Launch.kestrune");
    EXPECT_EQ(DocumentRig::windowOf(doc).title, "Launch");
    EXPECT_FALSE(DocumentRig::windowOf(doc).edited);
    EXPECT_TRUE(fs::exists(folder / "Launch.kestrune/Media/take.mov"));
    EXPECT_EQ(doc->lastPackaged().at((folder / "take.mov").string()), "Media/take.mov");

    // The recording deleted from its folder is copied again from the package.
    fs::remove(folder / "take.mov");
    doc->save(folder / "Launch.kestrune", SaveOperation::save, [&](const auto& e) { result = e; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(fs::exists(folder / "Launch.kestrune/Media/take.mov"));
    doc->close();
}

std::string textOf(const fs::path& file) {
    const auto bytes = ostrel::SafeFs::readAll(file);
    return bytes ? *bytes : std::string();
}

// The same data as before, or a file written again.
ino_t inodeOf(const fs::path& file) {
    struct stat st{};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_ino;
}

// A save in place writes what changed: a recording the package already
// holds is not copied again, whether the window uses the copy in the package
// or the file it was copied from, until that file changes.
TEST(ProjectDocumentTest, SavingInPlaceCopiesNoMediaThatDidNotChange) {
    TempFolder folder;
    DocumentRig rig;
    const auto take = folder.file("take.mov", "first take");
    rig.controller->openFile(take);
    rig.turn();
    ProjectDocument* doc = rig.controller->projects()[0];
    const auto package = folder / "Launch.kestrune";
    const auto held = package / "Media/take.mov";
    std::optional<DocumentError> result;
    const auto saved = [&](ProjectDocument* d, ostrel::MotionPreset motion) {
        d->model().setMotion(motion);
        result = DocumentError{};
        d->save(package, d->fileURL() ? SaveOperation::save : SaveOperation::saveAs,
                [&](const auto& e) { result = e; });
        EXPECT_FALSE(result) << result->description;
    };
    saved(doc, ostrel::MotionPreset::orbitGlide);
    const ino_t first = inodeOf(held);
    saved(doc, ostrel::MotionPreset::tiltSlide);
    EXPECT_EQ(inodeOf(held), first);
    EXPECT_EQ(ostrel::ProjectFile::read(package)->motion, ostrel::MotionPreset::tiltSlide);

    std::ofstream(take, std::ios::trunc) << "second take, longer";
    saved(doc, ostrel::MotionPreset::orbitGlide);
    EXPECT_EQ(textOf(held), "second take, longer");
    doc->close();
    rig.turn();

    rig.controller->openFile(package);
    rig.turn();
    ASSERT_EQ(rig.controller->projects().size(), 1u);
    ProjectDocument* reopened = rig.controller->projects()[0];
    ASSERT_EQ(reopened->model().footage()->first(), held);
    const ino_t kept = inodeOf(held);
    saved(reopened, ostrel::MotionPreset::tiltSlide);
    EXPECT_EQ(inodeOf(held), kept);
    EXPECT_EQ(textOf(held), "second take, longer");
    reopened->close();
}

// A package is one window: a save never drops media another open window
// uses from it (an untitled window showing one of its recordings), and Save
// As onto a project another window has open is refused, leaving it whole.
TEST(ProjectDocumentTest, ASaveKeepsWhatAnotherWindowUsesInThePackage) {
    TempFolder folder;
    DocumentRig rig;
    const auto package = savedProject(folder / "Shared.kestrune", {folder.file("take.mov"), folder.file("theme.mov", "theme")});
    rig.controller->openFile(package);
    rig.turn();
    ProjectDocument* shared = rig.controller->projects()[0];
    ASSERT_EQ(shared->model().footage()->clips.size(), 2u);
    const auto theme = package / "Media/theme.mov";
    rig.controller->openFile(theme);
    rig.turn();
    ASSERT_EQ(rig.controller->projects().size(), 2u);
    ProjectDocument* untitled = rig.controller->projects()[1];
    ASSERT_EQ(untitled->model().footage()->first(), theme);

    // The shared project stops using the theme and is saved.
    shared->model().setFootage(ostrel::Footage::single(package / "Media/take.mov", 2));
    std::optional<DocumentError> result = DocumentError{};
    shared->save(package, SaveOperation::save, [&](const auto& e) { result = e; });
    ASSERT_FALSE(result) << result->description;
    EXPECT_EQ(textOf(theme), "theme");
    EXPECT_EQ(ostrel::ProjectFile::read(package)->clips->size(), 1u);

    for (const fs::path& onto : {package, folder / "." / "Shared.kestrune"}) {
        result.reset();
        untitled->save(onto, SaveOperation::saveAs, [&](const auto& e) { result = e; });
        ASSERT_TRUE(result) << onto;
        EXPECT_EQ(result->description, "\u201CShared\u201D is open in another window, so it wasn't saved over.");
        EXPECT_EQ(result->recoverySuggestion, "Close it there first, or choose another name or place.");
        EXPECT_FALSE(untitled->fileURL());
    }
    EXPECT_EQ(ostrel::ProjectFile::read(package)->clips->size(), 1u);
    EXPECT_FALSE(shared->diskChangedSinceRead(package));
    untitled->close();
    shared->close();
}

// Every window's unsaved changes are kept, each in a file of its own: an
// untitled window's stay when a saved project's window is edited and then
// autosaved, which removes only its own.
TEST(ProjectDocumentTest, EveryWindowsUnsavedChangesAreKeptAndASaveRemovesOnlyItsOwn) {
    TempFolder folder;
    const fs::path first = folder / "Recovery/Unsaved Changes.json";
    setenv("NIMBALO_RECOVERY_FILE", first.c_str(), 1);
    DocumentRig rig;
    rig.controller->openFile(folder.file("a.mov"));
    rig.turn();
    ProjectDocument* untitled = rig.controller->projects()[0];
    rig.controller->openFile(savedProject(folder / "B.kestrune", {folder.file("b.mov")}));
    rig.turn();
    ASSERT_EQ(rig.controller->projects().size(), 2u);
    ProjectDocument* saved = rig.controller->projects()[1];
    // The rig's loading starts no history; an edit is a step of one.
    for (ProjectDocument* d : {untitled, saved}) d->model().startUndo();
    const auto edit = [](ProjectDocument* d, ostrel::MotionPreset motion) {
        d->model().setMotion(motion);
        d->model().checkpoint();
    };
    const auto keptIn = [&](const fs::path& file) {
        const auto bytes = ostrel::SafeFs::readAll(file);
        if (!bytes) return RecoveryFile{};
        const auto decoded = ostrel::json::decode<RecoveryFile>(*bytes);
        return decoded ? *decoded : RecoveryFile{};
    };

    edit(untitled, ostrel::MotionPreset::orbitGlide);
    rig.clock.advance(2);
    EXPECT_EQ(keptIn(first).project.motion, ostrel::MotionPreset::orbitGlide);
    edit(saved, ostrel::MotionPreset::riseUp);
    rig.clock.advance(1.6);  // kept, not autosaved yet
    const fs::path second = Recovery::place(first, 2);
    EXPECT_EQ(keptIn(second).project.motion, ostrel::MotionPreset::riseUp);
    EXPECT_EQ(keptIn(second).projectPath, folder / "B.kestrune");
    EXPECT_EQ(keptIn(first).project.motion, ostrel::MotionPreset::orbitGlide);

    rig.clock.advance(3);  // the saved project autosaves in place
    EXPECT_EQ(ostrel::ProjectFile::read(folder / "B.kestrune")->motion, ostrel::MotionPreset::riseUp);
    EXPECT_FALSE(fs::exists(second));
    const RecoveryFile left = keptIn(first);
    EXPECT_EQ(left.project.motion, ostrel::MotionPreset::orbitGlide);
    EXPECT_FALSE(left.projectPath);
    EXPECT_EQ(left.name, "a");

    untitled->discardChanges();
    EXPECT_FALSE(fs::exists(first));
    untitled->close();
    saved->close();
    unsetenv("NIMBALO_RECOVERY_FILE");
}

TEST(ProjectDocumentTest, EmptyDocumentCannotBeSaved) {
    TempFolder folder;
    DocumentRig rig;
    rig.controller->ensureWindow();
    std::optional<DocumentError> result;
    rig.controller->projects()[0]->save(folder / "E.kestrune", SaveOperation::save,
                                        [&](const auto& e) { result = e; });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->description, "There's nothing in this window to save yet.");
    EXPECT_FALSE(fs::exists(folder / "E.kestrune"));
}

TEST(ProjectDocumentTest, DuplicateIsNamedCopyPresentedAsUnsavedAndDropsItsNameWhenSaved) {
    TempFolder folder;
    DocumentRig rig;
    const auto package = savedProject(folder / "Launch.kestrune", {folder.file("take.mov")});
    rig.controller->openFile(package);
    rig.turn();
    ProjectDocument* doc = rig.controller->projects()[0];
    auto copy = doc->duplicate();
    ASSERT_TRUE(copy);
    rig.turn();
    EXPECT_EQ(copy->displayName(), "Launch copy");
    EXPECT_TRUE(rig.lastLoadUnsaved);
    EXPECT_EQ(rig.controller->projects().size(), 2u);
    copy->save(folder / "Other.kestrune", SaveOperation::saveAs);
    EXPECT_EQ(copy->displayName(), "Other");
    copy->close();
    doc->close();
}

// The user's caches folder for the length of one test.
class CachesIn {
public:
    explicit CachesIn(const fs::path& folder) {
        if (const char* was = std::getenv("XDG_CACHE_HOME")) was_ = was;
        ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~CachesIn() {
        if (was_)
            ::setenv("XDG_CACHE_HOME", was_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }

private:
    std::optional<std::string> was_;
};

// A duplicate holds a copy of the recording: it lives in a folder of the
// user's own that nobody else can read, its videos go where the original's
// would, and its folder goes with its window.
TEST(ProjectDocumentTest, ADuplicateLivesInItsUsersOwnFolderAndExportsWhereTheOriginalWould) {
    TempFolder folder;
    const CachesIn caches(folder / "cache");
    DocumentRig rig;
    const auto package = savedProject(folder / "Launch.kestrune", {folder.file("take.mov")});
    rig.controller->openFile(package);
    rig.turn();
    ProjectDocument* doc = rig.controller->projects()[0];
    auto copy = doc->duplicate();
    ASSERT_TRUE(copy);
    rig.turn();

    const fs::path copies = folder / "cache" / "Kestrune" / "Duplicates";
    ASSERT_TRUE(copy->model().footage() && copy->model().footage()->first());
    const fs::path clip = *copy->model().footage()->first();
    ASSERT_TRUE(clip.string().starts_with(copies.string() + "/")) << clip;
    const fs::path own = copies / clip.lexically_relative(copies).begin()->string();
    const auto shared = fs::perms::group_all | fs::perms::others_all;
    for (const fs::path& f : {copies, own}) {
        EXPECT_EQ(fs::status(f).permissions() & shared, fs::perms::none) << f;
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::owner_all, fs::perms::owner_all) << f;
    }

    EXPECT_EQ(copy->features().exports.defaultExportURL().parent_path(), folder.path());
    EXPECT_EQ(copy->features().exports.defaultExportURL().parent_path(),
              doc->features().exports.defaultExportURL().parent_path());

    copy->close();
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::exists(package / "Project.json"));
    doc->close();
}

TEST(ProjectDocumentTest, ReceivedProjectAsksAboutItsFilesOnThisComputer) {
    TempFolder folder;
    DocumentRig rig;
    rig.home = (folder / "home").string();
    std::vector<fs::path> clips;
    for (int i = 1; i <= 8; ++i) clips.push_back(folder.file("home/Movies/take" + std::to_string(i) + ".mov"));
    const auto package = savedProject(folder / "Sent.kestrune", clips, false);

    for (size_t answer : {size_t(1), size_t(0)}) {
        auto doc = std::make_shared<ProjectDocument>(rig.controller->services(), rig.controller.get());
        rig.controller->addDocument(doc);
        ASSERT_FALSE(doc->read(package));
        doc->setFileURL(package);
        doc->inheritsReceived = true;
        doc->makeWindowControllers();
        rig.prompts.answers = {answer};
        rig.turn();

        ASSERT_FALSE(rig.prompts.alerts.empty());
        const auto& q = rig.prompts.alerts.back();
        EXPECT_EQ(q.message, "Copy files from this Mac into \u201CSent\u201D?");
        EXPECT_NE(q.informative.find("\u2022 take1.mov (in ~/Movies)"), std::string::npos) << q.informative;
        EXPECT_NE(q.informative.find("\u2022 take6.mov (in ~/Movies)\n\u2022 and 2 more\n\n"), std::string::npos);
        EXPECT_EQ(q.informative.find("take7.mov"), std::string::npos);
        EXPECT_EQ(q.buttons, (std::vector<std::string>{"Don't Copy", "Copy Into Project"}));
        EXPECT_FALSE(doc->receivedFrom());
        EXPECT_EQ(doc->keepOutside().size(), answer == 1 ? 0u : 8u);
        doc->close();
    }
}

TEST(ProjectDocumentTest, FailedOpenClosesTheDocumentAndKeepsOneWindow) {
    TempFolder folder;
    DocumentRig rig;
    rig.controller->ensureWindow();
    ProjectDocument* empty = rig.controller->projects()[0];
    empty->openFailed();  // an empty window stays
    EXPECT_FALSE(empty->isClosed());

    // The recording is gone and the user cancels the question.
    const auto package = savedProject(folder / "Lost.kestrune", {folder / "gone.mov"}, false);
    rig.controller->documentBecameMain(empty);
    empty->model().setFootage(ostrel::Footage::single(folder.file("held.mov"), 2));
    rig.controller->openFile(package);
    rig.prompts.answers = {size_t(1)};
    rig.turn();
    ASSERT_EQ(rig.prompts.alerts.size(), 1u);
    EXPECT_EQ(rig.prompts.alerts[0].message, "Where is \u201Cgone.mov\u201D?");
    EXPECT_EQ(rig.prompts.alerts[0].buttons, (std::vector<std::string>{"Locate\u2026", "Cancel"}));
    ASSERT_EQ(rig.controller->projects().size(), 1u);
    EXPECT_EQ(rig.controller->projects()[0], empty);

    // Closing twice tears down once; the last window closing leaves an empty one.
    empty->close();
    empty->close();
    EXPECT_TRUE(rig.controller->projects().empty());
    rig.controller->ensureWindow();
    EXPECT_EQ(rig.controller->projects().size(), 1u);
}

TEST(ProjectDocumentTest, MovedRecordingIsLocatedThroughTheQuestion) {
    TempFolder folder;
    DocumentRig rig;
    const auto package = savedProject(folder / "P.kestrune", {folder.file("old/take.mov")}, false);
    fs::rename(folder / "old", folder / "new");
    rig.prompts.answers = {size_t(0)};
    rig.prompts.openFiles = {folder / "new/take.mov"};
    rig.controller->openFile(package);
    rig.turn();
    ASSERT_EQ(rig.prompts.opened.size(), 1u);
    EXPECT_EQ(rig.prompts.opened[0].message, "Choose \u201Ctake.mov\u201D, or the recording that replaces it");
    EXPECT_EQ(rig.prompts.opened[0].prompt, "Use");
    EXPECT_EQ(rig.prompts.opened[0].folder, folder / "old");
    ASSERT_EQ(rig.projectLoads, 1);
    EXPECT_TRUE(rig.lastLoadUnsaved);
    EXPECT_EQ(rig.controller->projects()[0]->model().footage()->first(), folder / "new/take.mov");
}

TEST(ProjectDocumentTest, ModelsOwnLoadingReportsBackToTheDocument) {
    TempFolder folder;
    DocumentRig rig;
    auto& services = rig.controller->services();
    services.loadProject = nullptr;
    services.loadMedia = nullptr;
    services.makeModel = [&rig] {
        auto preview = std::make_unique<fakes::FakePreview>();
        preview->loadAnswer = true;
        return makeFeatures(std::make_shared<AppModel>(AppModel::Services{
            std::move(preview), &rig.clock, nullptr, nullptr, nullptr, &test::inlineWorkers()}));
    };
    const auto package = savedProject(folder / "Real.kestrune", {folder.file("take.mov")});
    rig.controller->openFile(package);
    rig.clock.advance(2);
    ASSERT_EQ(rig.controller->projects().size(), 1u);
    ProjectDocument* doc = rig.controller->projects()[0];
    EXPECT_EQ(doc->model().footage()->first(), package / "Media/take.mov");
    EXPECT_EQ(doc->model().projectURL(), package);
    EXPECT_FALSE(doc->isDocumentEdited());
    EXPECT_EQ(DocumentRig::windowOf(doc).title, "Real");
    EXPECT_TRUE(DocumentRig::windowOf(doc).restorable);
    doc->close();
}

TEST(OpenProjectTest, ReadsIntoTheWindowOrSaysWhyItCannot) {
    TempFolder folder;
    test::ModelRig rig(false);
    test::FakePrompter prompts;
    int loads = 0;
    const Loading::ProjectLoader load = [&](const ostrel::ProjectFile&, const ostrel::Footage& f,
                                             const AppModel::OptionalPath& from, bool unsaved) {
        ++loads;
        EXPECT_EQ(f.first(), folder / "take.mov");
        EXPECT_EQ(from, folder / "Good.kestrune");
        EXPECT_FALSE(unsaved);
    };
    ostrel::TaskScope opening;
    auto open = [&](const std::filesystem::path& file) {
        opening.keep(openProject(rig.f().loading, file, &prompts, load, opening.token()));
        EXPECT_EQ(opening.running(), 0u);  // nothing to ask: done at once
    };
    open(folder.file("Damaged.kestrune", "[1, 2"));
    open(folder / "Missing.nimbalo");
    ASSERT_EQ(prompts.alerts.size(), 2u);
    EXPECT_EQ(prompts.alerts[0].message, "Couldn't open \u201CDamaged\u201D");
    EXPECT_EQ(prompts.alerts[0].informative,
              "The project file couldn't be read. It may be damaged, or not a Trevanta project.");
    EXPECT_EQ(prompts.alerts[1].informative, "The project file couldn't be read.");

    open(savedProject(folder / "Good.kestrune", {folder.file("take.mov")}, false));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(prompts.alerts.size(), 2u);
}

TEST(ActiveProjectTest, FollowsTheMainWindowAndForgetsClosedProjects) {
    DocumentRig rig;
    auto a = rig.controller->makeUntitledDocument();
    auto b = rig.controller->makeUntitledDocument();
    ActiveProject& active = ActiveProject::shared();
    active.becameMain(a->sharedModel());
    EXPECT_EQ(active.model(), a->sharedModel());
    active.becameMain(b->sharedModel());
    EXPECT_EQ(active.model(), b->sharedModel());
    EXPECT_EQ(active.last(), b->sharedModel());
    active.closed(&a->model());  // not main: nothing changes
    EXPECT_EQ(active.model(), b->sharedModel());
    active.closed(&b->model());
    EXPECT_EQ(active.model(), nullptr);
    EXPECT_EQ(active.last(), nullptr);
}

class FakeWork final : public BusyWork {
public:
    bool recording = false;
    std::string device = "iPhone 16";
    std::vector<std::string> log;
    std::function<void()> onStop;  // what stopping does to the window; none: the work goes on
    bool isRecording() const override { return recording; }
    std::string recordingDeviceName() const override { return device; }
    ostrel::Task<> stopExport(double atMost, ostrel::CancelToken) override {
        log.push_back("stop export " + std::to_string(int(atMost)));
        if (onStop) onStop();
        co_return;
    }
    ostrel::Task<> finishRecording(double atMost, ostrel::CancelToken) override {
        log.push_back("finish recording " + std::to_string(int(atMost)));
        co_return;
    }
};

bool windowClosesNow(test::ModelRig& rig, BusyWork* work, Prompter* prompts) {
    return fakes::finishedNow(WindowClosing::mayClose(rig.f(), work, prompts, rig.m().tasks().token()));
}

TEST(WindowClosingTest, BusyWindowAsksAndStopsTheExportFirst) {
    test::ModelRig rig;
    test::FakePrompter prompts;
    FakeWork work;
    EXPECT_TRUE(windowClosesNow(rig, &work, &prompts));
    EXPECT_TRUE(prompts.alerts.empty());

    rig.f().recording.setStartingRecording(true);
    prompts.answers = {size_t(0)};
    EXPECT_FALSE(windowClosesNow(rig, &work, &prompts));
    EXPECT_EQ(prompts.alerts.back().message, "A screen is still being recorded");
    EXPECT_EQ(prompts.alerts.back().buttons, (std::vector<std::string>{"Keep Recording", "Stop and Close"}));
    EXPECT_TRUE(work.log.empty());

    rig.f().recording.setStartingRecording(false);
    work.recording = true;
    rig.f().exports.setExportState(ExportState{ExportState::Running{0.5, std::nullopt}});
    work.onStop = [&] {
        rig.f().exports.setExportState(ExportState{});
        work.recording = false;
    };
    prompts.answers = {size_t(1)};
    EXPECT_TRUE(windowClosesNow(rig, &work, &prompts));
    EXPECT_EQ(prompts.alerts.back().message, "An export is still running");
    EXPECT_EQ(prompts.alerts.back().informative, "Closing the window stops it before the file is finished.");
    EXPECT_EQ(work.log, (std::vector<std::string>{"stop export 5", "finish recording 5"}));
    EXPECT_EQ(prompts.alerts.size(), 2u);

    // Work still going after the waits is asked about again.
    work.onStop = nullptr;
    work.recording = true;
    prompts.answers = {size_t(1), size_t(0)};
    EXPECT_FALSE(windowClosesNow(rig, &work, &prompts));
    EXPECT_EQ(prompts.alerts.size(), 4u);
    EXPECT_EQ(prompts.alerts.back().message, "iPhone 16 is still being recorded");
}

// A window lent no work stops its own: the take's name in the question, and
// "Stop and Close" ends the take before the window closes.
TEST(WindowClosingTest, TheWindowsOwnWorkStopsItsTake) {
    class NamedTake final : public ScreenRecording {
    public:
        int* stops;
        explicit NamedTake(int* s) : stops(s) {}
        ostrel::Task<Stopped> stop(ostrel::CancelToken) override {
            ++*stops;
            return fakes::answerNow(Stopped(std::string("stopped")));
        }
        std::string deviceName() const override { return "iPad Air"; }
    };
    test::ModelRig rig;
    test::FakePrompter prompts;
    int stops = 0;
    rig.f().recording.setScreenRecording(std::make_shared<NamedTake>(&stops));
    auto work = featuresBusyWork(rig.f());
    prompts.answers = {size_t(1)};
    std::optional<bool> closes;
    auto asking = [](ostrel::Task<bool> task, std::optional<bool>* out) -> ostrel::Task<> { *out = co_await task; };
    rig.m().tasks().keep(asking(WindowClosing::mayClose(rig.f(), work.get(), &prompts, rig.m().tasks().token()), &closes));
    EXPECT_EQ(prompts.alerts.back().message, "iPad Air is still being recorded");
    rig.settle();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(closes, std::optional<bool>(true));
    EXPECT_EQ(rig.f().recording.screenRecording(), nullptr);
}

// While the question is up the window waits; closing the window's tasks then
// (it went) leaves the work running and closes nothing.
TEST(WindowClosingTest, AQuestionLeftOpenWaitsAndEndsWithTheWindow) {
    test::ModelRig rig;
    test::FakePrompter prompts;
    prompts.holding = true;
    FakeWork work;
    work.recording = true;
    std::optional<bool> closes;
    auto asking = [](ostrel::Task<bool> task, std::optional<bool>* out) -> ostrel::Task<> { *out = co_await task; };
    {
        ostrel::TaskScope window;
        window.keep(asking(WindowClosing::mayClose(rig.f(), &work, &prompts, window.token()), &closes));
        EXPECT_EQ(prompts.waiting(), 1u);
        EXPECT_EQ(window.running(), 1u);
        EXPECT_FALSE(closes);
    }
    prompts.answers = {size_t(1)};
    EXPECT_TRUE(prompts.answerNext());  // answered after the window went: reaches nobody
    EXPECT_FALSE(closes);
    EXPECT_TRUE(work.log.empty());
}


// Neither the project nor its recovery file can be written: the window says
// so at once (what, where, and that room lets it save), closing asks before
// the changes go, and once the disk has room again they are written without
// another edit.
TEST(ProjectDocumentTest, ChangesKeptNowhereAreShownAskedAboutAndWrittenOnceThereIsRoom) {
    for (const bool titled : {true, false}) {
        SCOPED_TRACE(titled ? "a saved project" : "an untitled window");
        TempFolder folder;
        const fs::path recovery = folder / "Recovery/Unsaved Changes.json";
        setenv("NIMBALO_RECOVERY_FILE", recovery.c_str(), 1);
        DocumentRig rig;
        const fs::path package = folder / "Launch.kestrune";
        rig.controller->openFile(titled ? savedProject(package, {folder.file("take.mov")}) : folder.file("take.mov"));
        rig.turn();
        ProjectDocument* doc = rig.controller->projects()[0];
        auto& window = DocumentRig::windowOf(doc);
        doc->model().startUndo();
        test::FullDisk disk;
        doc->model().setMotion(ostrel::MotionPreset::orbitGlide);
        doc->model().checkpoint();
        rig.clock.advance(ProjectDocument::kRecoveryDelay + 0.1);
        // A saved project may still be saved in place: nothing to say yet.
        EXPECT_EQ(window.unkept.has_value(), !titled);
        rig.clock.advance(ProjectDocument::kAutosaveDelay);
        ASSERT_TRUE(window.unkept);
        EXPECT_EQ(doc->unkeptNotice(), window.unkept);
        EXPECT_EQ(window.unkept->message, titled ? "Your changes to \u201CLaunch\u201D aren't saved anywhere."
                                                 : "Your changes to \u201Ctake\u201D aren't saved anywhere.");
        const std::string& text = window.unkept->informative;
        EXPECT_NE(text.find("The disk is full"), std::string::npos) << text;
        EXPECT_EQ(text.find(package.string()) != std::string::npos, titled) << text;
        EXPECT_NE(text.find(recovery.parent_path().string()), std::string::npos) << text;
        EXPECT_NE(text.find("Free some space on the disk, and Trevanta saves them as soon as there's room."),
                  std::string::npos)
            << text;
        EXPECT_FALSE(fs::exists(recovery));

        // Closing asks, and Cancel keeps the window and its changes.
        rig.prompts.answers = {2};
        bool mayClose = true;
        ostrel::TaskScope closing;
        closing.keep([](ProjectDocument& d, test::FakePrompter& p, bool& out) -> ostrel::Task<> {
            const ostrel::CancelToken token;
            out = co_await DocumentClosing::settle(d, &p, token);
        }(*doc, rig.prompts, mayClose));
        rig.turn();
        EXPECT_FALSE(mayClose);
        ASSERT_EQ(rig.prompts.alerts.size(), 1u);
        EXPECT_EQ(rig.prompts.alerts[0].buttons, (std::vector<std::string>{"Save", "Don't Save", "Cancel"}));
        EXPECT_TRUE(window.unkept);

        // Writable again, but the free space the same: a look finds no more room and writes nothing.
        disk.full = false;
        rig.clock.advance(ProjectDocument::kRoomCheck + 0.1);
        EXPECT_TRUE(window.unkept);
        EXPECT_FALSE(fs::exists(recovery));
        rig.freeBytes += 64 << 20;  // the user freed some space
        rig.clock.advance(ProjectDocument::kRoomCheck + 0.1);
        EXPECT_FALSE(window.unkept);
        EXPECT_FALSE(doc->unkeptNotice());
        if (titled) {
            EXPECT_EQ(ostrel::ProjectFile::read(package)->motion, ostrel::MotionPreset::orbitGlide);
            EXPECT_FALSE(doc->hasUnkeptChanges());
        } else {
            const auto kept = ostrel::SafeFs::readAll(recovery);
            ASSERT_TRUE(kept);
            EXPECT_EQ(ostrel::json::decode<RecoveryFile>(*kept)->project.motion, ostrel::MotionPreset::orbitGlide);
        }
        doc->discardChanges();
        doc->close();
        unsetenv("NIMBALO_RECOVERY_FILE");
    }
}

}  // namespace
}  // namespace project_document_test
}  // namespace nimbalo

namespace nimbalo {
namespace project_document_test {
namespace {

// Another copy of the application saved the project after this window read
// it: a save asks before it writes over those changes, and an autosave keeps
// this window's changes in the recovery file instead.
TEST(ProjectDocumentTest, ASaveOverAProjectAnotherCopyChangedAsksFirst) {
    struct Case {
        SaveOperation operation;
        std::optional<size_t> answer;  // none: no question
        bool overwritten;
        bool reread;
    };
    const Case cases[] = {
        {SaveOperation::save, 0, true, false},            // Save Anyway
        {SaveOperation::save, 1, false, true},            // Revert
        {SaveOperation::save, 2, false, false},           // Cancel
        {SaveOperation::autosaveInPlace, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const fs::path recovery = folder / "Recovery.json";
        setenv("NIMBALO_RECOVERY_FILE", recovery.c_str(), 1);
        DocumentRig rig;
        const auto package = savedProject(folder / "Launch.kestrune", {folder.file("take.mov")});
        rig.controller->openFile(package);
        rig.turn();
        ProjectDocument* doc = rig.controller->projects()[0];
        doc->model().setMotion(ostrel::MotionPreset::orbitGlide);
        rig.clock.advance(1);
        EXPECT_FALSE(doc->diskChangedSinceRead(package));

        savedProject(package, {folder / "take.mov", folder.file("music.m4a")});  // the other copy's save
        ASSERT_TRUE(doc->diskChangedSinceRead(package));
        const int loads = rig.projectLoads;
        if (c.answer) rig.prompts.answers = {*c.answer};
        std::optional<DocumentError> result;
        bool completed = false;
        doc->save(package, c.operation, [&](const auto& e) {
            completed = true;
            result = e;
        });
        rig.turn();
        ASSERT_TRUE(completed);
        const auto onDisk = ostrel::ProjectFile::read(package);
        ASSERT_TRUE(onDisk);
        const int caseNo = int(&c - cases);
        EXPECT_EQ(onDisk->motion == ostrel::MotionPreset::orbitGlide, c.overwritten) << caseNo;
        EXPECT_EQ(onDisk->clips && onDisk->clips->size() == 2, !c.overwritten) << caseNo;
        if (c.answer) {
            ASSERT_EQ(rig.prompts.alerts.size(), 1u) << caseNo;
            EXPECT_EQ(rig.prompts.alerts[0].message,
                      "This project was changed by another copy of Trevanta since this window opened it.");
            EXPECT_EQ(rig.prompts.alerts[0].buttons,
                      (std::vector<std::string>{"Save Anyway", "Revert", "Cancel"}));
        } else {
            EXPECT_TRUE(rig.prompts.alerts.empty()) << caseNo;
            EXPECT_FALSE(result) << caseNo;
            const auto kept = ostrel::SafeFs::readAll(recovery);
            ASSERT_TRUE(kept) << caseNo;
            const auto file = ostrel::json::decode<RecoveryFile>(*kept);
            ASSERT_TRUE(file) << caseNo;
            EXPECT_EQ(file->project.motion, ostrel::MotionPreset::orbitGlide);
            EXPECT_EQ(file->projectPath, package);
        }
        if (c.overwritten) {
            EXPECT_FALSE(result) << caseNo;
            EXPECT_FALSE(doc->diskChangedSinceRead(package));  // the next save asks nothing
        } else if (c.answer) {
            ASSERT_TRUE(result) << caseNo;
            EXPECT_EQ(result->code, DocumentError::userCancelled) << caseNo;
        }
        EXPECT_EQ(rig.projectLoads > loads, c.reread) << caseNo;
        doc->close();
        unsetenv("NIMBALO_RECOVERY_FILE");
    }
}

// The notes a file of kept changes or a package holds, as text and answer.
std::vector<std::pair<std::string, std::string>> notesIn(const std::optional<ostrel::ProjectFile>& project) {
    std::vector<std::pair<std::string, std::string>> out;
    if (project && project->notes)
        for (const auto& n : *project->notes) out.emplace_back(n.text, n.said);
    return out;
}

std::optional<ostrel::ProjectFile> keptProject(const fs::path& file) {
    const auto bytes = ostrel::SafeFs::readAll(file);
    if (!bytes) return std::nullopt;
    const auto decoded = ostrel::json::decode<RecoveryFile>(*bytes);
    if (!decoded) return std::nullopt;
    return decoded->project;
}

std::optional<ostrel::ProjectFile> packagedProject(const fs::path& package) {
    auto read = ostrel::ProjectFile::read(package);
    if (!read) return std::nullopt;
    return std::move(*read);
}

// A note the agent only answers changes nothing the history holds, yet it is
// a change to the project: the window shows it edited, a quit asks, the
// recovery file keeps it a moment later, and a saved project's package gets
// it in place a few seconds after, so a crash then loses nothing.
TEST(ProjectDocumentTest, ANoteAnsweredWithoutAnEditIsKeptLikeOne) {
    for (const bool titled : {true, false}) {
        SCOPED_TRACE(titled ? "a saved project" : "an untitled window");
        TempFolder folder;
        const fs::path recovery = folder / "Recovery/Unsaved Changes.json";
        setenv("NIMBALO_RECOVERY_FILE", recovery.c_str(), 1);
        NoteSession::shared() = NoteSession::Tools{fs::path("/bin/true"), false, fs::path("/bin/true"), folder.path()};
        DocumentRig rig;
        const fs::path package = folder / "Launch.kestrune";
        rig.controller->openFile(titled ? savedProject(package, {folder.file("take.mov")}) : folder.file("take.mov"));
        rig.turn();
        ProjectDocument* doc = rig.controller->projects()[0];
        // As a load leaves it: a history of one, the saved project's state its saved one.
        doc->model().startUndo();
        if (titled) doc->model().setSavedSnapshot(doc->model().snapshot());
        NoteSession& session = doc->features().notes;
        auto cli = std::make_unique<test::FakeCli>();
        test::FakeCli& tool = *cli;
        session.setCli(std::move(cli));
        session.frames = [](const std::vector<NoteSession::FrameJob>& jobs, std::optional<double>, double, int w,
                            int h) {
            return std::vector<std::optional<QImage>>(jobs.size(), QImage(w, h, QImage::Format_ARGB32));
        };
        ASSERT_FALSE(doc->isDocumentEdited());

        ASSERT_TRUE(notes::give(doc->features(), "Is the intro too long?"));
        rig.turn();
        ASSERT_EQ(tool.started.size(), 1u);
        tool.chunk(ostrel::json::Value{{"type", "result"}, {"result", "No: it lasts 2 s."}}.dump() + "\n");
        tool.end(0);
        ASSERT_EQ(session.notes().back().state, NoteState::done);
        EXPECT_TRUE(doc->isDocumentEdited());
        EXPECT_TRUE(DocumentRig::windowOf(doc).edited);
        EXPECT_TRUE(doc->hasUnkeptChanges());

        const std::vector<std::pair<std::string, std::string>> given = {{"Is the intro too long?", "No: it lasts 2 s."}};
        rig.clock.advance(ProjectDocument::kRecoveryDelay + 0.1);
        EXPECT_EQ(notesIn(keptProject(recovery)), given);
        rig.clock.advance(15);
        if (titled) {
            EXPECT_EQ(notesIn(packagedProject(package)), given);
            EXPECT_FALSE(fs::exists(recovery));
            EXPECT_FALSE(doc->hasUnkeptChanges());
        } else {
            EXPECT_EQ(notesIn(keptProject(recovery)), given);
            EXPECT_TRUE(doc->hasUnkeptChanges());
        }
        doc->discardChanges();
        doc->close();
        unsetenv("NIMBALO_RECOVERY_FILE");
    }
}

// Changes a crash left to a saved project come back in a window tied to no
// file but named for that project, kept as its changes; Save asks to put them
// back and one answer puts them into its package, while Save As starts from
// its name and folder.
TEST(ProjectDocumentTest, ChangesBroughtBackToASavedProjectSaveBackIntoIt) {
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "Replace" : "Save As");
        TempFolder folder;
        const fs::path recovery = folder / "Recovery/Unsaved Changes.json";
        setenv("NIMBALO_RECOVERY_FILE", recovery.c_str(), 1);
        const fs::path package = savedProject(folder / "p1.kestrune", {folder.file("calc-phone-voice.mov")});
        RecoveryFile kept;
        kept.project = *ostrel::ProjectFile::read(package);
        kept.project.motion = ostrel::MotionPreset::riseUp;
        kept.projectPath = fs::path(package.string() + "/");
        kept.name = "p1";
        kept.saved = Recovery::now();
        ASSERT_FALSE(Recovery::write(kept));

        DocumentRig rig;
        const std::shared_ptr<ProjectDocument> held = rig.controller->makeUntitledDocument();
        ProjectDocument* doc = held.get();
        doc->model().setPrompter(&rig.prompts);
        rig.prompts.answers = {0};  // Bring Back
        RecoveryOffer offer(doc->model(), rig.prompts, [&](const ostrel::ProjectFile& p, const ostrel::Footage& f) {
            rig.controller->addDocument(held);
            doc->makeWindowControllers();
            doc->showWindows();
            doc->model().setFootage(f);
            doc->model().setMotion(p.motion);
        });
        offer.offer();
        doc->projectLoaded();
        const test::FakeWindow& window = DocumentRig::windowOf(doc);
        EXPECT_EQ(window.title, "p1");
        EXPECT_TRUE(window.edited);
        EXPECT_FALSE(doc->fileURL());
        // Kept again before a save, they are still that project's.
        rig.clock.advance(ProjectDocument::kRecoveryDelay + 0.1);
        const auto keptAgain = ostrel::SafeFs::readAll(recovery);
        ASSERT_TRUE(keptAgain);
        EXPECT_EQ(ostrel::json::decode<RecoveryFile>(*keptAgain)->projectPath, package);

        const fs::path elsewhere = folder / "p1 again.kestrune";
        rig.prompts.answers = {replace ? 0 : 1};
        rig.prompts.saveTarget = elsewhere;
        DocumentFileOps::save(*doc);
        rig.turn();
        ASSERT_EQ(rig.prompts.alerts.size(), 2u);
        EXPECT_EQ(rig.prompts.alerts[1].message, "Put your changes back into \u201Cp1\u201D?");
        EXPECT_EQ(rig.prompts.alerts[1].buttons, (std::vector<std::string>{"Replace", "Save As\u2026", "Cancel"}));
        EXPECT_EQ(rig.prompts.alerts[1].escape, 2u);
        EXPECT_EQ(doc->fileURL(), replace ? package : elsewhere);
        EXPECT_FALSE(doc->isDocumentEdited());
        EXPECT_EQ(window.title, replace ? "p1" : "p1 again");
        EXPECT_EQ(ostrel::ProjectFile::read(package)->motion,
                  replace ? ostrel::MotionPreset::riseUp : ostrel::ProjectFile().motion);
        EXPECT_TRUE(fs::exists(package / "Media/calc-phone-voice.mov"));
        if (!replace) {
            ASSERT_EQ(rig.prompts.saves.size(), 1u);
            EXPECT_EQ(rig.prompts.saves[0], (SavePanel{SaveType::project, "p1.kestrune", folder.path()}));
            EXPECT_EQ(ostrel::ProjectFile::read(elsewhere)->motion, ostrel::MotionPreset::riseUp);
        }
        EXPECT_FALSE(fs::exists(recovery));
        doc->close();
        unsetenv("NIMBALO_RECOVERY_FILE");
    }
}

}  // namespace
}  // namespace project_document_test
}  // namespace nimbalo
