// The demonstration movie run over a fake preview on virtual time: the
// opening's report, the template and its typed headline, the three checks
// that end on their own, and the review, polish, share and undo after the
// polish set-up.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RunRig.h"
#include "support/TextFiles.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {
namespace movie_run_test {
namespace {

using nimbalo::test::EditingRig;
using test::RunRig;

const std::string kDefaults =
    "defaults: motion tiltSlide, taps 0, auto zoom 0.0, moves 0, titles 0, cards intro false outro false, length 10.0s";

// A run of the movie scenario on a 10 s trimmed recording.
struct MovieRig : RunRig {
    MovieRig() { rig.preview->trimEndValue = 10; }
    void play(std::map<std::string, std::string> vars) {
        vars.emplace("NIMBALO_EXPORT", "/clips/demo.mp4");
        vars.emplace("NIMBALO_OUT", "/nowhere/out");
        run(std::move(vars), 1000);
    }
    std::vector<std::string> startingWith(const std::string& head) const {
        std::vector<std::string> found;
        for (const auto& line : out)
            if (line.rfind(head, 0) == 0) found.push_back(line);
        return found;
    }
};

TEST(MovieRun, OpeningReportsTheFirstPassAndTheDefaultsThenUndoesIt) {
    MovieRig r;
    r.play({{"NIMBALO_UNDO_PASS", ""}});
    ASSERT_EQ(r.out.size(), 3u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0].rfind("first pass: nothing; exit none, can undo ", 0), 0u) << r.out[0];
    EXPECT_EQ(r.out[1], kDefaults);
    EXPECT_EQ(r.out[2], "after undo: moves 0, exit none, length 10.0s, can redo false, summary hidden");
    EXPECT_EQ(r.quits, 1);
}

TEST(MovieRun, TemplateHeadlineIsTypedIntoItsEndingCopyToo) {
    struct Case {
        std::map<std::string, std::string> vars;
        std::string left;
    };
    const Case cases[] = {
        {{{"NIMBALO_TEMPLATE", "Headline"}}, "after typing a headline: []"},
        {{{"NIMBALO_TEMPLATE", "Feature"}}, "after typing a headline: [\"A second line about it\"]"},
        {{{"NIMBALO_TEMPLATE", "Feature"}, {"NIMBALO_SUBTITLE", "Plans"}}, "after typing a headline: []"},
        {{{"NIMBALO_TEMPLATE", "Headline"}, {"NIMBALO_HEADLINE", ""}}, "after typing a headline: []"},
    };
    for (const auto& c : cases) {
        MovieRig r;
        auto vars = c.vars;
        vars.emplace("NIMBALO_UNDO_PASS", "");
        r.play(vars);
        ASSERT_EQ(r.out.size(), 6u) << testing::PrintToString(r.out);
        EXPECT_EQ(r.out[2].rfind("template " + c.vars.at("NIMBALO_TEMPLATE") + ": moves ", 0), 0u) << r.out[2];
        EXPECT_EQ(r.out[3].rfind("stand-in titles: [\"Your headline\"", 0), 0u) << r.out[3];
        EXPECT_EQ(r.out[4], c.left);
        // The movie never ends on the placeholder.
        const std::string headline = c.vars.count("NIMBALO_HEADLINE") ? "" : "Ship faster";
        for (const auto& t : r.m().titles()) EXPECT_NE(t.text, "Your headline");
        EXPECT_EQ(r.m().titles().front().text, headline);
    }
}

TEST(MovieRun, SaveProjectComesFirstAndTakesOnlyAnEmptyPlaceOrAProject) {
    QTemporaryDir dir;
    const std::filesystem::path root(dir.path().toStdString());
    const std::filesystem::path package = root / "saved.kestrune";
    {
        MovieRig r;
        r.play({{"NIMBALO_SAVE_PROJECT", package.string()}, {"NIMBALO_UNDO_PASS", ""}});
        ASSERT_EQ(r.out.size(), 3u) << testing::PrintToString(r.out);
        EXPECT_EQ(r.out[2], "saved project: " + package.string() + ", device scale " + ostrel::NumText::shortest(r.m().style().deviceScale));
        EXPECT_TRUE(std::filesystem::exists(package / "Project.json"));
        EXPECT_TRUE(r.err.empty()) << testing::PrintToString(r.err);
        EXPECT_EQ(r.quits, 1);
    }
    const std::filesystem::path folder = root / "notes";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "keep.txt") << "mine";
    MovieRig r;
    r.play({{"NIMBALO_SAVE_PROJECT", folder.string()}});
    EXPECT_EQ(r.out.size(), 2u) << testing::PrintToString(r.out);
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_EQ(r.err[0].rfind("not saving the project to " + folder.string() + ": ", 0), 0u) << r.err[0];
    EXPECT_EQ(slurp(folder / "keep.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder / "Project.json"));
    EXPECT_EQ(r.failed, ShotScript::ShotRun::kFailedStatus);
    EXPECT_EQ(r.quits, 0);
}

TEST(MovieRun, ShapeFitMovesTheTitleInAndItsUndoPutsItBack) {
    MovieRig r;
    r.play({{"NIMBALO_SHAPE_FIT", ""}});
    ASSERT_EQ(r.out.size(), 4u) << testing::PrintToString(r.out);
    const std::string head = "shape fit: y 0.84 -> ";
    ASSERT_EQ(r.out[2].rfind(head, 0), 0u) << r.out[2];
    const std::string rest = r.out[2].substr(head.size());
    EXPECT_LT(std::stod(rest), 0.84);
    EXPECT_NE(rest.find("; summary Moved 1 title clear of the edges for 9:16; undo 'Undo Fit Text to 9:16'"),
              std::string::npos) << rest;
    EXPECT_EQ(r.out[3].rfind("after its undo: aspect 9:16, y 0.84, undo '", 0), 0u) << r.out[3];
    EXPECT_EQ(r.quits, 1);
}

TEST(MovieRun, PolishIsReviewedSharedAndPicturedThenExported) {
    MovieRig r;
    r.play({{"NIMBALO_POLISH_VIDEO", ""}, {"NIMBALO_SHARE", ""}});
    const auto polish = r.startingWith("polish: ");
    ASSERT_EQ(polish.size(), 1u) << testing::PrintToString(r.out);
    EXPECT_NE(polish[0].find("; undo 'Undo Refine Current Video'"), std::string::npos) << polish[0];
    for (const char* head : {"before polish: ", "issues before: ", "review input: content 10.00, taps [], stills [], ",
                             "after polish: ", "director zoom: ", "taps in frame: ", "left: [", "device: ",
                             "moments: [], suggested zooms at []"})
        EXPECT_EQ(r.startingWith(head).size(), 1u) << head << testing::PrintToString(r.out);
    const auto share = r.startingWith("share: ");
    ASSERT_EQ(share.size(), 1u);
    EXPECT_EQ(share[0].rfind("share: destinations [\"16:9\", \"9:16\", \"appstore-886x1920\"], issues [", 0), 0u)
        << share[0];
    EXPECT_TRUE(r.startingWith("beat ").empty());
    EXPECT_EQ(r.surface->saved, std::vector<std::string>{"polish-summary.png"});
    // The batch of one preset into the output folder; no exporter answers here.
    EXPECT_EQ(r.rig.f().exports.batchPresets(), (std::set<std::string>{"web-1080"}));
    EXPECT_EQ(r.rig.f().exports.exportFolder(), std::filesystem::path("/nowhere/out"));
    EXPECT_EQ(r.out.back(), "timed out: export");
}

TEST(MovieRun, BeatLinesFrameThePolishOnlyWithMusic) {
    MovieRig r;
    r.play({{"NIMBALO_POLISH_VIDEO", ""}, {"NIMBALO_POLISH_UNDO", ""}, {"NIMBALO_BEAT_MUSIC", "/nowhere/click.wav"}});
    const auto before = r.startingWith("beat before: ");
    const auto after = r.startingWith("beat after: ");
    ASSERT_EQ(before.size(), 1u) << testing::PrintToString(r.out);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_LT(std::find(r.out.begin(), r.out.end(), before[0]), std::find(r.out.begin(), r.out.end(), r.startingWith("polish: ")[0]));
}

TEST(MovieRun, PolishUndoGoesBackToBeforeAndHoldsInTheEditMode) {
    MovieRig r;
    r.play({{"NIMBALO_POLISH_VIDEO", ""}, {"NIMBALO_POLISH_UNDO", ""}, {"NIMBALO_HOLD_UNDO", "0"}});
    ASSERT_GE(r.out.size(), 3u);
    const auto undo = r.startingWith("after undo: ");
    ASSERT_EQ(undo.size(), 1u) << testing::PrintToString(r.out);
    EXPECT_EQ(undo[0].rfind("after undo: back to before true; length 10.0s", 0), 0u) << undo[0];
    EXPECT_EQ(r.out.back().rfind("held undo: selection ", 0), 0u) << r.out.back();
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_TRUE(r.startingWith("exported: ").empty());
    EXPECT_TRUE(r.startingWith("moments: ").empty());
    EXPECT_EQ(r.quits, 1);
}

TEST(MovieRun, PolishSetUpClipsASecondOfTheLongestTouchAndSetsTheLook) {
    MovieRig r;
    ostrel::TouchSet touches;
    touches.tracks.push_back(ostrel::TouchSet::tap(1, 0.5f, 0.5f));
    ostrel::TouchTrack held;
    held.points = {{2, 0.4f, 0.4f}, {3.5f, 0.4f, 0.6f}};
    touches.tracks.push_back(held);
    r.m().setTouches(touches);
    r.play({{"NIMBALO_POLISH_VIDEO", ""}, {"NIMBALO_CLIP_TOUCH", ""}, {"NIMBALO_SHOW_EXPORT", ""},
            {"NIMBALO_MOTION", "spin-reveal"}, {"NIMBALO_YAW", "12.5"}, {"NIMBALO_POLISH_TITLE", "Hello"},
            {"NIMBALO_ASPECT", "square"}});
    EXPECT_EQ(r.startingWith("clipped touch ").size(), 1u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.startingWith("clipped touch ")[0], "clipped touch 2.00\u20133.50 s");
    ASSERT_TRUE(r.m().edits());
    EXPECT_NEAR(r.m().edits()->duration(), EditingRig::kLength - 1, 1e-6);
    EXPECT_EQ(r.m().motion(), ostrel::MotionPreset::spinReveal);
    EXPECT_FLOAT_EQ(r.m().style().deviceYawDeg, 12.5f);
    EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::square);
    ASSERT_FALSE(r.m().titles().empty());
    EXPECT_EQ(r.m().titles().back().text, "Hello");
    EXPECT_NEAR(r.m().titles().back().start, 4.4, 1e-6);
}

TEST(MovieRun, ExportSheetEndsTheRunAfterTheHold) {
    MovieRig r;
    r.play({{"NIMBALO_POLISH_VIDEO", ""}, {"NIMBALO_SHOW_EXPORT", ""}, {"NIMBALO_HOLD", "1"}});
    ASSERT_GE(r.out.size(), 2u);
    EXPECT_EQ(r.out.back(), "sheet open");
    EXPECT_EQ(r.startingWith("hold: ").size(), 1u) << testing::PrintToString(r.out);
    EXPECT_TRUE(r.startingWith("review input: ").empty());
    EXPECT_TRUE(r.m().window().showExport());
    EXPECT_TRUE(r.surface->saved.empty());
    EXPECT_EQ(r.quits, 1);
}

}  // namespace
}  // namespace movie_run_test
}  // namespace nimbalo::ShotScript
