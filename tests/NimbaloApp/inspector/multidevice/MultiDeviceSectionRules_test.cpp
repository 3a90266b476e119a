// The multi-device section's count, pills and layout choice over a model.
#include <gtest/gtest.h>

#include "../../model/MultiDeviceRig.h"
#include "NimbaloApp/inspector/multidevice/MultiDeviceSectionRules.h"

namespace nimbalo {
namespace multidevice_section_rules_test {

namespace SectionR = MultiDeviceSectionRules;
using test::MultiDeviceRig;

std::vector<std::string> names(const std::vector<DevicePill>& pills) {
    std::vector<std::string> out;
    for (const auto& p : pills) out.push_back(p.name);
    return out;
}

TEST(MultiDeviceSectionRules, CountsRowsButNumbersPillsByPlace) {
    const auto a = MultiDeviceRig::clip("a", 0, 4);
    const auto b = MultiDeviceRig::clip("b", 0, 4);
    const auto a2 = MultiDeviceRig::clip("a2", 4, 2, a.id);
    EXPECT_EQ(SectionR::countText({a}), "2 devices in scene");
    EXPECT_EQ(names(SectionR::pills({a}, std::nullopt)), (std::vector<std::string>{"Device 1", "Device 2"}));
    EXPECT_EQ(SectionR::countText({a, b, a2}), "3 devices in scene");
    EXPECT_EQ(names(SectionR::pills({a, b, a2}, std::nullopt)),
              (std::vector<std::string>{"Device 1", "Device 2", "Device 3", "Device 4"}));
}

TEST(MultiDeviceSectionRules, PillsShowSelectionLinkAndHiding) {
    auto a = MultiDeviceRig::clip("a", 0, 4);
    auto b = MultiDeviceRig::clip("b", 0, 4);
    a.linked = false;
    b.linked = true;
    b.hidden = true;
    const ostrel::Uuid other = ostrel::Uuid::random();
    // Any selection that is not a device track lights the main device.
    for (const std::optional<Selection> s : {std::optional<Selection>(), std::optional(Selection::title(other)),
                                             std::optional(Selection::shot(other))}) {
        const auto p = SectionR::pills({a, b}, s);
        EXPECT_TRUE(p[0].selected);
        EXPECT_FALSE(p[1].selected || p[2].selected);
    }
    const auto p = SectionR::pills({a, b}, Selection::deviceTrack(b.id));
    EXPECT_FALSE(p[0].selected);
    EXPECT_TRUE(p[2].selected);
    EXPECT_EQ(p[1].symbol, "iphone.gen3");
    EXPECT_EQ(p[2].symbol, "link");
    EXPECT_DOUBLE_EQ(p[1].opacity, 1);
    EXPECT_DOUBLE_EQ(p[2].opacity, 0.45);
    EXPECT_EQ(p[2].track, b.id);
}

TEST(MultiDeviceSectionRules, PillsSelectTheirTrackAndDeviceOneClears) {
    MultiDeviceRig r;
    auto b = MultiDeviceRig::clip("b", 0, 4);
    b.hidden = true;
    r.lay({b});
    const auto p = SectionR::pills(SectionR::devices(r.m()), r.m().selection());
    SectionR::selectPill(r.m(), p[1]);  // hidden, still selecting
    EXPECT_EQ(SectionR::selectedDeviceTrack(r.m().selection()), b.id);
    SectionR::selectPill(r.m(), p[0]);
    EXPECT_FALSE(r.m().selection().has_value());
}

TEST(MultiDeviceSectionRules, ChoosingALayoutIsOneStepEachTimeAndNothingWithoutDevices) {
    MultiDeviceRig r;
    const auto lit = [&] {
        std::vector<std::string> out;
        for (const auto& l : SectionR::layouts(r.m().activeLayout()))
            if (l.active) out.push_back(l.title);
        return out;
    };
    SectionR::chooseLayout(r.m(), ostrel::MultiDeviceLayout::sequence);
    r.settle();
    EXPECT_EQ(r.m().history().size(), 1u);
    EXPECT_TRUE(lit().empty());

    r.lay({MultiDeviceRig::clip("a", 0, 4), MultiDeviceRig::clip("b", 0, 4)});
    ASSERT_EQ(SectionR::layouts(std::nullopt).size(), 6u);
    EXPECT_TRUE(lit().empty());
    SectionR::chooseLayout(r.m(), ostrel::MultiDeviceLayout::sequence);
    r.settle();
    EXPECT_EQ(lit(), std::vector<std::string>{"Sequence"});
    // Moved by hand, then the same layout again puts it back as a step of its own.
    auto t = r.m().extraTracks();
    t[0].posX = 1.2f;
    r.m().setExtraTracks(t);
    SectionR::chooseLayout(r.m(), ostrel::MultiDeviceLayout::sequence);
    r.settle();
    EXPECT_NE(r.m().extraTracks()[0].posX, 1.2f);
    EXPECT_EQ(r.m().history().size(), 4u);  // start, sequence, the hand move, sequence again
    r.m().undo();
    EXPECT_FLOAT_EQ(r.m().extraTracks()[0].posX, 1.2f);
    EXPECT_EQ(SectionR::layouts(std::nullopt)[4].help,
              "Sequence: Play each device one after another in the centre with smooth transitions");
}

}  // namespace multidevice_section_rules_test
}  // namespace nimbalo
