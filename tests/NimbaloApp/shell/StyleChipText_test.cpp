// What the style chip says: the motion's title and the look the project
// shows (else "Custom look"), or the photographic scene.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/shell/StyleChipText.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {
namespace {

using test::ModelRig;

Look solidLook(const std::string& name, ostrel::Rgb colour) {
    Look l;
    l.name = name;
    l.background = ostrel::BackgroundMode::solid;
    l.colors = {colour, colour};
    l.adjust = [](ostrel::Style& s) { s.shadowOpacity = 0.4f; };
    return l;
}

TEST(StyleChipText, MotionTitleThenCustomLookWhileNoBuiltInLookMatches) {
    ModelRig r;
    r.m().setMotion(ostrel::MotionPreset::float_);
    r.m().updateStyle([](ostrel::Style& s) { s.cornerRadius = 0.1f; });  // every look resets the corners
    const ChipText chip = styleChipText(r.f());
    EXPECT_EQ(chip.text, ostrel::motionPresetInfo(ostrel::MotionPreset::float_).title + " \u00b7 Custom look");
    EXPECT_EQ(chip.symbol, "paintpalette");
    EXPECT_EQ(r.f().hover.builtInLooks().size(), 7u);  // the built-in looks
}

TEST(StyleChipText, TheFirstMatchingLookNamesTheLook) {
    ModelRig r;
    r.f().hover.setBuiltInLooks({solidLook("Mockup", {1, 1, 1}), solidLook("Daylight", {0.95f, 0.95f, 0.97f}),
                                 solidLook("Paper", {0.95f, 0.95f, 0.97f})});
    r.m().setBackgroundMode(ostrel::BackgroundMode::solid);
    r.m().setColor1({0.95, 0.95, 0.97, 1});
    ostrel::Style s = r.m().style();
    s.shadowOpacity = 0.4f;
    r.m().setStyle(s);
    const std::string motion = ostrel::motionPresetInfo(r.m().motion()).title;
    EXPECT_EQ(styleChipText(r.f()).text, motion + " \u00b7 Daylight");
    r.m().setColor1({0.5, 0.95, 0.97, 1});
    EXPECT_EQ(styleChipText(r.f()).text, motion + " \u00b7 Custom look");
}

TEST(StyleChipText, AScenesTitleWithThePhotoSymbol) {
    ModelRig r;
    ostrel::SceneChoice scene;
    scene.id = "loft/v_top_view";
    r.m().setScene(scene);
    const ChipText chip = styleChipText(r.f());
    EXPECT_EQ(chip.text, "Loft \u00b7 Top View");
    EXPECT_EQ(chip.symbol, "photo");
}

}  // namespace
}  // namespace nimbalo
