// The finish row's swatch lists: frame colours of the kind (and a current
// one it lacks), the plain swatch of a flat device or a model file, Clay last.
#include <gtest/gtest.h>

#include "NimbaloApp/inspector/scene/DeviceFinish.h"
#include "OstrelKit/media/DeviceRecognition.h"

namespace nimbalo {
namespace {

using ostrel::DeviceColor;
using ostrel::DeviceSize;

std::vector<std::string> names(const std::vector<SwatchItem<DeviceFinish>>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.name);
    return out;
}

TEST(DeviceFinishSwatches, ListsFollowTheDevice) {
    const ostrel::Rgb clay{0.5f, 0.25f, 0.75f};
    struct Case {
        DeviceFinishes::Row row;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{DeviceFinish::frame(DeviceColor::blue), false, true, ostrel::DeviceSizes::colors(DeviceSize::pro), clay},
         {"Silver", "Black", "Glacier", "Burgundy", "Blue", "Clay"}},
        {{DeviceFinish::plain(), false, false, ostrel::DeviceSizes::colors(DeviceSize::pro), clay},
         {"As Modelled", "Clay"}},
        {{DeviceFinish::plain(), true, true, ostrel::DeviceSizes::colors(DeviceSize::pro), clay}, {"Plain", "Clay"}},
        {{DeviceFinish::frame(DeviceColor::silver), false, true, {}, clay}, {"Silver", "Clay"}},
        {{DeviceFinish::clay(), false, true, {}, clay}, {"Clay"}},
        {{DeviceFinish::frame(DeviceColor::cobaltViolet), false, true,
          ostrel::DeviceSizes::colors(DeviceSize::galaxy), clay},
         {"Black", "Cobalt Violet", "Silver Shadow", "White", "Clay"}},
    };
    for (const auto& c : cases) {
        const auto items = DeviceFinishes::swatches(c.row);
        EXPECT_EQ(names(items), c.names);
        // The clay chip always shows the clay colour.
        EXPECT_EQ(items.back().value, DeviceFinish::clay());
        EXPECT_NEAR(items.back().color.blueF(), 0.75, 0.01);
    }
}

TEST(DeviceFinishSwatches, TheCurrentFinishMarksOneSwatchOrNone) {
    const auto items = DeviceFinishes::swatches(
        {DeviceFinish::frame(DeviceColor::blue), false, true, ostrel::DeviceSizes::colors(DeviceSize::pro), {}});
    EXPECT_EQ(markedChoices(valuesOf(items), DeviceFinish::frame(DeviceColor::blue)),
              (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_EQ(markedChoices(valuesOf(items), DeviceFinish::plain()), std::vector<bool>(6, false));
    // Only a frame's colour counts.
    EXPECT_EQ(DeviceFinish::clay(), (DeviceFinish{DeviceFinish::Kind::clay, DeviceColor::black}));
    EXPECT_NE(DeviceFinish::frame(DeviceColor::black), DeviceFinish::frame(DeviceColor::silver));
    EXPECT_NEAR(items[1].color.redF(), 0.16, 0.005);  // Black's chip
}

}  // namespace
}  // namespace nimbalo
