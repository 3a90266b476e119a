// The Settings page: the first-pass toggle and its effect on the next
// recording, the Option-key choice, and its width with wrapped text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/Modifiers.h"
#include "NimbaloApp/shell/widgets/SettingsPage.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

struct SettingsRig {
    QTemporaryDir folder;
    Defaults defaults{std::filesystem::path(folder.path().toStdString()) / "settings.json"};
    SettingsRig() { ensureWidgetApplication(); }
};

TEST(SettingsPage, FirstPassIsOnAtFirstAndOffMeansTheNextRecordingGetsNone) {
    SettingsRig rig;
    SettingsPage page(rig.defaults);
    EXPECT_TRUE(page.firstPass()->isChecked());
    test::ModelRig before(true, &rig.defaults);
    before.f().scans.resetForMedia();
    EXPECT_TRUE(before.f().scans.directsAfterScan());

    page.firstPass()->setChecked(false);
    EXPECT_EQ(rig.defaults.object("firstPassOnOpen"), QVariant(false));
    test::ModelRig after(true, &rig.defaults);
    after.f().scans.resetForMedia();  // a recording opens
    EXPECT_FALSE(after.f().scans.directsAfterScan());

    SettingsPage again(rig.defaults);  // a fresh page shows what is stored
    EXPECT_FALSE(again.firstPass()->isChecked());
}

TEST(SettingsPage, OptionKeyChoiceIsStored) {
    SettingsRig rig;
    SettingsPage page(rig.defaults);
    EXPECT_EQ(page.optionKey()->currentIndex(), 0);
    page.optionKey()->setCurrentIndex(2);
    EXPECT_EQ(optionKeySetting(&rig.defaults), OptionKey::ctrlAlt);
    SettingsPage again(rig.defaults);
    EXPECT_EQ(again.optionKey()->currentIndex(), 2);
}

TEST(SettingsShots, Settings) {
    SettingsRig rig;
    SettingsPage page(rig.defaults);
    page.adjustSize();
    EXPECT_EQ(page.width(), 460);
    // The explanation wraps over several lines and is never cut.
    QLabel* text = page.explanation();
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_GT(text->height(), 2 * text->fontMetrics().lineSpacing());
    EXPECT_FALSE(saveShot(page, "settings.png").empty());
}

}  // namespace
}  // namespace nimbalo
