// The questions before a user's export, the agent export's refusals and
// progress, and the copy of the current frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <utility>

#include "ExportTestKit.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;
using test::ExportRig;

ostrel::Title titled(const std::string& text, double start = 0.5, double duration = 3) {
    ostrel::Title t;
    t.text = text;
    t.start = start;
    t.duration = duration;
    return t;
}

TEST(ExportQuestions, StandInTitlesAreThoseHoldingThePlaceholderWordsAfterTrimming) {
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    m.setTitles({titled("  Your headline\n"), titled("Your headline!"), titled("A second line about it"),
                  titled("Sign up")});
    const auto standIns = ex.standInTitles();
    ASSERT_EQ(standIns.size(), 2u);
    EXPECT_EQ(standIns[0].text, "  Your headline\n");

    rig.prompter.answers = {size_t(2)};  // Cancel
    EXPECT_FALSE(fakes::finishedNow(ex.confirmStandInTitles(rig.m().tasks().token())));
    ASSERT_EQ(rig.prompter.alerts.size(), 1u);
    const AlertQuestion& a = rig.prompter.alerts[0];
    EXPECT_EQ(a.message, "2 titles still have their stand-in words");
    EXPECT_EQ(a.informative,
              "\u201C  Your headline\n\u201D and \u201CA second line about it\u201D will appear in the video as they are.");
    EXPECT_EQ(a.buttons, (std::vector<std::string>{"Edit Titles", "Export Anyway", "Cancel"}));

    rig.prompter.answers = {size_t(1)};
    EXPECT_TRUE(fakes::finishedNow(ex.confirmStandInTitles(rig.m().tasks().token())));
}

TEST(ExportQuestions, EditTitleTakesTheUserToTheTitle) {
    struct Case {
        double duration;
        double expectedSeek;
    };
    for (const Case c : {Case{1, 2 + 1.5 + 0.5}, Case{3, 2 + 1.5 + 0.6}}) {
        ExportRig rig;
        AppModel& m = rig.m();
        Exports& ex = rig.ex();
        rig.preview->trimStartValue = 2;
        const auto title = titled("Your headline", 1.5, c.duration);
        m.setTitles({title});
        m.window().setShowExport(true);
        rig.prompter.answers = {size_t(0)};
        ex.startExport();
        rig.turn();
        EXPECT_TRUE(rig.runner->jobs.empty());
        EXPECT_EQ(rig.prompter.alerts[0].message, "A title still says \u201CYour headline\u201D");
        EXPECT_EQ(rig.prompter.alerts[0].buttons[0], "Edit Title");
        EXPECT_FALSE(m.window().showExport());
        EXPECT_EQ(m.window().mode(), AppMode::edit);
        EXPECT_TRUE(m.window().showInspector());
        EXPECT_EQ(m.window().editingTitle(), title.id);
        EXPECT_DOUBLE_EQ(rig.preview->timeValue, c.expectedSeek);
        EXPECT_NE(std::find(rig.preview->log.begin(), rig.preview->log.end(), "pause"), rig.preview->log.end());
    }
}

// The question waits for its answer with the event loop running: nothing is
// exported meanwhile, and the answer starts the run.
TEST(ExportQuestions, TheRunWaitsForTheAnswer) {
    ExportRig rig;
    rig.m().setTitles({titled("Your headline")});
    rig.prompter.holding = true;
    rig.ex().startExport();
    rig.turn();
    EXPECT_EQ(rig.prompter.waiting(), 1u);
    EXPECT_TRUE(rig.runner->jobs.empty());
    EXPECT_FALSE(std::holds_alternative<ExportState::Running>(rig.ex().exportState().value));
    rig.prompter.answers = {size_t(1)};  // Export Anyway
    ASSERT_TRUE(rig.prompter.answerNext());
    rig.turn();
    EXPECT_EQ(rig.runner->jobs.size(), 1u);
}

TEST(ExportQuestions, AppStoreLengthIsAskedOutsideFifteenToThirtySeconds) {
    struct Case {
        double seconds;
        bool asks;
    };
    for (const Case c : {Case{15, false}, Case{30, false}, Case{30.01, true}, Case{14.99, true}}) {
        ExportRig rig;
        AppModel& m = rig.m();
        Exports& ex = rig.ex();
        m.setAspect(OutputAspect::appStore886);
        rig.lengthIs(c.seconds);
        const auto answer = fakes::finishedNow(ex.confirmPreviewLength(std::nullopt, rig.m().tasks().token()));
        EXPECT_EQ(rig.prompter.alerts.size(), c.asks ? 1u : 0u) << c.seconds;
        if (!c.asks) {
            EXPECT_EQ(answer, AppModel::TextSet{});
            continue;
        }
        EXPECT_FALSE(answer);  // the scripted Cancel
        const AlertQuestion& a = rig.prompter.alerts[0];
        EXPECT_EQ(a.message, "App Store previews must be 15 to 30 seconds long");
        EXPECT_EQ(a.buttons, (std::vector<std::string>{"Export Anyway", "Cancel"}));
        if (c.seconds == 30.01) {
            EXPECT_EQ(a.informative,
                      "This video is 0:30.01, so App Store Connect won't accept the App Store Preview.");
        }
    }
}

TEST(ExportQuestions, LeaveItOutExportsTheOtherPresetsOnly) {
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    rig.lengthIs(40);
    ex.setExportMode(ExportMode::batch);
    ex.setBatchPresets({"app-store", "reels"});
    rig.prompter.answers = {size_t(0)};
    ex.startExport();
    rig.turn();
    ASSERT_EQ(rig.prompter.alerts.size(), 1u);
    EXPECT_EQ(rig.prompter.alerts[0].buttons, (std::vector<std::string>{"Leave It Out", "Export Anyway", "Cancel"}));
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_EQ(ex.exportJobIDs(), AppModel::Texts{"reels"});

    ex.setBatchPresets({"app-store"});
    EXPECT_EQ(fakes::finishedNow(ex.confirmPreviewLength(AppModel::Texts{"app-store"}, rig.m().tasks().token())), std::nullopt);
    EXPECT_EQ(rig.prompter.alerts.back().buttons, (std::vector<std::string>{"Export Anyway", "Cancel"}));

    // A single App Store shaped GIF or PNG is no preview: no question.
    m.setAspect(OutputAspect::appStore886);
    for (auto kind : {ostrel::OutputKind::gif, ostrel::OutputKind::png}) {
        ex.setOutputKind(kind);
        EXPECT_EQ(fakes::finishedNow(ex.confirmPreviewLength(std::nullopt, rig.m().tasks().token())), AppModel::TextSet{});
    }
    EXPECT_EQ(rig.prompter.alerts.size(), 2u);
}

TEST(ExportQuestions, ReplaceAsksAboutExistingFilesExceptTheOneJustConfirmed) {
    ExportRig rig;
    Exports& ex = rig.ex();
    const auto dir = rig.folder / "Out";
    std::filesystem::create_directories(dir);
    AppModel::Paths files{dir / "a.mp4", dir / "b.gif", dir / "c.png", dir / "new.mp4"};
    for (size_t i = 0; i < 3; ++i) std::ofstream(files[i]) << "x";

    ex.setReplaceConfirmed(files[0]);
    EXPECT_TRUE(fakes::finishedNow(ex.confirmReplacing({files[0]}, rig.m().tasks().token())));
    EXPECT_TRUE(rig.prompter.alerts.empty());
    EXPECT_FALSE(ex.replaceConfirmed());
    EXPECT_FALSE(fakes::finishedNow(ex.confirmReplacing({files[0]}, rig.m().tasks().token())));  // asked again; Cancel
    EXPECT_EQ(rig.prompter.alerts[0].message, "\u201Ca.mp4\u201D already exists. Replace it?");
    EXPECT_EQ(rig.prompter.alerts[0].informative,
              "A file with the same name is already in \u201COut\u201D. Replacing it overwrites what's there now.");

    rig.prompter.answers = {size_t(0)};
    EXPECT_TRUE(fakes::finishedNow(ex.confirmReplacing(files, rig.m().tasks().token())));
    EXPECT_EQ(rig.prompter.alerts[1].message, "3 of these files already exist. Replace them?");
    EXPECT_EQ(rig.prompter.alerts[1].informative,
              "\u201Ca.mp4\u201D, \u201Cb.gif\u201D, \u201Cc.png\u201D are already in \u201COut\u201D. Replacing them "
              "overwrites what's there now.");
    EXPECT_EQ(rig.prompter.alerts[1].buttons, (std::vector<std::string>{"Replace", "Cancel"}));
}

TEST(AgentExport, RefusesInOrderNoVideoBusyStandInsPreviewLength) {
    using Kind = Exports::AgentExportRefusal::Kind;
    auto refusal = [](ExportRig& in, const std::filesystem::path& to,
                      std::function<void(ostrel::ExportOptions&)> adjust = {}) -> std::optional<Kind> {
        std::optional<Kind> kind;
        test::agentExport(in.ex(), in.m(), to, adjust, [&](std::optional<ostrel::ExportStats>, std::exception_ptr e) {
            try {
                if (e) std::rethrow_exception(e);
            } catch (const Exports::AgentExportRefusal& r) {
                kind = r.kind();
            } catch (...) {
            }
        });
        return kind;
    };
    {
        ExportRig rig(false);
        rig.m().setTitles({titled("Your headline")});
        EXPECT_EQ(refusal(rig, rig.folder / "a.mov"), Kind::noVideo);
    }
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    m.setTitles({titled("Your headline")});
    ex.setExportState(ExportState{ExportState::Running{0.2, std::nullopt}});
    EXPECT_EQ(refusal(rig, rig.folder / "a.mov"), Kind::busy);
    ex.setExportState(ExportState{});
    EXPECT_EQ(refusal(rig, rig.folder / "a.mov"), Kind::standIns);
    m.setTitles({titled("Sign up")});
    auto appStore = [](ostrel::ExportOptions& o) { o.aspect = OutputAspect::appStore886; };
    for (double seconds : {14.9, 30.01}) {
        rig.lengthIs(seconds);
        EXPECT_EQ(refusal(rig, rig.folder / "a.mov", appStore), Kind::previewLength) << seconds;
    }
    EXPECT_TRUE(rig.runner->jobs.empty());
    for (double seconds : {15.0, 30.0}) {
        rig.lengthIs(seconds);
        EXPECT_EQ(refusal(rig, rig.folder / "a.mov", appStore), std::nullopt) << seconds;
        rig.runner->succeed();
    }
    EXPECT_EQ(rig.runner->jobs.size(), 2u);
}

TEST(AgentExport, RunsThroughTheWindowsExportState) {
    ExportRig rig;
    Exports& ex = rig.ex();
    ex.setExportJobIDs({"reels"});
    ex.setExportFailedIDs({"reels"});
    ex.setExportLabel(std::string("2 of 3 \u00B7 Reels & TikTok"));
    ex.setStillAtPlayhead(true);
    std::optional<ostrel::ExportStats> stats;
    const auto out = rig.folder / "agent" / "clip.mov";
    test::agentExport(ex, rig.m(), out, {}, [&](std::optional<ostrel::ExportStats> s, std::exception_ptr) { stats = s; });
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(rig.folder / "agent"));
    EXPECT_EQ(rig.runner->last().options.kind, ostrel::OutputKind::mp4);
    EXPECT_FALSE(rig.runner->last().options.stillTime);
    EXPECT_TRUE(ex.exportJobIDs().empty());
    EXPECT_TRUE(ex.exportFailedIDs().empty());
    EXPECT_FALSE(ex.exportLabel());

    rig.rig.clock.advance(2);
    rig.runner->last().progress(0.25);
    EXPECT_EQ(ex.exportState(), (ExportState{ExportState::Running{0.25, 2 / 0.25 * 0.75}}));
    rig.runner->succeed();
    EXPECT_TRUE(stats);
    EXPECT_EQ(ex.exportState(), (ExportState{ExportState::Done{out, 2}}));
    EXPECT_EQ(ex.exportedFiles(), AppModel::Paths{out});
    EXPECT_FALSE(ex.exporter());

    test::agentExport(ex, rig.m(), out);
    rig.runner->fail("full");
    EXPECT_TRUE(std::holds_alternative<ExportState::Failed>(ex.exportState().value));
    test::agentExport(ex, rig.m(), out);
    rig.runner->cancelled();
    EXPECT_EQ(ex.exportState(), ExportState{ExportState::Idle{}});
}

ostrel::Task<> noteExported(ostrel::Task<ostrel::ExportStats> exported, std::optional<ostrel::ExportStats>* stats) {
    *stats = co_await std::move(exported);
}

TEST(AgentExport, AnAgentThatStopsWaitingLeavesTheExportToTheWindow) {
    ExportRig rig;
    Exports& ex = rig.ex();
    const auto out = rig.folder / "agent.mov";
    std::optional<ostrel::ExportStats> stats;
    ostrel::TaskScope agent;
    agent.keep(noteExported(ex.agentExported(out, {}, agent.token()), &stats));
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    agent.cancel();
    EXPECT_TRUE(std::holds_alternative<ExportState::Running>(ex.exportState().value));
    rig.runner->succeed();
    EXPECT_FALSE(stats);
    EXPECT_EQ(ex.exportState(), (ExportState{ExportState::Done{out, 0}}));
    EXPECT_EQ(ex.exportedFiles(), AppModel::Paths{out});
}

TEST(CopySnapshot, DoesNothingWithoutFootageAndReportsAFailedExport) {
    {
        ExportRig rig(false);
        rig.ex().copySnapshot();
        rig.turn();
        EXPECT_TRUE(rig.runner->jobs.empty());
    }
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    rig.preview->timeValue = 2;
    rig.preview->introValue = 1;
    ex.copySnapshot();
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    const auto& job = rig.runner->last();
    EXPECT_EQ(job.options.kind, ostrel::OutputKind::png);
    EXPECT_EQ(job.options.stillTime, 3.0);
    EXPECT_EQ(job.output.parent_path(), rig.folder.path());
    EXPECT_EQ(job.output.filename().string().rfind("Trevanta Snapshot ", 0), 0u);
    rig.runner->fail("bad");
    EXPECT_EQ(m.window().timelineNotice(), "Couldn't copy the snapshot: " + ostrel::ExportError::writer("bad").description());
    EXPECT_TRUE(rig.pasteboard.pngs.empty());
}

}  // namespace
}  // namespace nimbalo
