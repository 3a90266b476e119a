// The brand kit section as a person meets it: the empty kit with Apply off,
// typing and picking colours (an unchanged pick writes nothing, the accent
// row stores its own accent), the logo row and the corner switch, two
// windows sharing one kit, and the section's screenshot.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <fstream>

#include "../../model/ModelTestKit.h"
#include "../BlocksRig.h"
#include "NimbaloApp/inspector/widgets/ColorWell.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/features/BrandKitSection.h"
#include "NimbaloApp/model/AppWide.h"
#include "support/Shots.h"

namespace nimbalo::brand_kit_gui_test {

namespace fs = std::filesystem;

// One application-wide kit, saved into a list, and a window's section over it.
struct BrandRig {
    QTemporaryDir dir;
    blocks::SettingsFile settings{"brand-kit"};
    AppWide app{*settings.get(), PresetLibrary{}};
    std::vector<PresetLibrary> saved;
    blocks::PanelRig panel;
    blocks::SetReduceMotion still{true};

    BrandRig() { ensureWidgetApplication(); }

    // A window whose brand kit is the application's one above.
    void wire(test::ModelRig& window) {
        auto& ports = window.f().brand.ports;
        ports.app = &app;
        ports.presetsFile = [this] { return fs::path(dir.path().toStdString()) / "Presets.json"; };
        ports.save = [this](const PresetLibrary& library) {
            saved.push_back(library);
            return std::optional<std::string>();
        };
    }
    std::unique_ptr<BrandKitSection> section(test::ModelRig& window) {
        wire(window);
        auto made = std::make_unique<BrandKitSection>(window.f(), &still, nullptr, &panel.link);
        if (!made->section()->isOpen()) made->section()->toggleOpen();
        made->resize(340, 520);
        made->show();
        return made;
    }
    fs::path logo() {
        const fs::path file = fs::path(dir.path().toStdString()) / "Acme icon.png";
        std::ofstream(file) << "png";
        return file;
    }
};

// Keys pressed in the field, one character each.
void typeInto(QLineEdit* field, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

QColor shownIn(InspectorColorRow* row) { return row->well()->shownColor(); }

TEST(BrandKitSectionGui, TheEmptyKitShowsItsDefaultsWithApplyOff) {
    BrandRig rig;
    test::ModelRig window;
    rig.wire(window);
    BrandKitSection collapsed(window.f(), &rig.still, nullptr, &rig.panel.link);
    EXPECT_FALSE(collapsed.section()->isOpen());  // it starts collapsed

    const auto s = rig.section(window);
    EXPECT_EQ(shownIn(s->primary()), QColor::fromRgbF(0.36f, 0.42f, 0.98f));
    EXPECT_EQ(shownIn(s->accent()), shownIn(s->primary()));  // no accent: the primary
    EXPECT_EQ(s->name()->placeholderText(), "Your app");
    EXPECT_FALSE(s->apply()->isEnabled());
    EXPECT_TRUE(s->chooseLogo()->isVisibleTo(s.get()));
    EXPECT_FALSE(s->removeLogo()->isVisibleTo(s.get()));
    EXPECT_FALSE(s->corner()->isEnabled());
    EXPECT_TRUE(rig.saved.empty());
}

TEST(BrandKitSectionGui, EachEditSavesOnceAndAnUnchangedPickNothing) {
    BrandRig rig;
    test::ModelRig window;
    const auto s = rig.section(window);

    typeInto(s->name(), "A");
    ASSERT_EQ(rig.saved.size(), 1U);
    EXPECT_EQ(rig.saved.back().brand->name, "A");
    EXPECT_TRUE(s->apply()->isEnabled());

    // The panel handed the colour it was opened with writes nothing.
    s->primary()->well()->click();
    rig.panel.userPicks(shownIn(s->primary()));
    EXPECT_EQ(rig.saved.size(), 1U);
    EXPECT_EQ(window.f().brand.kit().primary, ostrel::BrandKit().primary);

    // The accent row picked at the primary's colour still stores an accent.
    s->accent()->well()->click();
    rig.panel.userPicks(shownIn(s->primary()));
    ASSERT_EQ(rig.saved.size(), 2U);
    ASSERT_TRUE(window.f().brand.kit().accent);
    EXPECT_EQ(*window.f().brand.kit().accent, ostrel::BrandKit().primary);

    s->primary()->well()->click();
    rig.panel.userPicks(QColor(200, 40, 20));
    EXPECT_EQ(rig.saved.size(), 3U);
    EXPECT_EQ(shownIn(s->primary()), QColor(200, 40, 20));
    EXPECT_EQ(*window.f().brand.kit().accent, ostrel::BrandKit().primary);  // the accent stays its own
}

TEST(BrandKitSectionGui, TheLogoRowAndTheCornerSwitchFollowTheLogo) {
    BrandRig rig;
    test::ModelRig window;
    const auto s = rig.section(window);
    ostrel::BrandKit kit;
    kit.logo = rig.logo();
    kit.logoInCorner = true;
    window.f().brand.setKit(kit);
    EXPECT_FALSE(s->chooseLogo()->isVisibleTo(s.get()));
    EXPECT_TRUE(s->removeLogo()->isVisibleTo(s.get()));
    EXPECT_EQ(s->removeLogo()->accessibleName(), "Remove brand logo");
    EXPECT_EQ(s->logoName()->toolTip(), "Acme icon.png");
    EXPECT_TRUE(s->corner()->isEnabled());
    QApplication::processEvents();
    EXPECT_GE(s->logoName()->width(), s->logoName()->sizeHint().width());  // the name is not cut

    s->removeLogo()->click();
    EXPECT_FALSE(window.f().brand.kit().logo);
    EXPECT_TRUE(window.f().brand.kit().logoInCorner);  // kept, only not switchable
    EXPECT_FALSE(s->corner()->isEnabled());
    EXPECT_TRUE(s->chooseLogo()->isVisibleTo(s.get()));
    EXPECT_TRUE(fs::exists(rig.logo()));
}

TEST(BrandKitSectionGui, TwoWindowsShowTheSameKit) {
    BrandRig rig;
    test::ModelRig first, second;
    const auto a = rig.section(first);
    const auto b = rig.section(second);
    typeInto(a->name(), "Acme");
    EXPECT_EQ(b->name()->text(), "Acme");
    EXPECT_TRUE(b->apply()->isEnabled());
    EXPECT_EQ(rig.saved.size(), 4U);  // one save per character

    // Applying brands only the window it was asked in.
    b->apply()->click();
    second.settle();
    EXPECT_EQ(second.m().cards().name, "Acme");
    EXPECT_NE(first.m().cards().name, "Acme");
    ASSERT_FALSE(second.m().autoSteps().empty());
    EXPECT_EQ(second.m().autoSteps().back().name, "Apply Brand Kit");
}

TEST(BrandKitSectionGui, Screenshot) {
    BrandRig rig;
    test::ModelRig window;
    const auto s = rig.section(window);
    ostrel::BrandKit kit;
    kit.name = "Acme";
    kit.logo = rig.logo();
    kit.primary = {0.85f, 0.25f, 0.2f};
    kit.accent = ostrel::Rgb{0.2f, 0.6f, 0.95f};
    kit.font = "Inter";
    kit.logoInCorner = true;
    window.f().brand.setKit(kit);
    QApplication::processEvents();
    s->resize(340, s->sizeHint().height());
    QApplication::processEvents();
    EXPECT_FALSE(saveShot(*s, "brand-kit.png").empty());
}

}  // namespace nimbalo::brand_kit_gui_test
