// Switching, showing and inserting the intro and outro cards, and which card
// the editor is looking at.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/cards/CardEdits.h"

namespace nimbalo {
namespace card_edits_test {

using ostrel::CardKind;

// A 10 s recording trimmed to 1.5...9.5, playing inside the content, the
// intro named so it has something to show; the fake's card timing follows
// the cards through `sync`.
struct Rig : test::ModelRig {
    explicit Rig(bool withFootage = true) : test::ModelRig(withFootage) {
        preview->durationValue = 10;
        preview->trimStartValue = 1.5;
        preview->trimEndValue = 9.5;
        preview->timeValue = 4;
        preview->playing = true;
    }
    void edit(const std::function<void(ostrel::CardSettings&)>& change) {
        auto cards = m().cards();
        change(cards);
        m().setCards(cards);
        sync();
    }
    void sync() { preview->cardTimingValue = m().cards().timing(preview->trimEndValue - preview->trimStartValue); }
    size_t steps() { return m().history().size(); }
    // The output time the playhead was last sent to.
    double seekedOutput() {
        return preview->cardTimingValue.outputTime(preview->seeks.back(), preview->durationValue, preview->trimStartValue);
    }
};

TEST(CardEdits, SwitchingOnWhileOnChangesNothing) {
    Rig r;
    r.edit([](auto& c) { c.intro = true; });
    r.settle();
    const size_t before = r.steps();
    setCard(r.m(), CardKind::intro, true);
    r.settle();
    EXPECT_EQ(r.steps(), before);
    EXPECT_FALSE(r.m().window().cardToFocus());
    EXPECT_TRUE(r.preview->seeks.empty());
    EXPECT_TRUE(r.preview->isPlaying());
}

TEST(CardEdits, SwitchingOnKeepsPendingEditsApartAsksForFocusAndShowsTheCard) {
    Rig r;
    r.edit([](auto& c) { c.name = "Launch"; });  // pending, not yet a step
    const size_t before = r.steps();
    setCard(r.m(), CardKind::intro, true);
    EXPECT_EQ(r.steps(), before + 1);  // the name, on its own
    r.sync();
    r.settle();
    EXPECT_EQ(r.steps(), before + 2);  // then the switch
    EXPECT_EQ(r.m().undoTitle(), "Undo Intro & Outro");
    EXPECT_EQ(r.m().window().cardToFocus(), CardKind::intro);
    EXPECT_FALSE(r.preview->isPlaying());
    ASSERT_EQ(r.preview->seeks.size(), 1u);
}

TEST(CardEdits, AnIntroWithNothingToShowLeavesThePlayhead) {
    Rig r;
    setCard(r.m(), CardKind::intro, true);
    EXPECT_TRUE(r.m().cards().intro);
    EXPECT_EQ(r.m().window().cardToFocus(), CardKind::intro);  // the words still want writing
    EXPECT_TRUE(r.preview->seeks.empty());
    EXPECT_TRUE(r.preview->isPlaying());
}

TEST(CardEdits, SwitchingOffDropsOnlyThatCardFromTheSelection) {
    Rig r;
    r.edit([](auto& c) {
        c.name = "Launch";
        c.intro = c.outro = true;
    });
    r.m().select(Selection::cardOf(CardKind::intro));
    setCard(r.m(), CardKind::outro, false);
    EXPECT_EQ(r.m().selection(), Selection::cardOf(CardKind::intro));
    setCard(r.m(), CardKind::intro, false);
    EXPECT_FALSE(r.m().selection());
    EXPECT_FALSE(r.m().window().cardToFocus());
    // Its words stay for the next time it is switched on.
    EXPECT_EQ(r.m().cards().name, "Launch");
}

TEST(CardEdits, HoldMomentsAreOutputTimesTakenBackToTheTimeline) {
    struct Case {
        CardKind kind;
        double length;
        double output;  // where the card stands complete
        double timeline;
    };
    // The intro's lead is its length less the half second dissolve; the
    // outro (3 s over 8 s of content: 0.6 s over the video, 2.4 s after it)
    // holds on the last frame.
    const double last = 8 + 2.4 - 1.0 / 60;
    const std::vector<Case> cases{
        {CardKind::intro, 2.5, 1.6, 1.6 - 2.0},
        {CardKind::intro, 1.5, 0.95, 0.95 - 1.0},
        {CardKind::outro, 3.0, last, 10 + 2.4 - 1.0 / 60},
    };
    for (const auto& c : cases) {
        Rig r;
        r.edit([&](auto& s) {
            s.name = "Launch";
            (c.kind == CardKind::intro ? s.duration : s.outroDuration) = c.length;
            (c.kind == CardKind::intro ? s.intro : s.outro) = true;
        });
        showCard(r.m(), c.kind);
        ASSERT_EQ(r.preview->seeks.size(), 1u);
        EXPECT_NEAR(r.preview->seeks.back(), c.timeline, 1e-9) << c.length;
        EXPECT_NEAR(r.seekedOutput(), c.output, 1e-9) << c.length;
    }
}

TEST(CardEdits, ShowingPausesAPlayingPreviewEvenOnTheCardButLeavesAPausedOne) {
    Rig r;
    r.edit([](auto& c) {
        c.name = "Launch";
        c.intro = true;
    });
    r.preview->timeValue = -0.5;  // inside the intro, playing
    showCard(r.m(), CardKind::intro);
    EXPECT_FALSE(r.preview->isPlaying());
    ASSERT_EQ(r.preview->seeks.size(), 1u);
    r.preview->timeValue = -1.2;  // paused inside it
    showCard(r.m(), CardKind::intro);
    EXPECT_EQ(r.preview->seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(r.preview->time(), -1.2);
    r.preview->timeValue = 4;  // paused in the content: moved
    showCard(r.m(), CardKind::intro);
    EXPECT_EQ(r.preview->seeks.size(), 2u);
}

TEST(CardEdits, ShowingNeedsARecordingAndACardThatShows) {
    Rig r;
    r.edit([](auto& c) { c.name = "Launch"; });
    showCard(r.m(), CardKind::intro);  // the card is off
    Rig empty(false);
    empty.edit([](auto& c) {
        c.name = "Launch";
        c.intro = true;
    });
    showCard(empty.m(), CardKind::intro);
    for (auto* p : {r.preview, empty.preview}) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_TRUE(p->seeks.empty());
    }
}

TEST(CardEdits, InsertingSwitchesToEditingOnlyWithARecording) {
    for (const bool footage : {true, false}) {
        Rig r(footage);
        r.m().window().setShowInspector(false);
        ASSERT_EQ(r.m().window().mode(), AppMode::style);
        r.f().cards.insertCard(CardKind::outro);
        EXPECT_EQ(r.m().window().mode(), footage ? AppMode::edit : AppMode::style);
        EXPECT_TRUE(r.m().cards().outro);
        EXPECT_EQ(r.m().selection(), Selection::cardOf(CardKind::outro));
        EXPECT_TRUE(r.m().window().showInspector());
    }
}

TEST(CardEdits, TheCardInViewIsTheSelectedOneThenTheOneUnderThePlayheadThenTheFirstShown) {
    Rig r;
    r.preview->playing = false;
    EXPECT_FALSE(r.f().cards.cardInView());
    r.edit([](auto& c) {
        c.name = "Launch";
        c.outro = true;
    });
    EXPECT_EQ(r.f().cards.cardInView(), CardKind::outro);
    r.edit([](auto& c) { c.intro = true; });
    EXPECT_EQ(r.f().cards.cardInView(), CardKind::intro);
    r.preview->timeValue = 11;  // over the outro's tail
    EXPECT_EQ(r.f().cards.cardInView(), CardKind::outro);
    r.m().select(Selection::cardOf(CardKind::intro));
    EXPECT_EQ(r.f().cards.cardInView(), CardKind::intro);
    // A selected card that has nothing to show gives way.
    r.edit([](auto& c) { c.introStyle = ostrel::CardStyle::stat; });
    EXPECT_EQ(r.f().cards.cardInView(), CardKind::outro);
}

}  // namespace card_edits_test
}  // namespace nimbalo
