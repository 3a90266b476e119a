// The placement rows: the look's placement highlighted, one press writing a
// placement in one step, and the resting size by the output's shape.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QVBoxLayout>

#include "../WidgetApp.h"
#include "NimbaloApp/posing/widgets/DevicePlacementControls.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "PosingRig.h"
#include "support/Shots.h"

namespace nimbalo {
namespace device_placement_controls_gui_test {

// The application comes before any widget of the rig.
struct WidgetsFirst {
    WidgetsFirst() { ensureWidgetApplication(); }
};

struct Rig {
    WidgetsFirst app;
    test::PosingRig posing;
    DevicePlacementControls controls{posing.m()};
    AppModel& m() { return posing.m(); }
    std::vector<Placement> checked() const {
        std::vector<Placement> out;
        for (const auto p : Placements::all)
            if (controls.button(p)->isChecked()) out.push_back(p);
        return out;
    }
};

TEST(DevicePlacementControls, HighlightsThePlacementTheLookShows) {
    Rig r;
    r.posing.setStyle([](ostrel::Style& s) {
        Placements::apply(Placement::center, s, 0.9f);
        s.deviceScale = 1.2f;
    });
    EXPECT_TRUE(r.checked().empty());
    r.posing.setStyle([](ostrel::Style& s) { s.deviceScale = 0.95f; });
    EXPECT_EQ(r.checked(), std::vector<Placement>{Placement::center});

    PlacementButton* centre = r.controls.button(Placement::center);
    EXPECT_EQ(centre->accessibleName(), "Centre");
    EXPECT_EQ(centre->toolTip(), "Device in the middle");
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(centre)->state().checked);

    r.controls.resize(300, r.controls.sizeHint().height());
    const auto file = saveShot(r.controls, "placements.png");
    ASSERT_FALSE(file.empty());
}

TEST(DevicePlacementControls, APressWritesThePlacementAtTheRestingSizeOfTheShape) {
    struct Case {
        ostrel::OutputAspect aspect;
        float size;
    };
    for (const Case c : {Case{ostrel::OutputAspect::landscape, 0.9f},
                         Case{ostrel::OutputAspect::portrait, ostrel::defaultStyle().deviceScale}}) {
        Rig r;
        r.m().setAspect(c.aspect);
        r.controls.button(Placement::peekUp)->click();
        EXPECT_EQ(r.m().style().deviceScale, 1.45f);
        EXPECT_EQ(r.checked(), std::vector<Placement>{Placement::peekUp});
        r.controls.button(Placement::corner)->click();
        EXPECT_EQ(r.m().style().deviceRollDeg, -12);
        const auto pushes = r.posing.rig.pushes.size();
        r.controls.button(Placement::center)->click();
        EXPECT_EQ(r.posing.rig.pushes.size(), pushes + 1);  // one assignment of the look
        EXPECT_EQ(r.m().style().deviceScale, c.size) << int(c.aspect);
        EXPECT_EQ(r.m().style().deviceRollDeg, 0);
        EXPECT_EQ(r.m().style().deviceX, 0);
    }
}

}  // namespace device_placement_controls_gui_test
}  // namespace nimbalo
