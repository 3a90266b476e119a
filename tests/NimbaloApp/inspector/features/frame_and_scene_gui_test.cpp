// The device frame picker and the rendered-scene section as widgets: the
// Model menu's headings, the Colour row only for a many-coloured frame, the
// scene tiles and the rows a scene in use brings.
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>

#include "../../WidgetApp.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/features/BezelPicker.h"
#include "NimbaloApp/inspector/widgets/features/RenderedSceneSection.h"
#include "support/Shots.h"

namespace nimbalo::frame_and_scene_gui_test {

using ostrel::Bezels::Bezel;
using ostrel::Bezels::Category;
using ostrel::Bezels::Device;
using ostrel::SceneLibrary::Shot;

Bezel frameOf(const std::string& id, const std::string& device, const std::string& colour) {
    Bezel b;
    b.id = id;
    b.device = device;
    b.color = colour;
    b.category = Category::iPhone;
    b.screen = {0, 0, 100, 200};
    return b;
}

TEST(BezelPickerView, HeadingsCannotBePickedAndColoursShowForAManyColouredFrame) {
    ensureWidgetApplication();
    test::ModelRig r;
    std::vector<Device> devices{{"iPhone 17 Pro",
                                 Category::iPhone,
                                 {frameOf("frame:a", "iPhone 17 Pro", "Silver"), frameOf("frame:b", "iPhone 17 Pro", "Orange")}}};
    BezelPicker picker(r.m(), "Phone", [&] { return devices; });
    picker.show();
    QComboBox* menu = picker.modelMenu();
    ASSERT_EQ(menu->count(), 3);
    EXPECT_EQ(menu->itemText(0), "Simple Phone");
    EXPECT_EQ(menu->itemText(1), "iPhone");
    auto* items = qobject_cast<QStandardItemModel*>(menu->model());
    ASSERT_TRUE(items);
    EXPECT_FALSE(items->item(1)->isEnabled());
    EXPECT_FALSE(picker.colourRow()->isVisibleTo(&picker));
    menu->activated(2);
    EXPECT_EQ(r.m().style().deviceModel, "frame:a");
    EXPECT_EQ(menu->currentIndex(), 2);
    EXPECT_TRUE(picker.colourRow()->isVisibleTo(&picker));
    EXPECT_EQ(picker.colourMenu()->currentText(), "Silver");
    picker.colourMenu()->activated(1);
    EXPECT_EQ(r.m().style().deviceModel, "frame:b");
}

TEST(RenderedSceneView, TilesThenTheBrightnessAndScreenRowsOfTheSceneInUse) {
    ensureWidgetApplication();
    test::ModelRig r;
    Shot shot;
    shot.id = "home_kitchen";
    shot.title = "Kitchen";
    shot.sceneTitle = "Home";
    shot.installed = true;
    shot.portrait = true;
    shot.seconds = 8;
    shot.screens = {"phone", "left monitor"};
    renderedscene::Library library;
    library.installed = [] { return std::vector<Shot>{}; };
    std::vector<Shot> listed;
    library.all = [&] { return listed; };
    // The shot's poster, as the library reads it from the installed pack.
    library.poster = [](const Shot&) {
        QImage poster(90, 160, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&poster);
        QLinearGradient light(0, 0, 0, 160);
        light.setColorAt(0, QColor(236, 214, 178));
        light.setColorAt(1, QColor(120, 86, 60));
        p.fillRect(poster.rect(), light);
        p.fillRect(QRect(30, 60, 30, 56), QColor(24, 24, 28));  // the phone on the counter
        return poster;
    };
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* section = new RenderedSceneSection(r.m(), library, nullptr, &host);
    column->addWidget(section);
    column->addStretch(1);
    host.show();
    EXPECT_FALSE(section->section()->isVisibleTo(&host));  // nothing listed, no scene set

    listed = {shot};
    section->state().load();
    ASSERT_TRUE(section->section()->isVisibleTo(&host));
    ASSERT_TRUE(section->tiles());
    ASSERT_EQ(section->tiles()->count(), 2U);
    EXPECT_EQ(section->tiles()->tile(0)->face().title, "None");
    EXPECT_EQ(section->tiles()->tile(1)->face().title, "Kitchen 9:16");
    EXPECT_FALSE(section->brightness());
    section->tiles()->tile(1)->click();
    ASSERT_TRUE(r.m().scene());
    EXPECT_TRUE(section->tiles()->tile(1)->selected());
    EXPECT_TRUE(section->brightness());
    ASSERT_TRUE(section->screenPicker());
    auto* screens = section->screenPicker()->findChild<QComboBox*>();
    ASSERT_TRUE(screens);
    EXPECT_EQ(screens->itemText(2), "Left Monitor");
    host.resize(300, 320);
    EXPECT_FALSE(saveShot(host, "rendered-scene.png").empty());
}

}  // namespace nimbalo::frame_and_scene_gui_test
