// Titles on the stage: which get a handle, the drag with its guides and
// haptic ticks, the frame that holds the box, and the nudges.
#include <gtest/gtest.h>

#include "CanvasRig.h"
#include "NimbaloApp/canvas/CanvasTitles.h"

namespace nimbalo {
namespace {

using test::CanvasRig;
namespace CT = CanvasTitles;
using ostrel::TrackLane;

// A 400 x 200 pt overlay: 6 pt is 0.015 across and 0.03 down.
const QSizeF kFrame(400, 200);
const ostrel::Size kBox{0.2, 0.1};

struct TitlesRig : CanvasRig {
    ostrel::Title title;
    CT::Drag drag;
    explicit TitlesRig(float x = 0.3f, float y = 0.3f) {
        title.x = x;
        title.y = y;
        title.start = 0;
        title.duration = 30;
        m().setTitles({title});
    }
    const ostrel::Title& now() { return m().titles().at(0); }
    void to(double dx, double dy) { drag.step(m(), &haptics, now(), QSizeF(dx, dy), kBox, kFrame); }
};

std::vector<std::string> texts(const std::vector<ostrel::Title>& titles) {
    std::vector<std::string> out;
    for (const auto& t : titles) out.push_back(t.text);
    return out;
}

TEST(CanvasTitles, HandlesGoToTitlesShownAtThePlayhead) {
    CanvasRig rig;
    ostrel::Title shown, later, scene, blank, picture;
    shown.text = "shown";
    later.text = "later";
    later.start = 5;
    scene.text = "scene";
    scene.depth = ostrel::LayerDepth::scene;
    blank.text = "  ";
    picture = ostrel::Title::picture("/p/logo.png", 1.0);
    picture.start = 0;
    picture.text = "";
    rig.m().setTitles({shown, later, scene, blank, picture});
    rig.preview->timeValue = 2.5;
    rig.preview->trimStartValue = 1;  // content time 1.5
    EXPECT_EQ(texts(CT::onScreen(rig.m(), std::nullopt)), (std::vector<std::string>{"shown", ""}));
    // Being edited or dragged keeps a handle: blank text, outside its time.
    rig.m().window().setEditingTitle(blank.id);
    EXPECT_EQ(texts(CT::onScreen(rig.m(), later.id)), (std::vector<std::string>{"shown", "later", "  ", ""}));
    rig.m().window().setEditingTitle(scene.id);
    EXPECT_EQ(CT::onScreen(rig.m(), std::nullopt).size(), 2u);

    for (bool off : {true, false}) {
        CanvasRig r;
        r.m().setTitles({shown});
        r.preview->timeValue = 1;
        if (off)
            r.m().setOff(TrackLane::titles, true);
        else
            r.m().setLocked(TrackLane::titles, true);
        EXPECT_TRUE(CT::onScreen(r.m(), std::nullopt).empty());
    }
}

TEST(CanvasTitles, XSnapsToTheCentreWithOneTickAndLeavesSilently) {
    TitlesRig rig;
    rig.to(0.2 * 400 - 5.5, 0);  // 5.5 pt short of the centre line
    EXPECT_EQ(rig.now().x, 0.5f);
    EXPECT_EQ(rig.drag.state()->snapX, 0.5f);
    EXPECT_EQ(rig.haptics.ticks, 1);
    EXPECT_EQ(rig.m().selection(), Selection::title(rig.title.id));
    EXPECT_TRUE(rig.m().window().canvasDragging());
    EXPECT_EQ(rig.preview->titles, rig.m().titles());
    rig.to(0.2 * 400 + 3, 0);  // still inside the zone
    EXPECT_EQ(rig.now().x, 0.5f);
    EXPECT_EQ(rig.haptics.ticks, 1);
    rig.to(0.2 * 400 + 7, 0);  // out of it
    EXPECT_FALSE(rig.drag.state()->snapX);
    EXPECT_NEAR(rig.now().x, 0.5175f, 1e-6);
    EXPECT_EQ(rig.haptics.ticks, 1);
    rig.drag.end(rig.m());
    EXPECT_FALSE(rig.drag.state());
    EXPECT_FALSE(rig.m().window().canvasDragging());
}

TEST(CanvasTitles, YSnapsToTheExtraLinesThatXNeverUses) {
    for (float line : {0.1f, 0.87f, 1.0f / 3}) {
        TitlesRig rig(0.3f, 0.3f);
        rig.to(0, (line - 0.3f) * 200 + 4);
        EXPECT_EQ(rig.now().y, line);
        EXPECT_EQ(rig.haptics.ticks, 1);
    }
    TitlesRig rig(0.3f, 0.5f);
    rig.to((0.1 - 0.3) * 400 + 1, 0);
    EXPECT_FALSE(rig.drag.state()->snapX);
    EXPECT_NEAR(rig.now().x, 0.1025f, 1e-6);
    rig.to((0.87 - 0.3) * 400, 0);
    EXPECT_FALSE(rig.drag.state()->snapX);
}

TEST(CanvasTitles, ATextBoxStopsAtTheEdgeAndAPictureAtItsCentre) {
    TitlesRig text(0.5f, 0.5f);
    text.to(400, 0);
    EXPECT_FLOAT_EQ(text.now().x, 0.9f);  // half the 0.2 box from the edge

    TitlesRig picture(0.5f, 0.5f);
    auto t = picture.now();
    t.image = "/p/logo.png";
    picture.m().setTitles({t});
    picture.to(400, -400);
    EXPECT_EQ(picture.now().x, 1.0f);
    EXPECT_EQ(picture.now().y, 0.0f);
}

TEST(CanvasTitles, ADragPausesOnceAndAZeroSizedOverlayIgnoresIt) {
    TitlesRig rig;
    rig.preview->playing = true;
    const auto pauses = [&] { return std::count(rig.preview->log.begin(), rig.preview->log.end(), "pause"); };
    const auto before = pauses();
    rig.to(10, 0);
    rig.to(20, 0);
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_EQ(pauses(), before + 1);

    TitlesRig still;
    still.drag.step(still.m(), &still.haptics, still.now(), QSizeF(10, 10), kBox, QSizeF(0, 0));
    EXPECT_EQ(still.now().x, 0.3f);
    EXPECT_TRUE(still.m().window().canvasDragging());
}

TEST(CanvasTitles, NudgesHoldTheCentreInsideTheFrame) {
    TitlesRig rig(0.99f, 0.01f);
    const auto& right = CT::nudges()[3];
    ASSERT_EQ(right.name, "Move Right");
    CT::nudge(rig.m(), rig.title.id, right.dx, right.dy);
    EXPECT_EQ(rig.now().x, 1.0f);
    CT::nudge(rig.m(), rig.title.id, CT::nudges()[0].dx, CT::nudges()[0].dy);  // Move Up
    EXPECT_EQ(rig.now().y, 0.0f);
    CT::nudge(rig.m(), ostrel::Uuid::random(), 0.02f, 0);  // a vanished title: nothing

    EXPECT_EQ(CT::accessibilityLabel(rig.title), "Title: Your headline");
    EXPECT_EQ(CT::accessibilityLabel(ostrel::Title::picture("/p/Brand Logo.png", 1.0)), "Picture: Brand Logo");
    EXPECT_EQ(CT::tooltip(rig.title), "Drag to move. Double-click to edit text in the sidebar.");
}

}  // namespace
}  // namespace nimbalo
