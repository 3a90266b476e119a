// Rotation and fold markers: what the engine receives, their labels, and the
// catalogue of the foldable's poses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OstrelKit/timeline/DeviceMarkers.h"

using namespace ostrel;

TEST(DeviceMarkers, EngineMarkersMoveToTheTrimmedClockAndLastAtLeastAFewHundredths) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [duration, engine] : {std::pair{0.0, 0.05}, {0.02, 0.05}, {1.0, 1.0}, {nan, 0.05}, {-3.0, 0.05}}) {
        const DeviceRotation r{.at = 3.0, .angleDeg = -90, .duration = duration, .rotateContent = true};
        EXPECT_EQ(r.marker(1.25), (RotationMarker{1.75, -90, engine, true})) << duration;
        const DeviceFold f{.at = 3.0, .ruvi = Foldcast::book, .foldDeg = 132, .duration = duration, .turned = true};
        EXPECT_EQ(f.marker(1.25), (FoldMarker{1.75, Foldcast::book, 132, engine, true})) << duration;
    }
    // Markers before the trim start are handed over as they are.
    EXPECT_EQ(DeviceRotation{.at = 1}.marker(4).at, -3);
    EXPECT_FALSE(DeviceFold{.turned = std::nullopt}.marker(0).turned);
    EXPECT_FALSE(DeviceFold{.turned = false}.marker(0).turned);
}

TEST(DeviceMarkers, RotationLabels) {
    struct Case {
        float angle;
        const char* label;
    };
    const Case cases[] = {
        {0, "Portrait (0°)"},
        {-0.4f, "Portrait (0°)"},
        {90, "Landscape Right (90°)"},
        {89.6f, "Landscape Right (90°)"},
        {-90, "Landscape Left (\u221290°)"},  // a true minus sign
        {270, "Landscape Left (\u221290°)"},
        {269.5f, "Landscape Left (\u221290°)"},
        {180, "Upside Down (180°)"},
        {-180, "Upside Down (180°)"},
        {-179.5f, "Upside Down (180°)"},  // halves away from zero
        {45, "Rotate 45°"},
        {-30, "Rotate -30°"},  // an ASCII hyphen
        {360, "Rotate 360°"},
        {2.5f, "Rotate 3°"},
        {-2.5f, "Rotate -3°"},
        {1e30f, "Rotate 1000000015047466219876688855040°"},  // beyond any 64-bit integer, still exact
        {std::numeric_limits<float>::quiet_NaN(), "Rotate"},
        {std::numeric_limits<float>::infinity(), "Rotate"},
        {-std::numeric_limits<float>::infinity(), "Rotate"},
    };
    for (const Case& c : cases) EXPECT_EQ((DeviceRotation{.angleDeg = c.angle}.label()), c.label) << c.angle;
}

TEST(DeviceMarkers, FoldLabelsAndDefaultHingeAngles) {
    EXPECT_EQ(DeviceFold::make(0, Foldcast::book).label(), "Book (132°)");
    EXPECT_EQ(DeviceFold::make(0, Foldcast::openPortrait, 99.5f).label(), "Open Portrait (100°)");
    EXPECT_EQ(DeviceFold::make(0, Foldcast::tent, std::numeric_limits<float>::quiet_NaN()).label(), "Tent");

    EXPECT_EQ(DeviceFold::make(1, Foldcast::tent).foldDeg, 68);
    EXPECT_EQ(DeviceFold::make(1, Foldcast::closed).foldDeg, 0);
    EXPECT_EQ(DeviceFold::make(1, Foldcast::closed, 45.0f).foldDeg, 45);
    const Uuid id = Uuid::random();
    EXPECT_EQ(DeviceFold::make(2, Foldcast::handheld, std::nullopt, 0.3, true, id),
              (DeviceFold{id, 2, Foldcast::handheld, 120, 0.3, true}));
}

TEST(DeviceMarkers, PoseCatalogue) {
    struct Row {
        Foldcast pose;
        const char* title;
        const char* symbol;
        bool turned;
        float hinge;
    };
    const Row rows[] = {
        {Foldcast::open, "Open", "ipad.landscape", false, 180},
        {Foldcast::book, "Book", "book.pages", false, 132},
        {Foldcast::closed, "Closed", "iphone.gen3", false, 0},
        {Foldcast::tabletop, "Tabletop", "laptopcomputer", true, 108},
        {Foldcast::tent, "Tent", "triangle", false, 68},
        {Foldcast::openPortrait, "Open Portrait", "ipad", true, 180},
        {Foldcast::handheld, "Handheld", "hand.raised", true, 120},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FoldcastInfo::title(r.pose), r.title);
        EXPECT_EQ(FoldcastInfo::id(r.pose), r.title);
        EXPECT_EQ(FoldcastInfo::symbol(r.pose), r.symbol);
        EXPECT_EQ(FoldcastInfo::isTurned(r.pose), r.turned) << r.title;
        EXPECT_EQ(FoldcastInfo::defaultFoldDeg(r.pose), r.hinge) << r.title;
    }
    EXPECT_EQ(FoldcastInfo::allCases(),
              (std::vector{Foldcast::closed, Foldcast::book, Foldcast::open, Foldcast::openPortrait,
                           Foldcast::handheld, Foldcast::tabletop, Foldcast::tent}));
}

TEST(DeviceMarkers, AFoldReadWithoutTurnedWritesBackWithoutIt) {
    json::Value v = json::write(DeviceFold::make(2, Foldcast::tabletop, std::nullopt, 0.5, true));
    v.erase("turned");
    const DeviceFold f = json::as<DeviceFold>(v);
    EXPECT_FALSE(f.turned);
    EXPECT_EQ(json::write(f), v);
    EXPECT_FALSE(f.marker(0).turned);

    v["ruvi"] = "Open";  // stored names are the kebab-case ones
    EXPECT_THROW((void)json::as<DeviceFold>(v), json::DecodeError);
    v["ruvi"] = "open-portrait";
    EXPECT_EQ(json::as<DeviceFold>(v).ruvi, Foldcast::openPortrait);
}
