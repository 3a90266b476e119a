// The Auto-Create & Export sheet's form, its one run as one undo step, and
// the result it shows.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/direction/MakeVideo.h"
#include "NimbaloApp/editing/exports/ExportServices.h"
#include "NimbaloApp/exporting/MakeVideoSession.h"
#include "support/FakeDesktop.h"
#include "support/FakePrompter.h"

namespace nimbalo {
namespace {

ostrel::ReviewIssue issueSaying(const std::string& message) {
    ostrel::ReviewIssue issue;
    issue.message = message;
    return issue;
}

// A run that edits the model, reports two progress texts a second apart on
// the rig's clock, and ends as told.
struct Rig : test::ModelRig {
    std::vector<MakeVideoRequest> asked;
    std::optional<MakeVideoResult> answer;
    test::FakePrompter prompter;
    test::FakeDesktop desktop;
    MakeVideoSession session{f(), MakeVideoSession::Ports{[this](MakeVideoRequest r, MakeVideoProgress p) {
                                                              return run(std::move(r), std::move(p));
                                                          },
                                                          &desktop}};
    int changes = 0;

    Rig() {
        m().setPrompter(&prompter);
        session.changed = [this] { ++changes; };
    }

    ostrel::Task<MakeVideoResult> run(MakeVideoRequest request, MakeVideoProgress progress) {
        asked.push_back(request);
        auto cards = m().cards();
        cards.outro = true;
        m().setCards(cards);
        progress("Cutting");
        const ostrel::CancelToken token = m().tasks().token();
        co_await ostrel::sleep(m().scheduler(), token, 1.0);
        auto titles = m().titles();
        titles.push_back(ostrel::Title{});
        m().setTitles(titles);
        progress("Exporting");
        co_await ostrel::sleep(m().scheduler(), token, 1.0);
        co_return *answer;
    }
};

TEST(MakeVideoSession, TheAppNameFieldHidesButKeepsWhatWasTyped) {
    Rig r;
    EXPECT_FALSE(r.session.showsAppName());
    r.session.setDestination(Destination::launch);
    EXPECT_TRUE(r.session.showsAppName());
    r.session.appName = "Tally";
    r.session.setDestination(Destination::website);
    EXPECT_FALSE(r.session.showsAppName());
    // Passed whatever the destination; an empty one passes none, an empty headline as it is.
    EXPECT_EQ(r.session.request().appName, std::optional<std::string>("Tally"));
    r.session.appName.clear();
    EXPECT_EQ(r.session.request().appName, std::nullopt);
    EXPECT_EQ(r.session.request().headline, "");
    EXPECT_EQ(r.session.request().destination, Destination::website);
}

TEST(MakeVideoSession, FolderAndMusicComeFromTheirPanels) {
    Rig r;
    // Nothing chosen anywhere: the default export file's folder.
    EXPECT_EQ(r.session.outputFolder(), r.f().exports.defaultExportURL().parent_path());
    r.f().exports.setExportFolder(std::filesystem::path("/videos"));
    EXPECT_EQ(r.session.outputFolder(), "/videos");
    r.prompter.folderAnswer = FolderAnswer{false, std::filesystem::path("/ignored")};
    r.session.chooseFolder();
    EXPECT_EQ(r.session.outputFolder(), "/videos");
    r.prompter.folderAnswer = FolderAnswer{true, std::filesystem::path("/chosen")};
    r.session.chooseFolder();
    EXPECT_EQ(r.session.outputFolder(), "/chosen");
    EXPECT_EQ(r.prompter.folderStarts.back(), "/videos");
    EXPECT_EQ(r.prompter.folderMessages.back(), "Choose where to save the finished video");
    EXPECT_EQ(r.f().exports.exportFolder(), std::filesystem::path("/videos"));  // the sheet's own choice

    EXPECT_EQ(r.session.musicButton(), "Add Music\u2026");
    r.session.chooseMusic();  // cancelled
    EXPECT_EQ(r.session.music, std::nullopt);
    r.prompter.openFiles = {"/music/Song.m4a"};
    r.session.chooseMusic();
    EXPECT_EQ(r.session.musicButton(), "Song.m4a");
    EXPECT_EQ(r.prompter.opened.back().message, "Choose music for the video");
    r.session.removeMusic();
    EXPECT_EQ(r.session.music, std::nullopt);
}

TEST(MakeVideoSession, ARunIsOneNamedUndoStepAndShowsItsResult) {
    Rig r;
    r.settle();
    MadeVideo made;
    made.did = {"kept the 13 s where the most happens"};
    made.files = {"/out/Demo \u2013 Reels, TikTok and Shorts.mp4"};
    for (const char* m : {"One.", "Two.", "Three.", "Four.", "Five."}) made.left.push_back(issueSaying(m));
    r.answer.emplace(made);
    const int64_t before = r.m().historyPosition();

    r.session.make();
    EXPECT_EQ(r.session.working(), std::optional<std::string>("Cutting"));
    r.session.make();  // a second press while running does nothing
    EXPECT_EQ(r.asked.size(), 1u);
    r.clock.advance(1.0);
    EXPECT_EQ(r.session.working(), std::optional<std::string>("Exporting"));
    EXPECT_TRUE(r.session.running());
    r.clock.advance(1.0);

    EXPECT_FALSE(r.session.running());
    ASSERT_TRUE(r.session.made());
    EXPECT_EQ(r.session.heading(), "Export complete");
    EXPECT_EQ(r.session.stillWorthALook(), std::optional<std::string>("Still worth a look: One. Two. Three."));
    r.session.showFiles();
    EXPECT_EQ(r.desktop.revealed, std::vector<std::vector<std::filesystem::path>>{made.files});
    EXPECT_EQ(r.m().historyPosition(), before + 1);
    EXPECT_EQ(r.m().undoTitle(), "Undo Auto-Create & Export");
    r.m().undo();
    EXPECT_FALSE(r.m().cards().outro);
    EXPECT_TRUE(r.m().titles().empty());
}

TEST(MakeVideoSession, NoFilesAndFailuresShowAsTheSheetSays) {
    Rig r;
    r.answer.emplace(MadeVideo{});
    r.session.make();
    r.clock.advance(2.0);
    EXPECT_EQ(r.session.heading(), "No files exported");
    EXPECT_FALSE(r.session.canShowFiles());
    EXPECT_EQ(r.session.stillWorthALook(), std::nullopt);

    Rig failing;
    failing.settle();
    const int64_t before = failing.m().historyPosition();
    failing.answer.emplace(ostrel::fail(MakeVideoError{"NO_VIDEO", "Open a recording first."}));
    failing.session.make();
    failing.clock.advance(2.0);
    EXPECT_EQ(failing.session.failure(), std::optional<std::string>("Open a recording first."));
    EXPECT_EQ(failing.session.heading(), "Auto-Create & Export");
    // What the run changed before failing is one step, not named for the run.
    EXPECT_EQ(failing.m().historyPosition(), before + 1);
    EXPECT_NE(failing.m().undoTitle(), "Undo Auto-Create & Export");
    // The failure stays until the next run starts.
    failing.session.setDestination(Destination::launch);
    EXPECT_TRUE(failing.session.failure());
    failing.session.make();
    EXPECT_EQ(failing.session.failure(), std::nullopt);
}

TEST(MakeVideoSession, ARunOutlivingItsSheetStillEndsItsStep) {
    Rig r;
    r.settle();
    r.answer.emplace(MadeVideo{});
    auto sheet = std::make_unique<MakeVideoSession>(
        r.f(), MakeVideoSession::Ports{[&r](MakeVideoRequest q, MakeVideoProgress p) { return r.run(q, p); }, nullptr});
    sheet->make();
    sheet.reset();
    r.clock.advance(2.0);
    EXPECT_EQ(r.m().undoTitle(), "Undo Auto-Create & Export");
}

// Ends every export at once and writes nothing.
class FinishedRunner final : public ExportRunner {
public:
    std::vector<std::filesystem::path> outputs;
    ostrel::Task<Outcome> run(std::shared_ptr<ostrel::Exporter>, ostrel::Footage, std::filesystem::path output,
                              ostrel::ExportOptions, Progress, ostrel::CancelToken) override {
        outputs.push_back(output);
        co_return ostrel::ExportStats{};
    }
};

TEST(MakeVideoSession, TheWindowsOwnRunIsOneStepThatUndoTakesBack) {
    test::ModelRig r;
    auto runner = std::make_shared<FinishedRunner>();
    r.f().exports.services().runner = runner;
    r.preview->videoSizeValue = {1080, 2340};
    r.f().review.polishRun = [](ostrel::CancelToken) -> ostrel::Task<> { co_return; };
    ostrel::Title title;
    title.text = "Sign up";
    r.m().setTitles({title});
    r.settle();
    r.m().resetHistory();
    const auto before = r.m().snapshot();
    MakeVideoSession session{r.f(), MakeVideoSession::Ports{[&r](MakeVideoRequest q, MakeVideoProgress p) {
                                                                return makeVideo(r.f(), std::move(q), std::move(p));
                                                            },
                                                            nullptr}};
    session.exportFolder = std::filesystem::path("/videos");
    session.appName = "Tally";
    session.make();
    r.clock.advance(5);
    ASSERT_TRUE(session.made()) << session.failure().value_or("");
    EXPECT_EQ(runner->outputs, std::vector<std::filesystem::path>{"/videos/Take 3 \u2013 Reels, TikTok and Shorts.mp4"});
    EXPECT_EQ(session.made()->files, runner->outputs);
    EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::portrait);
    EXPECT_EQ(r.m().undoTitle(), "Undo Auto-Create & Export");
    r.m().undo();
    EXPECT_TRUE(r.m().snapshot() == before);
    EXPECT_FALSE(r.m().canUndo());
}

}  // namespace
}  // namespace nimbalo
