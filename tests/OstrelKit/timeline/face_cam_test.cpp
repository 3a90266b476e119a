// Where the face-cam bubble sits in the output frame, and its stored form.
#include <gtest/gtest.h>

#include <limits>

#include "OstrelKit/timeline/FaceCam.h"

using namespace ostrel;
using Corner = FaceCam::Corner;

TEST(FaceCam, CentreInEachCornerAndFrameShape) {
    struct Case {
        Corner corner;
        float size, aspect;
        float x, y;
    };
    const Case cases[] = {
        {Corner::bottomRight, 0.28f, 16.0f / 9, 0.89875f, 0.82f},  // the default on a 16:9 frame
        {Corner::bottomLeft, 0.28f, 16.0f / 9, 0.10125f, 0.82f},
        {Corner::topRight, 0.28f, 16.0f / 9, 0.89875f, 0.18f},
        {Corner::topLeft, 0.2f, 0.5625f, 0.248889f, 0.14f},      // 9:16, r = 0.14
        {Corner::topLeft, 0.05f, 1, 0.1f, 0.1f},                 // drawn at 0.12: r = 0.1
        {Corner::bottomRight, 0.9f, 1, 0.71f, 0.71f},            // drawn at 0.5: r = 0.29
        {Corner::topLeft, 0.2f, 0.1f, 0.7f, 0.14f},              // aspects below 0.2 count as 0.2
        {Corner::topLeft, 0.2f, 0, 0.7f, 0.14f},
        {Corner::topLeft, std::numeric_limits<float>::quiet_NaN(), 1, 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        const FaceCam face{.corner = c.corner, .size = c.size};
        const auto [x, y] = face.centre(c.aspect);
        EXPECT_NEAR(x, c.x, 1e-6f) << name(c.corner) << " " << c.size << " " << c.aspect;
        EXPECT_NEAR(y, c.y, 1e-6f) << name(c.corner) << " " << c.size << " " << c.aspect;
    }
}

TEST(FaceCam, EngineLayoutOfTheDefault) {
    const FaceCamLayout l = FaceCam{}.layout(16.0f / 9);
    EXPECT_FLOAT_EQ(l.x, 0.89875f);
    EXPECT_FLOAT_EQ(l.y, 0.82f);
    EXPECT_EQ(l.size, 0.28f);
    EXPECT_FALSE(l.rounded);  // a circle
    EXPECT_EQ(l.ring, (Rgb{1, 1, 1}));
    EXPECT_EQ(l.ringWidth, 0.025f);
}

TEST(FaceCam, CornerNamesAndStoredNames) {
    EXPECT_EQ(allCases<Corner>(), (std::vector{Corner::bottomRight, Corner::bottomLeft, Corner::topRight, Corner::topLeft}));
    const std::pair<Corner, const char*> names[] = {{Corner::bottomRight, "Bottom Right"},
                                                     {Corner::bottomLeft, "Bottom Left"},
                                                     {Corner::topRight, "Top Right"},
                                                     {Corner::topLeft, "Top Left"}};
    for (auto [corner, shown] : names) EXPECT_EQ(name(corner), shown);
    EXPECT_EQ(fromRawValue<Corner>("topRight"), Corner::topRight);
    EXPECT_FALSE(fromRawValue<Corner>("TopRight"));

    // Nothing is clamped on reading.
    json::Value v = json::write(FaceCam{.size = 0.9f});
    EXPECT_EQ(json::as<FaceCam>(v).size, 0.9f);
    v.erase("ring");
    EXPECT_THROW((void)json::as<FaceCam>(v), json::DecodeError);
}
