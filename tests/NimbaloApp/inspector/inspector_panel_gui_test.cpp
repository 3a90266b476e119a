// The inspector panel as a person meets it: the pages and segments with and
// without a recording, the page that opens afresh for another item and keeps
// its scroll for the same one, the aspect menu, the footer's buttons and
// shortcuts, the looks popover, and the two screenshots.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/inspector/widgets/CanvasPage.h"
#include "NimbaloApp/inspector/widgets/InspectorActions.h"
#include "NimbaloApp/inspector/widgets/InspectorFooter.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorTabBar.h"
#include "NimbaloApp/inspector/widgets/InspectorView.h"
#include "NimbaloApp/inspector/widgets/ItemPage.h"
#include "NimbaloApp/inspector/widgets/LookTile.h"
#include "NimbaloApp/inspector/widgets/LooksPopover.h"
#include "NimbaloApp/inspector/widgets/PagePlaceholder.h"
#include "NimbaloApp/model/KeyMap.h"
#include "support/Shots.h"

// Qt's own way of offering a key to the shortcuts first, as a key from the
// window system would be.
bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                  const QString& text, bool autorep, ushort count);

namespace nimbalo {
namespace {

void pressShortcut(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods) {
    if (qt_sendShortcutOverrideEvent(target, 0, key, mods, {}, false, 1)) return;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
}

using test::ModelRig;

Look panelLook(const std::string& name, ostrel::BackgroundMode mode, ostrel::Rgb a, ostrel::Rgb b, float shadow) {
    Look l;
    l.name = name;
    l.summary = name + " light and background";
    l.background = mode;
    l.colors = {a, b};
    l.adjust = [shadow](ostrel::Style& s) { s.shadowDistance = shadow; };
    return l;
}

// Seven built-in looks, as the scene inspector will bring them.
std::vector<Look> panelSevenLooks() {
    using B = ostrel::BackgroundMode;
    return {
        panelLook("Studio", B::gradient, {0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}, 0.4f),
        panelLook("Daylight", B::solid, {0.95f, 0.95f, 0.97f}, {0.95f, 0.95f, 0.97f}, 0.5f),
        panelLook("Dramatic", B::gradient, {0.1f, 0.1f, 0.12f}, {0.0f, 0.0f, 0.0f}, 0.6f),
        panelLook("Floating", B::gradient, {0.7f, 0.85f, 1.0f}, {0.4f, 0.55f, 0.9f}, 0.7f),
        panelLook("Mirror", B::solid, {0.2f, 0.2f, 0.22f}, {0.2f, 0.2f, 0.22f}, 0.8f),
        panelLook("Mockup", B::solid, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.9f),
        panelLook("Stage", B::gradient, {0.3f, 0.05f, 0.4f}, {0.05f, 0.02f, 0.1f}, 1.0f),
    };
}

QImage panelPicture(QColor top, QColor bottom) {
    QImage image(192, 128, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 128);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    p.fillRect(QRect(76, 24, 40, 80), QColor(20, 20, 24));
    return image;
}

class InspectorPanelGui : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(InspectorPanelGui, WithoutARecordingTheCanvasPageOnEveryTabAndNoFooter) {
    ModelRig r(false);
    InspectorView view(r.f(), nullptr);
    for (InspectorTab tab : {InspectorTab::canvas, InspectorTab::scene, InspectorTab::item, InspectorTab::notes}) {
        r.m().window().setInspectorTab(tab);
        EXPECT_TRUE(dynamic_cast<CanvasPage*>(view.page())) << tabName(tab);
        EXPECT_EQ(view.tabBar()->count(), 2u);
        EXPECT_FALSE(view.footer());
        EXPECT_FALSE(view.composer());
    }
    // The stored item tab stays while the canvas shows.
    r.m().window().setInspectorTab(InspectorTab::item);
    EXPECT_EQ(r.m().window().inspectorTab(), InspectorTab::item);
    EXPECT_TRUE(view.tabBar()->segmentOf(InspectorTab::canvas)->highlighted());
}

TEST_F(InspectorPanelGui, WithARecordingFourSegmentsAndTheVideoItem) {
    ModelRig r;
    InspectorView view(r.f(), nullptr);
    ASSERT_EQ(view.tabBar()->count(), 4u);
    auto* item = view.tabBar()->segmentOf(InspectorTab::item);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->segment().symbol, "film");
    EXPECT_EQ(item->toolTip(), "Video");
    EXPECT_TRUE(view.tabBar()->segmentOf(InspectorTab::canvas)->highlighted());
    EXPECT_TRUE(view.footer());

    // A click writes the tab; the item tab shows the whole recording's video page.
    item->click();
    EXPECT_EQ(r.m().window().inspectorTab(), InspectorTab::item);
    auto* page = dynamic_cast<ItemPage*>(view.page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->choice().inspector, ItemInspector::video);
    EXPECT_FALSE(page->choice().clip);
    EXPECT_TRUE(item->highlighted());

    // While a note is worked on the Notes segment shows the ellipsis.
    view.setWorking(true);
    EXPECT_EQ(view.tabBar()->segmentOf(InspectorTab::notes)->segment().symbol, "ellipsis.bubble");
    view.setWorking(false);
    EXPECT_EQ(view.tabBar()->segmentOf(InspectorTab::notes)->segment().symbol, "text.bubble");

    // The notes tab: the composer takes the footer's place.
    view.tabBar()->segmentOf(InspectorTab::notes)->click();
    EXPECT_FALSE(view.footer());
    EXPECT_TRUE(view.composer());
}

TEST_F(InspectorPanelGui, AnotherItemOpensAtTheTopTheSameItemKeepsItsScroll) {
    ModelRig r;
    ostrel::Title a, b;
    a.text = "A";
    b.text = "B";
    r.m().setTitles({a, b});
    InspectorView view(r.f(), nullptr);
    view.resize(340, 140);
    view.show();
    r.m().select(Selection::title(a.id));
    r.m().window().setInspectorTab(InspectorTab::item);
    EXPECT_EQ(view.state().identity, "title." + a.id.string());
    QApplication::processEvents();
    QScrollBar* bar = view.pageArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    QWidget* page = view.page();

    a.text = "A, edited";
    r.f().inspection.binding(a.id)->set(a);
    EXPECT_EQ(view.page(), page);
    EXPECT_EQ(view.pageArea()->verticalScrollBar()->value(), scrolled);

    r.m().select(Selection::title(b.id));
    QApplication::processEvents();
    EXPECT_NE(view.page(), page);
    EXPECT_EQ(view.pageArea()->verticalScrollBar()->value(), 0);
    auto* itemPage = dynamic_cast<ItemPage*>(view.page());
    ASSERT_TRUE(itemPage);
    EXPECT_EQ(itemPage->choice().inspector, ItemInspector::title);
    EXPECT_EQ(itemPage->choice().id, std::optional<ostrel::Uuid>(b.id));

    // Deleted under the open page: the whole recording's video page.
    r.m().setTitles({a});
    ASSERT_TRUE(r.m().selection());
    itemPage = dynamic_cast<ItemPage*>(view.page());
    ASSERT_TRUE(itemPage);
    EXPECT_EQ(itemPage->choice().inspector, ItemInspector::video);
    EXPECT_FALSE(itemPage->choice().clip);
}

TEST_F(InspectorPanelGui, AspectMenuHasItsDividerAndWritesTheAspect) {
    ModelRig r;
    CanvasPage page(r.f(), nullptr, nullptr);
    QComboBox* menu = page.aspectPicker()->menu();
    ASSERT_EQ(menu->count(), 7);
    EXPECT_EQ(menu->itemText(3), "1:1 Square");
    EXPECT_EQ(menu->itemData(4, Qt::AccessibleDescriptionRole).toString(), "separator");
    EXPECT_EQ(menu->itemText(5), QString::fromUtf8("App Preview 886\u00d71920"));
    EXPECT_EQ(menu->currentText(), "16:9 Landscape");

    menu->activated(5);
    EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::appStore886);
    r.m().setAspect(ostrel::OutputAspect::portrait);
    EXPECT_EQ(menu->currentText(), "9:16 Vertical");
}

TEST_F(InspectorPanelGui, FooterShortcutsMoveOnAndOpenTheLooks) {
    ModelRig r;
    r.f().hover.setBuiltInLooks(panelSevenLooks());
    InspectorView view(r.f(), nullptr);
    view.resize(340, 600);
    view.show();
    QApplication::setActiveWindow(&view);

    ASSERT_TRUE(view.footer());
    EXPECT_TRUE(view.footer()->editButton()->isVisible());
    EXPECT_EQ(view.footer()->editButton()->text(), "Edit Timing && Titles");  // shown as one ampersand
    EXPECT_FALSE(view.footer()->looksButton()->isVisible());
    pressShortcut(&view, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);

    InspectorFooter* footer = view.footer();
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->looksButton()->isVisible());
    EXPECT_EQ(footer->looksButton()->accessibleName(), "Looks");
    EXPECT_FALSE(footer->showLooks());
    pressShortcut(&view, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(footer->showLooks());
    ASSERT_TRUE(footer->popover());
    // Choosing a look keeps the popover open.
    footer->popover()->tile(1)->click();
    EXPECT_TRUE(footer->showLooks());
    EXPECT_TRUE(footer->popover()->tile(1)->selected());
    // The platform's dismissal closes it.
    footer->popover()->hide();
    EXPECT_FALSE(footer->showLooks());
}

TEST_F(InspectorPanelGui, FooterButtonsAreDisabledWithoutARecording) {
    ModelRig r(false);
    InspectorFooter footer(r.f());
    EXPECT_FALSE(footer.editButton()->isEnabled());
    EXPECT_FALSE(footer.editShortcut()->isEnabled());
    r.m().window().setMode(AppMode::edit);
    EXPECT_FALSE(footer.looksButton()->isEnabled());
    EXPECT_FALSE(footer.looksShortcut()->isEnabled());
}

// The footer's keys are the catalogue's rows: their keys and enabled states
// are the rows' and follow the mode without the footer being told.
TEST_F(InspectorPanelGui, TheFootersKeysAreCatalogueRows) {
    ModelRig r;
    InspectorFooter footer(r.f());
    EXPECT_EQ(footer.editShortcut()->command(), CommandId::editTimingAndTitles);
    EXPECT_EQ(footer.looksShortcut()->key(), KeyMap::sequence(Commands::get(CommandId::showLooks).shortcut));
    EXPECT_TRUE(footer.editShortcut()->isEnabled());
    EXPECT_FALSE(footer.looksShortcut()->isEnabled());
    const Command& looks = Commands::get(CommandId::showLooks);
    EXPECT_FALSE(looks.enabled(r.f()));
    Commands::get(CommandId::editTimingAndTitles).run(r.f(), CommandCall{});
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_FALSE(footer.editShortcut()->isEnabled());
    EXPECT_TRUE(footer.looksShortcut()->isEnabled());
    ASSERT_TRUE(looks.enabled(r.f()));
    emit footer.looksShortcut()->activated();
    EXPECT_TRUE(footer.showLooks());
    emit footer.looksShortcut()->activated();
    EXPECT_FALSE(footer.showLooks());
}

// The Looks row is the popover's one way in: run from anywhere, not only the
// footer's key, it opens and closes the footer's popover.
TEST_F(InspectorPanelGui, TheLooksRowOpensTheFootersPopoverWhereverItRuns) {
    ModelRig r;
    r.m().window().setMode(AppMode::edit);
    InspectorFooter footer(r.f());
    const Command& looks = Commands::get(CommandId::showLooks);
    ASSERT_TRUE(looks.enabled(r.f()));
    looks.run(r.f(), CommandCall{});
    EXPECT_TRUE(footer.showLooks());
    EXPECT_TRUE(r.m().window().showLooks());
    looks.run(r.f(), CommandCall{});
    EXPECT_FALSE(footer.showLooks());
    footer.looksButton()->click();
    EXPECT_TRUE(r.m().window().showLooks());
    // Back in the style mode the popover closes, and the window says so.
    r.m().window().setMode(AppMode::style);
    EXPECT_FALSE(footer.showLooks());
    EXPECT_FALSE(r.m().window().showLooks());
}

TEST_F(InspectorPanelGui, LooksPopoverListsBuiltInsThenSavedAndMarksTheCurrentLook) {
    ModelRig r;
    r.f().hover.setBuiltInLooks(panelSevenLooks());
    {
        LooksPopover popover(r.f());
        ASSERT_EQ(popover.count(), 7u);
        // Rows of three, three and one.
        int row, column, rs, cs;
        popover.grid()->getItemPosition(popover.grid()->indexOf(popover.tile(6)), &row, &column, &rs, &cs);
        EXPECT_EQ(row, 2);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(popover.grid()->rowCount(), 3);
        EXPECT_EQ(popover.tile(0)->toolTip(), "Studio light and background");
        EXPECT_EQ(popover.tile(0)->accessibleName(), "Studio look");
    }

    Look saved = panelLook("Studio", ostrel::BackgroundMode::solid, {0.5f, 0.2f, 0.2f}, {0.5f, 0.2f, 0.2f}, 0.2f);
    saved.summary = "Your look";
    saved.userID = ostrel::Uuid::random();
    r.f().inspection.savedLooks = [saved] { return std::vector<Look>{saved}; };
    LooksPopover popover(r.f());
    ASSERT_EQ(popover.count(), 8u);
    EXPECT_EQ(popover.tile(7)->toolTip(), "Your look");
    EXPECT_EQ(LooksPopover::key(popover.tile(7)->look()), saved.userID->string());
    EXPECT_EQ(LooksPopover::key(popover.tile(0)->look()), "Studio");

    for (size_t i = 0; i < popover.count(); ++i) EXPECT_FALSE(popover.tile(i)->selected()) << i;
    popover.tile(3)->click();
    for (size_t i = 0; i < popover.count(); ++i) EXPECT_EQ(popover.tile(i)->selected(), i == 3) << i;
    // A change from elsewhere moves the mark.
    r.f().inspection.apply(saved);
    EXPECT_FALSE(popover.tile(3)->selected());
    EXPECT_TRUE(popover.tile(7)->selected());
}

TEST_F(InspectorPanelGui, LooksPopoverAsksForPicturesOnlyWhenThereAreNone) {
    ModelRig r;
    r.f().hover.setBuiltInLooks(panelSevenLooks());
    const size_t before = r.clock.pending();
    {
        LooksPopover popover(r.f());
        popover.show();
        EXPECT_EQ(r.clock.pending(), before + 1);
        EXPECT_FALSE(popover.tile(0)->hasImage());
    }
    r.clock.advance(0.01);
    Pictures::ImagesByName images;
    images["Studio"] = panelPicture(Qt::blue, Qt::darkBlue);
    r.f().pictures.setLookImages(images);
    const size_t now = r.clock.pending();
    LooksPopover again(r.f());
    again.show();
    EXPECT_EQ(r.clock.pending(), now);
    EXPECT_TRUE(again.tile(0)->hasImage());
    EXPECT_FALSE(again.tile(1)->hasImage());
}

TEST_F(InspectorPanelGui, ActionRowKeepsItsInsets) {
    InspectorActions actions;
    int left, top, right, bottom;
    actions.row()->getContentsMargins(&left, &top, &right, &bottom);
    EXPECT_EQ(QRect(left, top, right, bottom), QRect(14, 6, 14, 12));
    EXPECT_EQ(actions.row()->spacing(), 8);
}

TEST_F(InspectorPanelGui, Screenshots) {
    ModelRig r;
    r.f().hover.setBuiltInLooks(panelSevenLooks());
    r.m().window().setMode(AppMode::edit);
    InspectorView view(r.f(), nullptr);
    view.resize(340, 800);
    view.show();
    QApplication::processEvents();
    ASSERT_FALSE(saveShot(view, "inspector-panel.png").empty());
    EXPECT_EQ(view.tabBar()->count(), 4u);
    EXPECT_TRUE(view.tabBar()->segmentOf(InspectorTab::canvas)->highlighted());
    auto* canvas = dynamic_cast<CanvasPage*>(view.page());
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->aspectPicker()->menu()->currentText(), "16:9 Landscape");
    ASSERT_TRUE(view.footer());
    EXPECT_TRUE(view.footer()->looksButton()->isVisible());

    const QColor tops[] = {QColor(92, 107, 250), QColor(242, 242, 247), QColor(26, 26, 30), QColor(178, 217, 255),
                           QColor(51, 51, 56), QColor(255, 255, 255), QColor(77, 13, 102)};
    Pictures::ImagesByName images;
    const auto looks = panelSevenLooks();
    for (size_t i = 0; i < looks.size(); ++i) images[looks[i].name] = panelPicture(tops[i], tops[i].darker(220));
    Look saved = panelLook("My Look", ostrel::BackgroundMode::solid, {0.9f, 0.5f, 0.3f}, {0.9f, 0.5f, 0.3f}, 0.3f);
    saved.summary = "Your look";
    saved.userID = ostrel::Uuid::random();
    r.f().inspection.savedLooks = [saved] { return std::vector<Look>{saved}; };
    // A saved look is pictured under its id, as the window's pictures render it.
    images[saved.userID->string()] = panelPicture(QColor(230, 128, 77), QColor(230, 128, 77).darker(220));
    r.f().pictures.setLookImages(images);
    r.f().inspection.apply(looks[3]);
    LooksPopover popover(r.f());
    popover.adjustSize();
    ASSERT_FALSE(saveShot(popover, "inspector-looks.png").empty());
    EXPECT_EQ(popover.width(), 340);
    EXPECT_TRUE(popover.tile(3)->selected());
}

}  // namespace
}  // namespace nimbalo
