// The preset tray's widgets: the cards each tab lists, selection, keyboard
// browsing, the save card, and a picture of the looks.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include "../WidgetApp.h"
#include "../editing/EditingRig.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/styles/widgets/PresetCards.h"
#include "NimbaloApp/styles/widgets/PresetTray.h"
#include "support/Shots.h"

namespace nimbalo {
namespace preset_tray_gui_test {

// A picture standing in for a rendered look: a gradient of two colours.
QImage swatch(int seed) {
    QImage image(352, 198, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 352, 198);
    g.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 140, 230));
    g.setColorAt(1, QColor::fromHsv((seed * 47 + 60) % 360, 200, 120));
    p.fillRect(image.rect(), g);
    p.fillRect(QRect(150, 40, 52, 118), QColor(20, 20, 24));
    return image;
}

struct TrayWidgetRig {
    QTemporaryDir folder;
    Defaults defaults{(folder.path() + "/Trevanta.json").toStdString()};
    AppWide app{defaults, PresetLibrary{}};
    test::EditingRig window;
    std::unique_ptr<PresetTray> tray;

    TrayWidgetRig() {
        ensureWidgetApplication();
        tray = std::make_unique<PresetTray>(window.f(), &defaults, &app);
    }
    void settleCards() { QCoreApplication::processEvents(); }
    const PresetCardWidget* card(size_t i) { return dynamic_cast<const PresetCardWidget*>(tray->cards()[i]); }
};

TEST(PresetTrayWidget, TemplatesFirstThenMotionWithTheStillOneFirst) {
    TrayWidgetRig rig;
    EXPECT_EQ(rig.tray->cards().size(), Template::all().size());
    // Only the motion tab has the search field.
    EXPECT_FALSE(rig.tray->searchField()->isVisibleTo(rig.tray.get()));
    rig.tray->tabButton(1)->click();
    rig.settleCards();
    EXPECT_TRUE(rig.tray->searchField()->isVisibleTo(rig.tray.get()));
    EXPECT_EQ(rig.defaults.object("presetTrayTab")->toString(), "Motion");
    ASSERT_NE(rig.card(0), nullptr);
    EXPECT_EQ(rig.card(0)->face().title, ostrel::motionPresetInfo(ostrel::MotionPreset::static_).title);
    EXPECT_TRUE(rig.card(0)->face().menu.empty());
    EXPECT_FALSE(rig.card(1)->face().menu.empty());
    rig.tray->searchField()->setText("xyz");
    rig.settleCards();
    const auto cards = rig.tray->cards();
    ASSERT_EQ(cards.size(), 2u);  // the no-match text, then the save card
    EXPECT_EQ(static_cast<QLabel*>(cards[0])->text(), "No motion is called \u201Cxyz\u201D");
    EXPECT_EQ(dynamic_cast<SaveCardWidget*>(cards[1])->title(), "Save Motion\u2026");
}

TEST(PresetTrayWidget, LooksWithSavedOnesAndKeyboardBrowsing) {
    TrayWidgetRig rig;
    const auto& looks = Look::all();
    Pictures::ImagesByName images;
    for (size_t i = 0; i < looks.size(); ++i) images[looks[i].id()] = swatch(int(i));
    SavedLook mine;
    mine.name = "Night Desk";
    mine.style = rig.window.m().style();
    images[mine.id.string()] = swatch(11);
    rig.window.f().pictures.setLookImages(images);
    rig.app.setPresets(PresetLibrary{{mine}, {}, std::nullopt});
    const auto studio = std::find_if(looks.begin(), looks.end(), [](const Look& l) { return l.name == "Studio"; });
    ASSERT_NE(studio, looks.end());
    rig.window.f().inspection.apply(*studio);
    rig.tray->session().setTab("Looks");
    rig.settleCards();

    const auto cards = rig.tray->cards();
    ASSERT_EQ(cards.size(), looks.size() + 3);  // the looks, "Yours", the saved look, "Save Look…"
    for (size_t i = 0; i < looks.size(); ++i) EXPECT_EQ(rig.card(i)->face().selected, looks[i].name == "Studio");
    EXPECT_NE(dynamic_cast<YoursDivider*>(cards[looks.size()]), nullptr);
    EXPECT_EQ(rig.card(looks.size() + 1)->face().title, "Night Desk");
    EXPECT_EQ(rig.card(looks.size() + 1)->face().menu.size(), 0u);  // no prompter: nothing to rename with

    rig.tray->resize(2040, PresetTray::kHeight);
    rig.tray->show();
    EXPECT_FALSE(saveShot(*rig.tray, "preset-tray.png").empty());

    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, {});
    QApplication::sendEvent(rig.tray.get(), &right);
    const int next = int(studio - looks.begin() + 1) % int(looks.size());
    EXPECT_EQ(rig.tray->session().browsing(), next);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
    QApplication::sendEvent(rig.tray.get(), &enter);
    rig.settleCards();
    EXPECT_TRUE(rig.card(size_t(next))->face().selected);
}

TEST(PresetTrayWidget, ClickingACardAppliesItAndRingsIt) {
    TrayWidgetRig rig;
    rig.tray->session().setTab("Motion");
    rig.settleCards();
    const auto presets = rig.tray->session().presets();
    const size_t pick = presets[1].preset == rig.window.m().motion() ? 2 : 1;
    ASSERT_FALSE(rig.card(pick)->face().selected);
    auto* card = const_cast<PresetCardWidget*>(rig.card(pick));
    const QPointF at(40, 40);
    QMouseEvent press(QEvent::MouseButtonPress, at, card->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, card->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(card, &press);
    EXPECT_TRUE(press.isAccepted());
    QApplication::sendEvent(card, &release);
    EXPECT_EQ(rig.window.m().motion(), presets[pick].preset);
    rig.settleCards();
    EXPECT_TRUE(rig.card(pick)->face().selected);
}

TEST(PresetTrayWidget, HoverOnACardPreviewsAfterTheDelay) {
    TrayWidgetRig rig;
    rig.tray->session().setTab("Looks");
    rig.settleCards();
    auto* card = const_cast<PresetCardWidget*>(rig.card(1));
    card->preview().hovered(true);
    rig.window.clock.advance(0.05);
    EXPECT_FALSE(rig.window.f().hover.livePreviewName());
    rig.window.clock.advance(0.1);
    EXPECT_EQ(rig.window.f().hover.livePreviewName(), Look::all()[1].name);
    card->preview().hovered(false);
    EXPECT_FALSE(rig.window.f().hover.livePreviewName());
}

}  // namespace preset_tray_gui_test
}  // namespace nimbalo
