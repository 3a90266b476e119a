// The command palette without its panel: search and ranking, the note row,
// the highlight and the arrow keys, and rows that run after it closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "../editing/EditingRig.h"
#include "NimbaloApp/styles/PaletteSession.h"

namespace nimbalo {
namespace palette_session_test {

std::vector<std::string> titles(const std::vector<PaletteCommand>& rows) {
    std::vector<std::string> out;
    for (const auto& c : rows) out.push_back(c.title);
    return out;
}

struct PaletteSessionRig : test::EditingRig {
    NoteStandIn notes;
    PaletteSession palette{f(), notes};

    PaletteSessionRig() { m().window().setShowCommands(true); }
    void suggestThree() {
        ostrel::TouchSet set;
        for (double t : {3.0, 12.0, 22.0}) set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
        m().setTouches(set);
    }
    std::vector<std::string> shown() { return titles(palette.shown()); }
};

TEST(PaletteSearch, WordsSplitAtSpacesOnly) {
    EXPECT_EQ(PaletteSearch::words("  Add   CAP "), (std::vector<std::string>{"add", "cap"}));
    EXPECT_EQ(PaletteSearch::words("a\tb"), (std::vector<std::string>{"a\tb"}));
    EXPECT_TRUE(PaletteSearch::words("   ").empty());
}

TEST(PaletteSearch, TitlesBeginningWithTheFirstWordComeFirst) {
    PaletteSessionRig rig;
    rig.suggestThree();
    rig.palette.setQuery("zoom");
    const auto rows = rig.shown();
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::string>{"Zoom to Area at Playhead", "Zoom Timeline to Fit", "Accept 3 Suggested Zooms",
                                        "Dismiss Suggested Zooms"}));
}

TEST(PaletteSearch, GroupsAreSearchedToo) {
    PaletteSessionRig rig;
    rig.palette.setQuery("captions");
    std::vector<std::string> group;
    for (const auto& c : paletteCommands(rig.f()))
        if (c.group == "Captions" && c.enabled) group.push_back(c.title);
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(rig.shown(), group);
}

TEST(PaletteSearch, EveryWordMustMatchAndTheNoteRowFollows) {
    PaletteSessionRig rig;
    rig.palette.setQuery("add cap");
    const auto results = rig.palette.results();
    ASSERT_FALSE(results.empty());
    bool ranked = true;
    bool restarted = false;
    for (const auto& c : results) {
        QString hay = QString::fromStdString(c.title + " " + c.group).toLower();
        EXPECT_TRUE(hay.contains("add") && hay.contains("cap")) << c.title;
        const bool first = QString::fromStdString(c.title).toLower().startsWith("add");
        if (!first) restarted = true;
        if (first && restarted) ranked = false;
    }
    EXPECT_TRUE(ranked);
    EXPECT_EQ(rig.shown().back(), "Give this note: \u201Cadd cap\u201D");
    EXPECT_EQ(rig.palette.shown().back().group, "at the playhead");
}

TEST(PaletteSearch, SpacesListEveryEnabledRowAfterTheNoteEntry) {
    PaletteSessionRig rig;
    rig.palette.setQuery("    ");
    std::vector<std::string> expected{PaletteSession::noteEntryTitle};
    for (const auto& c : paletteCommands(rig.f()))
        if (c.enabled) expected.push_back(c.title);
    EXPECT_EQ(rig.shown(), expected);
    EXPECT_FALSE(rig.palette.note());

    rig.notes.reason = "Sign in to the coding agent first.";
    EXPECT_EQ(rig.shown().size(), expected.size() - 1);
}

TEST(PaletteNotes, UnmatchedWordsBecomeANote) {
    PaletteSessionRig rig;
    rig.palette.setQuery("  qqq zzz ");
    EXPECT_EQ(rig.shown(), (std::vector<std::string>{"Give this note: \u201Cqqq zzz\u201D"}));
    EXPECT_EQ(rig.palette.searchSymbol(), "text.bubble");
    rig.palette.submit();
    EXPECT_FALSE(rig.m().window().showCommands());
    EXPECT_EQ(rig.palette.query(), "");
    EXPECT_TRUE(rig.notes.given.empty());  // on a later turn, not inside the key
    rig.clock.turn();
    EXPECT_EQ(rig.notes.given, (std::vector<std::string>{"qqq zzz"}));
}

TEST(PaletteNotes, OneUnmatchedWordShowsNothing) {
    PaletteSessionRig rig;
    rig.palette.setQuery("qqq");
    EXPECT_TRUE(rig.shown().empty());
    EXPECT_EQ(rig.palette.emptyText(), "No actions match \u201Cqqq\u201D");
    EXPECT_EQ(rig.palette.searchSymbol(), "magnifyingglass");
}

TEST(PaletteNotes, NothingRunsWhileANoteIsWorkedOn) {
    PaletteSessionRig rig;
    rig.notes.busy = true;
    rig.palette.setQuery("qqq zzz");
    const auto rows = rig.palette.shown();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, PaletteSession::stillWorking);
    EXPECT_FALSE(rows[0].enabled);
    rig.palette.submit();
    EXPECT_FALSE(rig.palette.giveNote());
    rig.clock.turn();
    EXPECT_TRUE(rig.m().window().showCommands());
    EXPECT_TRUE(rig.notes.given.empty());
}

TEST(PaletteNotes, AboutPhraseFollowsSpotThenSelection) {
    PaletteSessionRig rig;
    rig.palette.setQuery("make it blue");
    rig.notes.spot = true;
    EXPECT_EQ(rig.palette.note()->group, "about what you pointed at");
    EXPECT_TRUE(rig.palette.giveNote());
    rig.clock.turn();
    EXPECT_EQ(rig.notes.given, (std::vector<std::string>{"make it blue"}));
}

TEST(PaletteNotes, NoRecordingNoNotes) {
    test::ModelRig rig(false);
    NoteStandIn notes;
    PaletteSession palette(rig.f(), notes);
    palette.setQuery("qqq zzz");
    EXPECT_TRUE(palette.shown().empty());
    EXPECT_EQ(palette.placeholder(), "Search actions");
}

TEST(PaletteKeys, HighlightStaysInsideTheList) {
    PaletteSessionRig rig;
    rig.palette.setQuery("zoom timeline");
    ASSERT_EQ(rig.palette.shown().size(), 2u);  // the row and the note
    rig.palette.up();
    EXPECT_EQ(rig.palette.highlighted(), 0);
    rig.palette.down();
    rig.palette.down();
    EXPECT_EQ(rig.palette.highlighted(), 1);
    rig.palette.setQuery("zoom timeline to");
    EXPECT_EQ(rig.palette.highlighted(), 0);
}

TEST(PaletteKeys, ReturnRunsAfterClosing) {
    PaletteSessionRig rig;
    rig.m().window().setTimelineZoom(5);
    rig.palette.setQuery("zoom timeline");
    rig.palette.submit();
    EXPECT_FALSE(rig.m().window().showCommands());
    EXPECT_EQ(rig.m().window().timelineZoom(), 5);
    rig.clock.turn();
    EXPECT_EQ(rig.m().window().timelineZoom(), 1);
}

TEST(PaletteKeys, ReturnPastTheEndOfAShrunkListDoesNothing) {
    PaletteSessionRig rig;
    rig.suggestThree();
    rig.palette.setQuery("suggested");
    ASSERT_EQ(rig.palette.shown().size(), 2u);
    rig.palette.down();
    rig.f().suggestions.dismissAllSuggestions();
    ASSERT_TRUE(rig.palette.shown().empty());
    rig.palette.submit();
    rig.clock.turn();
    EXPECT_TRUE(rig.m().window().showCommands());
}

TEST(PaletteKeys, DisabledRowKeepsThePaletteOpen) {
    PaletteSessionRig rig;
    rig.palette.setQuery("qqq zzz");
    rig.notes.busy = true;
    rig.palette.submit();
    EXPECT_TRUE(rig.m().window().showCommands());
    EXPECT_EQ(rig.palette.query(), "qqq zzz");
}

}  // namespace palette_session_test
}  // namespace nimbalo
