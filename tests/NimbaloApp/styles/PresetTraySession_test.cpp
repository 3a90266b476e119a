// The preset tray without its widgets: the shared tab, the motion search and
// its order, keyboard browsing of looks, and the template that asks for a name.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../editing/EditingRig.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/styles/PresetTraySession.h"
#include "support/FakePrompter.h"

namespace nimbalo {
namespace preset_tray_test {

using Tab = PresetTrayRules::TrayTab;

struct TrayRig {
    QTemporaryDir folder;
    Defaults defaults{(folder.path() + "/Trevanta.json").toStdString()};
    AppWide app{defaults, PresetLibrary{}};
    test::EditingRig window;
    PresetTraySession tray{window.f(), &defaults, &app};

    const std::vector<Look>& looks() { return Look::all(); }
    std::optional<std::string> previewing() { return window.f().hover.livePreviewName(); }
};

TEST(PresetTray, TabIsOneSettingForEveryWindow) {
    TrayRig rig;
    EXPECT_EQ(rig.tray.tabName(), "Templates");
    test::ModelRig other;
    PresetTraySession otherTray(other.f(), &rig.defaults, &rig.app);
    int heard = 0;
    otherTray.onTabChanged([&] { ++heard; });
    rig.tray.setTab("Motion");
    EXPECT_EQ(otherTray.tab(), Tab::motion);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(PresetTrayRules::tabNamed("Anything"), Tab::looks);
}

TEST(PresetTray, MotionSearch) {
    TrayRig rig;
    EXPECT_EQ(PresetTrayRules::presets("").front().preset, ostrel::MotionPreset::static_);
    EXPECT_EQ(PresetTrayRules::presets("").size(), ostrel::motionPresets().size());

    rig.tray.setQuery(" float ");
    EXPECT_EQ(rig.tray.search(), "");  // not on the Motion tab
    rig.tray.setTab("Motion");
    EXPECT_EQ(rig.tray.search(), "float");
    const auto found = rig.tray.presets();
    ASSERT_FALSE(found.empty());
    EXPECT_LT(found.size(), ostrel::motionPresets().size());
    EXPECT_EQ(found, PresetTrayRules::presets("FLOAT"));

    SavedMotion saved;
    saved.name = "Floaty intro";
    rig.app.setPresets(PresetLibrary{{}, {saved}, std::nullopt});
    EXPECT_EQ(rig.tray.savedMotions().size(), 1u);

    rig.tray.setQuery("xyz");
    EXPECT_TRUE(rig.tray.presets().empty());
    EXPECT_TRUE(rig.tray.savedMotions().empty());
    EXPECT_EQ(PresetTrayRules::noMatch(rig.tray.search()), "No motion is called \u201Cxyz\u201D");
}

TEST(PresetTray, HintFollowsRecordingAndTab) {
    EXPECT_EQ(PresetTrayRules::hint(false, Tab::templates), "Choose how it looks now: your recording opens with it");
    EXPECT_EQ(PresetTrayRules::hint(true, Tab::looks), "Rest the pointer on a card to preview it on your recording");
}

TEST(PresetTray, BrowsingLooksWrapsAndReturnApplies) {
    TrayRig rig;
    rig.tray.setTab("Looks");
    rig.window.f().inspection.apply(rig.looks()[2]);
    ASSERT_TRUE(rig.window.f().modes.isCurrent(rig.looks()[2]));
    rig.tray.browse(+1);
    EXPECT_EQ(rig.tray.browsing(), 3);
    EXPECT_EQ(rig.previewing(), rig.looks()[3].name);
    EXPECT_FALSE(rig.tray.commitBrowse());
    EXPECT_FALSE(rig.tray.browsing());
    EXPECT_TRUE(rig.window.f().modes.isCurrent(rig.looks()[3]));
    EXPECT_FALSE(rig.previewing());

    const int last = static_cast<int>(rig.looks().size()) - 1;
    rig.window.f().inspection.apply(rig.looks()[static_cast<size_t>(last)]);
    rig.tray.browse(+1);
    EXPECT_EQ(rig.tray.browsing(), 0);
    rig.tray.browse(-1);
    EXPECT_EQ(rig.tray.browsing(), last);
}

TEST(PresetTray, ArrowsDoNothingOnTemplates) {
    TrayRig rig;
    rig.tray.browse(+1);
    EXPECT_FALSE(rig.tray.browsing());
    EXPECT_FALSE(rig.previewing());
    EXPECT_FALSE(rig.tray.commitBrowse());
}

TEST(PresetTray, LeavingTheTabOrFocusEndsAKeyboardPreview) {
    TrayRig rig;
    rig.tray.setTab("Looks");
    rig.tray.browse(+1);
    ASSERT_TRUE(rig.previewing());
    const auto styleBefore = rig.window.m().style();
    rig.tray.setTab("Motion");
    EXPECT_FALSE(rig.tray.browsing());
    EXPECT_FALSE(rig.previewing());
    EXPECT_EQ(rig.window.preview->style, styleBefore);

    rig.tray.setFocused(true);
    EXPECT_TRUE(rig.window.m().window().trayHasFocus());
    rig.tray.browse(-1);
    ASSERT_TRUE(rig.tray.browsing());
    rig.tray.setFocused(false);
    EXPECT_FALSE(rig.tray.browsing());
    EXPECT_FALSE(rig.window.m().window().trayHasFocus());
}

TEST(PresetTray, CardedTemplateAsksForTheAppName) {
    TrayRig rig;
    const auto launch = Template::named("Launch");
    ASSERT_TRUE(launch && launch->cards);
    test::FakePrompter prompter;
    const size_t entries = rig.window.m().history().size();
    PresetTrayRules::clickTemplate(rig.window.f(), &prompter, *launch);  // Cancel
    ASSERT_EQ(prompter.nameQuestions.size(), 1u);
    EXPECT_EQ(prompter.nameQuestions[0].title, "What's your app called?");
    rig.window.settle();
    EXPECT_EQ(rig.window.m().history().size(), entries);

    prompter.names.push_back(NameAnswer{true, "Orbit", false});
    PresetTrayRules::clickTemplate(rig.window.f(), &prompter, *launch);
    EXPECT_EQ(rig.window.m().cards().name, "Orbit");
    PresetTrayRules::clickTemplate(rig.window.f(), &prompter, *launch);
    EXPECT_EQ(prompter.nameQuestions.size(), 2u);  // named now: applied at once
}

}  // namespace preset_tray_test
}  // namespace nimbalo
