// The named placements written into a look and recognised from one.
#include <gtest/gtest.h>

#include "NimbaloApp/editing/posing/Placement.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {
namespace placement_test {

ostrel::Style posed(Placement p, float scale) {
    ostrel::Style s;
    s.deviceScale = scale;
    Placements::apply(p, s, 0.9f);
    s.deviceScale = Placements::isFraming(p) ? s.deviceScale : scale;
    return s;
}

TEST(Placement, EveryAppliedPlacementIsRecognised) {
    for (const Placement p : Placements::all) {
        ostrel::Style s;
        s.deviceScale = 0.7f;
        Placements::apply(p, s, 0.9f);
        EXPECT_EQ(Placements::matching(s), p) << Placements::rawValue(p);
        EXPECT_EQ(Placements::fromRaw(Placements::rawValue(p)), p);
    }
}

TEST(Placement, TheEdgesOfRecognition) {
    struct Case {
        const char* what;
        ostrel::Style style;
        std::optional<Placement> match;
    };
    ostrel::Style leftNear = posed(Placement::left, 0.9f);
    leftNear.deviceYawDeg = 14.4f;
    ostrel::Style leftFar = leftNear;
    leftFar.deviceYawDeg = 14.5f;
    const Case cases[] = {
        {"centre too big", posed(Placement::center, 1.2f), std::nullopt},
        {"centre at 0.95", posed(Placement::center, 0.95f), Placement::center},
        {"left turned 14.4", leftNear, Placement::left},
        {"left turned 14.5", leftFar, std::nullopt},
        {"split at 0.8", posed(Placement::split, 0.8f), Placement::split},
        {"split pose at 0.9", [] {
             ostrel::Style s = posed(Placement::split, 0.8f);
             s.deviceScale = 0.9f;
             return s;
         }(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Placements::matching(c.style), c.match) << c.what;
}

TEST(Placement, RawValuesAreExact) {
    EXPECT_EQ(Placements::fromRaw("Center"), std::nullopt);
    EXPECT_EQ(Placements::fromRaw("centre"), std::nullopt);
    EXPECT_EQ(Placements::fromRaw("peekDown"), Placement::peekDown);
}

TEST(Placement, PlainPlacementsKeepTheUsersSizeAndStraightenTheRoll) {
    ostrel::Style s;
    s.deviceScale = 1.2f;
    Placements::apply(Placement::center, s, 0.9f);
    EXPECT_EQ(s.deviceScale, 0.9f);
    s.deviceScale = 0.95f;
    Placements::apply(Placement::center, s, 0.9f);
    EXPECT_EQ(s.deviceScale, 0.95f);

    Placements::apply(Placement::corner, s, 0.9f);
    EXPECT_EQ(s.deviceRollDeg, -12);
    Placements::apply(Placement::low, s, 0.9f);
    EXPECT_EQ(s.deviceRollDeg, 0);

    // Centre after Peek Up: the resting size of the output's shape.
    for (const auto& [aspect, size] : {std::pair{ostrel::OutputAspect::landscape, 0.9f},
                                      std::pair{ostrel::OutputAspect::portrait, ostrel::defaultStyle().deviceScale}}) {
        ostrel::Style t;
        Placements::apply(Placement::peekUp, t, Placements::restingSize(aspect));
        Placements::apply(Placement::center, t, Placements::restingSize(aspect));
        EXPECT_EQ(t.deviceScale, size);
    }
}

}  // namespace placement_test
}  // namespace nimbalo
