// The device frame picker's rules over a fixed list of devices: the Model
// menu, which colours it offers, and what each choice writes into the style.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/features/BezelPickerRules.h"
#include "NimbaloApp/inspector/features/BezelsChanged.h"

namespace nimbalo {
namespace bezel_picker_rules_test {

using ostrel::DeviceColor;
using ostrel::DeviceSize;
using ostrel::Bezels::Bezel;
using ostrel::Bezels::Category;
using ostrel::Bezels::Device;

Bezel frameOf(const std::string& id, const std::string& device, const std::string& colour, Category category) {
    Bezel b;
    b.id = id;
    b.device = device;
    b.color = colour;
    b.category = category;
    b.width = 1200;
    b.height = 2400;
    b.screen = {100, 100, 1000, 2200};
    return b;
}

std::vector<Device> shelf() {
    return {
        {"iPhone 17 Pro", Category::iPhone,
         {frameOf("frame:iphone-silver", "iPhone 17 Pro", "Silver", Category::iPhone),
          frameOf("frame:iphone-orange", "iPhone 17 Pro", "Orange", Category::iPhone)}},
        {"Galaxy S26 Ultra", Category::android,
         {frameOf("frame:galaxy-violet", "Galaxy S26 Ultra", "Cobalt Violet", Category::android),
          frameOf("frame:galaxy-titan", "Galaxy S26 Ultra", "Titanium Gold", Category::android)}},
        {"Pixel 10 Pro", Category::android, {frameOf("Pixel 10 Pro - Jade", "Pixel 10 Pro", "Jade", Category::android)}},
    };
}

struct Picker {
    test::ModelRig r;
    std::vector<Device> list = shelf();
    BezelPickerRules rules{r.m(), [this] { return list; }};

    Picker() {
        auto s = r.m().style();
        s.flat = true;
        s.deviceSize = DeviceSize::proMax;
        s.deviceColor = DeviceColor::blue;
        r.m().setStyle(s);
    }
    const ostrel::Style& style() { return r.m().style(); }
};

TEST(BezelPicker, TheMenuHeadsEachCategoryThatHasDevicesInCategoryOrder) {
    Picker p;
    const std::vector<BezelMenuEntry> want{
        {"Simple Phone", "", false},        {"iPhone", "", true},
        {"iPhone 17 Pro", "iPhone 17 Pro", false}, {"Android", "", true},
        {"Galaxy S26 Ultra", "Galaxy S26 Ultra", false}, {"Pixel 10 Pro", "Pixel 10 Pro", false},
    };
    EXPECT_EQ(p.rules.modelEntries("Phone"), want);
    EXPECT_EQ(p.rules.modelSelection(), "");
    EXPECT_TRUE(p.rules.colours().empty());
}

TEST(BezelPicker, AnIPhoneFrameLeavesTheDrawnSizeAndColour) {
    Picker p;
    p.rules.chooseModel("iPhone 17 Pro");
    EXPECT_EQ(p.style().deviceModel, "frame:iphone-silver");
    EXPECT_EQ(p.style().deviceSize, DeviceSize::proMax);
    EXPECT_EQ(p.style().deviceColor, DeviceColor::blue);
    EXPECT_EQ(p.rules.modelSelection(), "iPhone 17 Pro");
    EXPECT_EQ(p.rules.colours(), (std::vector<std::string>{"Silver", "Orange"}));
    p.rules.chooseColour("Orange");
    EXPECT_EQ(p.style().deviceModel, "frame:iphone-orange");
    EXPECT_EQ(p.rules.colourSelection(), "Orange");
}

TEST(BezelPicker, AFrameOfADrawnSizeSetsThatSizeAndItsColourOrTheNearestOne) {
    struct Case {
        const char* what;
        std::string device;
        std::optional<std::string> colourFirst;
        std::string model;
        DeviceSize size;
        DeviceColor colour;
    };
    const std::vector<Case> cases{
        {"a matched colour title", "Galaxy S26 Ultra", std::nullopt, "frame:galaxy-violet", DeviceSize::galaxy,
         DeviceColor::cobaltViolet},
        // Blue is not offered on that size: its fitting kin.
        {"an unmatched colour fits", "Galaxy S26 Ultra", "Titanium Gold", "frame:galaxy-titan", DeviceSize::galaxy,
         DeviceColor::cobaltViolet},
        {"a user frame of a drawn device", "Pixel 10 Pro", std::nullopt, "bezel:Pixel 10 Pro - Jade",
         DeviceSize::android, DeviceColor::jade},
    };
    for (const auto& c : cases) {
        Picker p;
        p.rules.chooseModel(c.device);
        if (c.colourFirst) p.rules.chooseColour(*c.colourFirst);
        EXPECT_EQ(p.style().deviceModel, c.model) << c.what;
        EXPECT_EQ(p.style().deviceSize, c.size) << c.what;
        EXPECT_EQ(p.style().deviceColor, c.colour) << c.what;
    }
}

TEST(BezelPicker, TheDrawnEntryOrAVanishedDeviceClearsOnlyTheModel) {
    Picker p;
    p.rules.chooseModel("Galaxy S26 Ultra");
    p.rules.chooseModel("");
    EXPECT_EQ(p.style().deviceModel, "");
    EXPECT_EQ(p.style().deviceSize, DeviceSize::galaxy);
    p.rules.chooseModel("Pixel 10 Pro");
    p.rules.chooseModel("Nokia 3310");
    EXPECT_EQ(p.style().deviceModel, "");
}

TEST(BezelPicker, AllWritesOfOneChoiceAreOneUndoStep) {
    Picker p;
    p.r.settle();
    const auto before = p.r.m().historyPosition();
    p.rules.chooseModel("Galaxy S26 Ultra");
    p.r.settle();
    EXPECT_EQ(p.r.m().historyPosition(), before + 1);
}

TEST(BezelPicker, AReloadReplacesTheListAndLeavesTheStyle) {
    Picker p;
    p.rules.chooseModel("Pixel 10 Pro");
    const auto heard = BezelsChanged::shared().listen([&p] { p.rules.reload(); });
    p.list.pop_back();
    BezelsChanged::shared().post();
    EXPECT_EQ(p.rules.devices().size(), 2U);
    EXPECT_EQ(p.style().deviceModel, "bezel:Pixel 10 Pro - Jade");
    EXPECT_EQ(p.rules.modelSelection(), "");
    EXPECT_STREQ(BezelsChanged::kName, "KestruneBezelsChanged");
}

}  // namespace bezel_picker_rules_test
}  // namespace nimbalo
