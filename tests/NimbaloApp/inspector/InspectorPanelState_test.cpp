// The panel's derived state: page and footer without and with a recording,
// the segments, the shown tab that falls back to the canvas while the item
// tab has nothing, page identities, the item page's choice of inspector,
// the aspect menu and the newest note's signature.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/inspector/InspectorPanelState.h"

namespace nimbalo {
namespace {

using test::ModelRig;

TEST(InspectorPanelState, WithoutARecordingEveryTabShowsTheCanvasAndNoFooter) {
    ModelRig r(false);
    for (InspectorTab tab : {InspectorTab::canvas, InspectorTab::scene, InspectorTab::item, InspectorTab::notes}) {
        r.m().window().setInspectorTab(tab);
        const auto s = InspectorPanelState::of(r.f());
        EXPECT_FALSE(s.recording);
        EXPECT_EQ(s.page, PanelPage::canvas) << tabName(tab);
        EXPECT_EQ(s.footer, PanelFooter::none) << tabName(tab);
        EXPECT_EQ(s.segments.size(), 2u);
        EXPECT_EQ(s.stored, tab);
    }
}

TEST(InspectorPanelState, WithARecordingTheVideoIsTheItemAndFourSegmentsShow) {
    ModelRig r;
    const auto s = InspectorPanelState::of(r.f());
    ASSERT_EQ(s.segments.size(), 4u);
    EXPECT_EQ(s.segments[0], (TabSegment{InspectorTab::canvas, "square.on.square", "Canvas"}));
    EXPECT_EQ(s.segments[1], (TabSegment{InspectorTab::scene, "globe", "Scene & Lighting"}));
    EXPECT_EQ(s.segments[2], (TabSegment{InspectorTab::item, "film", "Video"}));
    EXPECT_EQ(s.segments[3], (TabSegment{InspectorTab::notes, "text.bubble", "Notes"}));
    EXPECT_EQ(InspectorPanelState::of(r.f(), true).segments[3].symbol, "ellipsis.bubble");
    EXPECT_EQ(s.footer, PanelFooter::editTiming);
    EXPECT_EQ(s.identity, "canvas");

    r.m().window().setInspectorTab(InspectorTab::item);
    const auto item = InspectorPanelState::of(r.f());
    EXPECT_EQ(item.page, PanelPage::item);
    EXPECT_EQ(item.identity, "video");

    r.m().window().setMode(AppMode::edit);
    EXPECT_EQ(InspectorPanelState::of(r.f()).footer, PanelFooter::looks);
    r.m().window().setInspectorTab(InspectorTab::notes);
    EXPECT_EQ(InspectorPanelState::of(r.f()).footer, PanelFooter::composer);
}

TEST(InspectorPanelState, TheItemTabWithoutAnItemShowsTheCanvasAndKeepsTheStoredTab) {
    EXPECT_EQ(InspectorPanel::shownTab(InspectorTab::item, std::nullopt), InspectorTab::canvas);
    EXPECT_EQ(InspectorPanel::shownTab(InspectorTab::scene, std::nullopt), InspectorTab::scene);
    const InspectedItem title{"title.X", "textformat", "Title"};
    EXPECT_EQ(InspectorPanel::shownTab(InspectorTab::item, title), InspectorTab::item);
    EXPECT_EQ(InspectorPanel::pageIdentity(InspectorTab::item, title), "title.X");
    EXPECT_EQ(InspectorPanel::pageIdentity(InspectorTab::item, std::nullopt), "item");
    EXPECT_EQ(InspectorPanel::pageIdentity(InspectorTab::notes, title), "notes");

    // No recording: no video item, so a stored item tab shows the canvas.
    ModelRig r(false);
    r.m().window().setInspectorTab(InspectorTab::item);
    const auto s = InspectorPanelState::of(r.f());
    EXPECT_EQ(s.shown, InspectorTab::canvas);
    EXPECT_EQ(s.stored, InspectorTab::item);
    EXPECT_EQ(r.m().window().inspectorTab(), InspectorTab::item);
}

TEST(ItemPages, ChooseTheSelectedThingsInspectorOrTheVideoPage) {
    ModelRig r;
    ostrel::Title title;
    r.m().setTitles({title});

    auto c = ItemPages::choose(r.f());
    EXPECT_EQ(c.inspector, ItemInspector::video);
    EXPECT_FALSE(c.clip);

    r.m().setSelectedClip(1);
    c = ItemPages::choose(r.f());
    EXPECT_EQ(c.inspector, ItemInspector::video);
    EXPECT_EQ(c.clip, std::optional<int64_t>(1));

    r.m().select(Selection::title(title.id));
    c = ItemPages::choose(r.f());
    EXPECT_EQ(c.inspector, ItemInspector::title);
    EXPECT_EQ(c.id, std::optional<ostrel::Uuid>(title.id));

    auto picture = title;
    picture.image = "/pictures/logo.png";
    r.m().setTitles({picture});
    EXPECT_EQ(ItemPages::choose(r.f()).inspector, ItemInspector::picture);

    // Deleted under the selection: the whole recording's video page.
    r.m().setTitles({});
    ASSERT_TRUE(r.m().selection());
    c = ItemPages::choose(r.f());
    EXPECT_EQ(c.inspector, ItemInspector::video);
    EXPECT_FALSE(c.clip);

    // The intro card while it is off, then on.
    r.m().select(Selection::cardOf(ostrel::CardKind::intro));
    ASSERT_TRUE(r.m().selection());
    EXPECT_EQ(ItemPages::choose(r.f()).inspector, ItemInspector::video);
    r.m().updateCards([](ostrel::CardSettings& cards) { cards.intro = true; });
    EXPECT_EQ(ItemPages::choose(r.f()).inspector, ItemInspector::card);

    // A tap with no touch near it.
    r.m().select(Selection::tap(2.0));
    EXPECT_EQ(ItemPages::choose(r.f()).inspector, ItemInspector::video);
}

TEST(ItemPages, VideoLengthIsTheTrimmedRangeButAtLeastHalfASecond) {
    EXPECT_DOUBLE_EQ(ItemPages::videoLength(3.0, 3.2), 0.5);
    EXPECT_DOUBLE_EQ(ItemPages::videoLength(1.0, 9.0), 8.0);
    ModelRig r;
    r.preview->trimStartValue = 4.0;
    r.preview->trimEndValue = 4.2;
    EXPECT_DOUBLE_EQ(ItemPages::choose(r.f()).videoLength, 0.5);
}

TEST(InspectorPanel, AspectMenuHasTheDividerBetweenTheTwoGroups) {
    const auto& menu = InspectorPanel::aspectMenu();
    ASSERT_EQ(menu.size(), 7u);
    EXPECT_EQ(menu[3].label, "1:1 Square");
    EXPECT_FALSE(menu[4].aspect);
    EXPECT_EQ(menu[5].label, "App Preview 886\u00d71920");
    EXPECT_EQ(menu[6].label, "App Preview 1080\u00d71920");
    EXPECT_EQ(InspectorPanel::aspectLabel(ostrel::OutputAspect::landscape), "16:9 Landscape");
    EXPECT_EQ(InspectorPanel::aspectLabel(ostrel::OutputAspect::portrait), "9:16 Vertical");
    EXPECT_EQ(InspectorPanel::aspectLabel(ostrel::OutputAspect::social), "4:5 Feed");
}

TEST(InspectorPanel, NewestNoteSignature) {
    EXPECT_EQ(InspectorPanel::noteSignature(std::nullopt), "");
    EXPECT_EQ(InspectorPanel::noteSignature(InspectorPanel::NewestNote{"working", 2, true, false}),
              "working 2 true false");
    // Without a take there is no newest picture.
    EXPECT_EQ(InspectorPanel::noteSignature(InspectorPanel::NewestNote{"open", 0, true, true}), "open 0 false true");
}

}  // namespace
}  // namespace nimbalo
