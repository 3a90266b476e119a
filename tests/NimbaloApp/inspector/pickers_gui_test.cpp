// The pickers other pages place: a found-places row and its remove button,
// the device model picker over given model files, and the text animation
// menu with its group titles.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include "../model/ModelTestKit.h"
#include "NimbaloApp/inspector/widgets/DeviceModelPicker.h"
#include "NimbaloApp/inspector/widgets/FoundRow.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/TextAnimPicker.h"
#include "OstrelKit/media/DeviceRecognition.h"

namespace nimbalo::pickers_gui_test {

using test::ModelRig;

class PickersGui : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

ostrel::Censor found(const std::string& label) {
    ostrel::Censor c;
    c.end = 1;
    c.label = label;
    return c;
}

TEST_F(PickersGui, AFoundRowNamesItsKindAndStopsBlurringItInOneStep) {
    ModelRig r;
    r.m().setCensors({found("Card"), found("Email"), found("Card")});
    r.settle();
    FoundRow row(r.f(), "Card", 2);
    EXPECT_EQ(row.icon()->symbol(), "creditcard");
    EXPECT_EQ(row.name()->text(), "Card Numbers");
    EXPECT_EQ(row.count()->text(), "2 places");
    EXPECT_EQ(row.removeButton()->accessibleName(), "Stop blurring Card");
    EXPECT_EQ(row.removeButton()->toolTip(), "Stop blurring these");
    row.removeButton()->click();
    ASSERT_EQ(r.m().censors().size(), 1u);
    EXPECT_EQ(r.m().censors()[0].label, "Email");
    r.m().undo();
    EXPECT_EQ(r.m().censors().size(), 3u);

    FoundRow one(r.f(), "Email", 1);
    EXPECT_EQ(one.name()->text(), "Emails");
    EXPECT_EQ(one.count()->text(), "1 place");
}

DeviceModelChoice::Families slate() { return {{"slate", "Slate", {{"black", "Black"}, {"white", "White"}}}}; }

TEST_F(PickersGui, APhoneLookAtMonitorSizeShowsTheMonitor) {
    ModelRig r;
    ostrel::Style s = r.m().style();
    s.deviceSize = ostrel::DeviceSize::monitor;
    r.m().setStyle(s);
    DeviceModelPicker picker(r.f(), std::nullopt, DeviceModelChoice::Families{});
    EXPECT_EQ(picker.shownTag(), "monitor");
    EXPECT_EQ(picker.modelMenu()->currentText(), "Studio Display");
    EXPECT_TRUE(picker.colourRow()->isHidden());
}

TEST_F(PickersGui, StudioDisplayFitsTheColour) {
    ModelRig r;
    ostrel::Style s = r.m().style();
    s.deviceColor = ostrel::DeviceColor::jade;
    r.m().setStyle(s);
    DeviceModelPicker picker(r.f(), std::string("Computer"), DeviceModelChoice::Families{});
    EXPECT_EQ(picker.modelMenu()->count(), 3);
    const int i = picker.modelMenu()->findData(QString("monitor"));
    ASSERT_GE(i, 0);
    picker.modelMenu()->activated(i);
    EXPECT_EQ(r.m().style().deviceSize, ostrel::DeviceSize::monitor);
    EXPECT_EQ(r.m().style().deviceColor,
              ostrel::DeviceSizes::fitting(ostrel::DeviceSize::monitor, ostrel::DeviceColor::jade));
    EXPECT_EQ(picker.shownTag(), "monitor");
    r.settle();
    EXPECT_TRUE(r.m().canUndo());
}

TEST_F(PickersGui, AModelFileOfSeveralColoursGetsAColourRow) {
    ModelRig r;
    DeviceModelPicker picker(r.f(), std::nullopt, slate());
    EXPECT_EQ(picker.modelMenu()->count(), 8 + 2);  // a divider, then the file
    picker.modelMenu()->activated(picker.modelMenu()->findData(QString("file:slate")));
    EXPECT_EQ(r.m().style().deviceModel, "slate-black");
    ASSERT_FALSE(picker.colourRow()->isHidden());
    EXPECT_EQ(picker.colourMenu()->currentText(), "Black");
    picker.colourMenu()->activated(1);
    EXPECT_EQ(r.m().style().deviceModel, "slate-white");

    // The family's file was removed: the built-in rules, no colour row.
    DeviceModelPicker without(r.f(), std::nullopt, DeviceModelChoice::Families{});
    EXPECT_EQ(without.shownTag(), "pro");
    EXPECT_TRUE(without.colourRow()->isHidden());
}

TEST_F(PickersGui, TextAnimationsUnderTheirGroups) {
    ostrel::TextAnim anim = ostrel::TextAnim::none;
    TextAnimPicker picker("Text arrives", Binding<ostrel::TextAnim>::variable(anim));
    EXPECT_EQ(picker.label()->text(), "Text arrives");
    EXPECT_EQ(picker.entryCount(), 41);
    EXPECT_EQ(picker.sectionTitles(), (QStringList{"Whole Text", "Emphasis", "Letters", "Words", "Lines"}));
    EXPECT_EQ(picker.menu()->currentText(), "None");
    const int swoop = 1 + 1 + 18 - 1;
    picker.menu()->activated(swoop);
    EXPECT_EQ(anim, ostrel::TextAnim::swoop);
    EXPECT_EQ(picker.menu()->currentIndex(), swoop);
    // A group's title cannot be chosen.
    picker.menu()->activated(1);
    EXPECT_EQ(anim, ostrel::TextAnim::swoop);
}

}  // namespace nimbalo::pickers_gui_test
