// The kit's segmented control made from titles and an index (the export
// sheet's switches): the mark follows the index it reads, a click picks
// also the marked segment, and the keys walk and choose as in the inspector.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <memory>
#include <vector>

#include "../WidgetApp.h"
#include "../shell/KitEvents.h"
#include "support/Shots.h"
#include "NimbaloApp/kit/widgets/Segmented.h"
#include "support/Shots.h"

namespace nimbalo {
namespace segmented_gui_test {

using kitevents::key;

struct Rig {
    int at = 0;
    std::vector<int> picks;
    std::unique_ptr<Segmented> strip;

    Rig() {
        ensureWidgetApplication();
        strip.reset(Segmented::ofTitles({"Video", "GIF", "Image"}, [this] { return at; },
                                        [this](int i) { picks.push_back(i); }));
        strip->resize(240, strip->sizeHint().height());
    }
};

TEST(KitSegmented, TheMarkFollowsTheIndexItReads) {
    struct Case {
        int at;
        std::vector<bool> marked;
        int current;
        size_t tabStop;
    };
    for (const Case& c : {Case{0, {true, false, false}, 0, 0}, Case{2, {false, false, true}, 2, 2},
                          Case{-1, {false, false, false}, -1, 0}, Case{3, {false, false, false}, -1, 0}}) {
        Rig r;
        r.at = c.at;
        r.strip->refresh();
        EXPECT_EQ(r.strip->marked(), c.marked) << c.at;
        EXPECT_EQ(r.strip->current(), c.current) << c.at;
        EXPECT_EQ(r.strip->tabStop(), c.tabStop) << c.at;
        EXPECT_EQ(r.strip->segment(c.tabStop)->focusPolicy(), Qt::TabFocus) << c.at;
    }
}

TEST(KitSegmented, AClickPicksEvenTheMarkedSegmentAndTheMarkWaitsForTheValue) {
    Rig r;
    r.strip->segment(0)->click();  // marked already: still told
    r.strip->segment(1)->click();  // the owner has not taken it yet
    EXPECT_EQ(r.picks, (std::vector<int>{0, 1}));
    EXPECT_EQ(r.strip->current(), 0);
    r.at = 1;
    r.strip->segment(1)->click();
    EXPECT_EQ(r.strip->current(), 1);
    r.strip->show();
    EXPECT_FALSE(saveShot(*r.strip, "kit-segmented.png").empty());
}

TEST(KitSegmented, ArrowsWalkTheTitlesAndSpacePicksTheFocusedOne) {
    Rig r;
    r.strip->show();
    r.strip->activateWindow();
    QApplication::setActiveWindow(r.strip.get());
    r.strip->segment(0)->setFocus(Qt::TabFocusReason);
    key(r.strip->segment(0), Qt::Key_Right);
    key(r.strip->segment(1), Qt::Key_Right);
    key(r.strip->segment(2), Qt::Key_Right);  // the edge: it stays
    EXPECT_TRUE(r.strip->segment(2)->hasFocus());
    EXPECT_TRUE(r.picks.empty());  // moving never picks
    key(r.strip->segment(2), Qt::Key_Space, " ");
    EXPECT_EQ(r.picks, (std::vector<int>{2}));
}

}  // namespace segmented_gui_test
}  // namespace nimbalo
