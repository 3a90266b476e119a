// The context menu of an event bar: its entries by kind and selection, and
// what the entries of its own (styles, angles, poses, removals) change.
#include <gtest/gtest.h>

#include "EventRig.h"
#include "NimbaloApp/timeline/EventMenu.h"

namespace nimbalo {
namespace event_menu_test {

using ostrel::Uuid;
using test::EventRig;

// Titles one per line, "--" for a divider, "!" before a delete.
std::string dump(const std::vector<MenuSpec>& items) {
    std::string out;
    for (const auto& i : items) {
        if (i.isSeparator())
            out += "--\n";
        else
            out += (i.id.rfind("event.delete", 0) == 0 ? "!" : "") + i.title + "\n";
    }
    return out;
}

const MenuSpec& named(const std::vector<MenuSpec>& items, const std::string& title) {
    for (const auto& i : items)
        if (i.title == title) return i;
    static const MenuSpec none;
    ADD_FAILURE() << "no entry " << title;
    return none;
}

struct MenuRig : EventRig {
    std::vector<MenuSpec> menu(const Uuid& id) { return EventMenu::menu(f(), bar(id)); }
};

TEST(EventMenu, LoneBarsOfEachKind) {
    MenuRig rig;
    const auto callout = rig.callout(0, 1);
    const auto rotation = rig.rotation(1);
    const auto fold = rig.fold(2);
    const auto caption = rig.caption(3, 4);
    const auto preset = rig.shot(1, 2);
    const auto zoom = rig.shot(4, 2, ostrel::CameraMoveKind::zoomToArea);
    const auto custom = rig.keyMove(7, 2, {0, 1});
    const auto device = rig.keyMove(1, 2, {0, 1}, true);
    const auto blur = rig.censor(1, 2);
    EXPECT_EQ(dump(rig.menu(callout)), "--\nLabel\nOutline\nSpotlight\n--\n!Delete Callout\n");
    EXPECT_EQ(dump(rig.menu(rotation)),
              "--\nPortrait (0°)\nLandscape Right (90°)\nLandscape Left (\u221290°)\nUpside Down (180°)\n--\n"
              "!Delete Rotation\n");
    EXPECT_EQ(dump(rig.menu(fold)),
              "--\nClosed (0°)\nBook (132°)\nOpen (180°)\nOpen Portrait (180°)\nHandheld (120°)\nTabletop (108°)\n"
              "Tent (68°)\n--\n!Delete Fold Keyframe\n");
    EXPECT_EQ(dump(rig.menu(caption)), "Copy\nDuplicate\n--\n!Delete Caption\n");
    EXPECT_EQ(dump(rig.menu(preset)), "Copy\nDuplicate\n--\nEdit as Keyframes\n!Delete Camera Move\n");
    EXPECT_EQ(dump(rig.menu(zoom)), "Copy\nDuplicate\n--\n!Delete Camera Move\n");
    EXPECT_EQ(dump(rig.menu(custom)), "Copy\nDuplicate\n--\n!Delete Camera Move\n");
    EXPECT_EQ(dump(rig.menu(device)), "Copy\nDuplicate\n--\n!Delete Device Move\n");
    EXPECT_EQ(dump(rig.menu(blur)), "Copy\nDuplicate\n--\n!Delete Blur\n");
}

TEST(EventMenu, ASelectedBarSpeaksForTheWholeSelection) {
    MenuRig rig;
    const auto t = rig.title(0, 1);
    const auto c = rig.censor(3, 4);
    const auto clip = rig.audioClip(2);
    rig.m().setSelection({Selection::title(t), Selection::censor(c), Selection::audio(clip)});
    const auto items = rig.menu(t);
    EXPECT_EQ(dump(items),
              "Copy 3 Items\nDuplicate 3 Items\n!Delete 3 Items\n--\nCopy Style\nPaste Style\n"
              "Paste Style to All Titles\n--\n!Delete Title\n");
    rig.settle();
    named(items, "Delete 3 Items").trigger();
    EXPECT_TRUE(rig.m().titles().empty());
    EXPECT_TRUE(rig.m().censors().empty());
    EXPECT_TRUE(rig.m().audio().clips.empty());
}

TEST(EventMenu, AnUnselectedBarActsAlone) {
    MenuRig rig;
    const auto t = rig.title(0, 1);
    const auto cue = rig.caption(2, 3);
    rig.m().setSelection({Selection::title(t), Selection::caption(Uuid::random())});
    const auto items = rig.menu(cue);
    EXPECT_EQ(dump(items), "Copy\nDuplicate\n--\n!Delete Caption\n");
    named(items, "Copy").trigger();
    EXPECT_EQ(rig.m().allSelected(), std::vector<Selection>{Selection::caption(cue)});
    ASSERT_EQ(ItemEdits::timelineClipboard().size(), 1u);
}

TEST(EventMenu, AGroupedBlurBarOffersOnlyTheGroupDelete) {
    MenuRig rig;
    const auto a = rig.censor(1, 4);
    const auto b = rig.censor(4.1, 6);
    const auto items = rig.menu(a);
    EXPECT_EQ(dump(items), "Copy 2 Items\nDuplicate 2 Items\n!Delete 2 Items\n--\n");
    named(items, "Delete 2 Items").trigger();
    EXPECT_TRUE(rig.m().censors().empty());
    (void)b;
}

TEST(EventMenu, StylesAnglesAndPosesChangeTheirItemAsOneStep) {
    MenuRig rig;
    const auto callout = rig.callout(0, 1, "Tap", ostrel::CalloutStyle::outline);
    const auto rotation = rig.rotation(1);
    const auto fold = rig.fold(2, 0.75, ostrel::Foldcast::closed);
    rig.m().select(Selection::rotation(rotation));
    rig.settle();
    auto steps = rig.steps();
    named(rig.menu(callout), "Outline").trigger();
    rig.settle();
    EXPECT_EQ(rig.steps(), steps);
    named(rig.menu(callout), "Spotlight").trigger();
    rig.settle();
    EXPECT_EQ(rig.m().callouts()[0].style, ostrel::CalloutStyle::spotlight);
    EXPECT_EQ(rig.steps(), ++steps);

    named(rig.menu(rotation), "Landscape Left (\u221290°)").trigger();
    rig.settle();
    EXPECT_EQ(rig.m().rotationMarkers()[0].angleDeg, -90);
    EXPECT_EQ(rig.steps(), ++steps);

    rig.menu(fold)[4].trigger();  // the fourth pose after the divider
    rig.settle();
    EXPECT_EQ(rig.m().foldMarkers()[0].ruvi, ostrel::Foldcast::openPortrait);
    EXPECT_EQ(rig.m().foldMarkers()[0].foldDeg, 180);
    EXPECT_EQ(rig.steps(), ++steps);
    EXPECT_EQ(rig.m().selection(), Selection::rotation(rotation));
}

TEST(EventMenu, RemovalsClearTheirSelectionButACalloutsDoesNot) {
    MenuRig rig;
    const auto rotation = rig.rotation(1);
    const auto callout = rig.callout(0, 1);
    const auto device = rig.keyMove(1, 2, {0, 1}, true);
    rig.m().select(Selection::rotation(rotation));
    named(rig.menu(rotation), "Delete Rotation").trigger();
    EXPECT_TRUE(rig.m().rotationMarkers().empty());
    EXPECT_FALSE(rig.m().selection());

    rig.m().select(Selection::callout(callout));
    named(rig.menu(callout), "Delete Callout").trigger();
    EXPECT_TRUE(rig.m().callouts().empty());
    EXPECT_EQ(rig.m().selection(), Selection::callout(callout));

    named(rig.menu(device), "Delete Device Move").trigger();
    EXPECT_TRUE(rig.m().shots().empty());
}

TEST(EventMenu, EditAsKeyframesTurnsAPresetIntoKeys) {
    MenuRig rig;
    const auto s = rig.shot(1, 2);
    named(rig.menu(s), "Edit as Keyframes").trigger();
    EXPECT_EQ(rig.m().shots()[0].kind, ostrel::CameraMoveKind::keyframes);
    EXPECT_FALSE(rig.bar(s).marks.empty());
    EXPECT_EQ(rig.m().selection(), Selection::shot(s));
}

}  // namespace event_menu_test
}  // namespace nimbalo
