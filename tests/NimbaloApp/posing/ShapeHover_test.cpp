#include <gtest/gtest.h>

#include <vector>

#include "NimbaloApp/posing/ShapeHover.h"

namespace nimbalo {
namespace {

struct HoverRig {
    std::vector<bool> calls;
    ShapeHover hover{[this](bool in) { calls.push_back(in); }};
    HoverRig() {
        QPainterPath diamond;
        diamond.moveTo(50, 0);
        diamond.lineTo(100, 50);
        diamond.lineTo(50, 100);
        diamond.lineTo(0, 50);
        diamond.closeSubpath();
        hover.setShape(diamond);
    }
};

TEST(ShapeHover, ReportsEnteringOnceAndLeavingTheOutlineInsideTheView) {
    HoverRig r;
    r.hover.moved({5, 5});  // over the view, outside the outline
    r.hover.moved({50, 50});
    r.hover.moved({60, 40});
    r.hover.moved({45, 55});
    EXPECT_EQ(r.calls, std::vector<bool>{true});
    r.hover.moved({95, 95});  // still over the view
    EXPECT_EQ(r.calls, (std::vector<bool>{true, false}));
}

TEST(ShapeHover, LeavingTheViewReportsOnlyFromInside) {
    HoverRig r;
    r.hover.moved({5, 5});
    r.hover.left();
    EXPECT_TRUE(r.calls.empty());
    r.hover.moved({50, 50});
    r.hover.left();
    r.hover.left();
    EXPECT_EQ(r.calls, (std::vector<bool>{true, false}));
}

TEST(ShapeHover, DisappearingReportsALastLeaveOnlyFromInside) {
    HoverRig outside;
    outside.hover.moved({5, 5});
    outside.hover.disappeared();
    EXPECT_TRUE(outside.calls.empty());
    HoverRig inside;
    inside.hover.moved({50, 50});
    inside.hover.disappeared();
    inside.hover.disappeared();
    EXPECT_EQ(inside.calls, (std::vector<bool>{true, false}));
}

TEST(ShapeHover, CountsTheOverlapOfSubpathsDrawnTheSameWayAsInside) {
    std::vector<bool> calls;
    ShapeHover hover([&](bool in) { calls.push_back(in); });
    QPainterPath two;
    two.addRect(0, 0, 60, 60);
    two.addRect(40, 40, 60, 60);
    two.setFillRule(Qt::OddEvenFill);  // the hover counts by winding whatever it is given
    hover.setShape(two);
    hover.moved({50, 50});
    EXPECT_EQ(calls, std::vector<bool>{true});
}

}  // namespace
}  // namespace nimbalo
