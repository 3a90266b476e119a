// The video row's context menus: what a clip's menu holds for its place in
// the cut, and that its entries act on that clip.
#include <gtest/gtest.h>

#include "NimbaloApp/editing/EditRefusal.h"
#include "../editing/EditingRig.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/timeline/ClipMenus.h"

namespace nimbalo {
namespace clip_menus_test {

using ostrel::TransitionKind;

struct MenuRig : test::EditingRig {
    MenuRig() { installCut({{0, 10}, {10, 20}, {20, 30}}); }
    std::vector<MenuSpec> menu(int index) {
        const auto segs = f().clips.clipSegments();
        return clipmenus::clipMenu(f(), index, segs[size_t(index)].label);
    }
};

const MenuSpec* findIn(const std::vector<MenuSpec>& items, const std::string& id) {
    for (const auto& item : items)
        if (const auto* found = item.find(id)) return found;
    return nullptr;
}

TEST(ClipMenus, TheFirstClipHasNoTransitionIn) {
    MenuRig rig;
    EXPECT_FALSE(findIn(rig.menu(0), "transition"));
    const auto second = rig.menu(1);
    ASSERT_TRUE(findIn(second, "transition"));
    EXPECT_EQ(findIn(second, "transition")->title, "Transition In");
    EXPECT_TRUE(findIn(second, "transition.cut")->checked);
}

TEST(ClipMenus, ThePickerMarksTheTransitionAndEveryCutCopiesThisOne) {
    MenuRig rig;
    refused(rig.m(), rig.f().clips.setTransition(TransitionKind::flip, 2));
    const auto third = rig.menu(2);
    EXPECT_TRUE(findIn(third, "transition.flip")->checked);
    EXPECT_FALSE(findIn(third, "transition.cut")->checked);
    EXPECT_TRUE(findIn(third, "transition.every")->trigger());
    EXPECT_EQ(rig.cut().segments[1].transition, TransitionKind::flip);
    // From a plain cut, every cut is cleared.
    refused(rig.m(), rig.f().clips.setTransition(std::nullopt, 1));
    EXPECT_TRUE(findIn(rig.menu(1), "transition.every")->trigger());
    EXPECT_EQ(rig.cut().segments[2].transition, std::nullopt);
    findIn(rig.menu(1), "transition.slide")->trigger();
    EXPECT_EQ(rig.cut().segments[1].transition, TransitionKind::slide);
}

TEST(ClipMenus, SpeedAndDeleteActOnTheMenusClip) {
    MenuRig rig;
    rig.preview->timeValue = 1;  // the playhead in clip 0
    EXPECT_TRUE(findIn(rig.menu(2), "speed.2")->trigger());
    EXPECT_EQ(rig.cut().segments[2].speed, 2);
    EXPECT_EQ(rig.cut().segments[0].speed, 1);
    EXPECT_EQ(findIn(rig.menu(2), "speed.0.25")->title, "0.25\u00d7");
    const auto id = rig.cut().segments[1].id;
    EXPECT_TRUE(findIn(rig.menu(1), "delete")->trigger());
    ASSERT_EQ(rig.cut().segments.size(), 2u);
    EXPECT_NE(rig.cut().segments[0].id, id);
    EXPECT_NE(rig.cut().segments[1].id, id);
}

// Each clip's speed, slip and delete are the catalogue's commands, called on
// the clicked clip whichever clip holds the playhead.
TEST(ClipMenus, EachClipsRowsAreCommandsOnThatClip) {
    for (int clicked : {0, 1, 2}) {
        SCOPED_TRACE(clicked);
        MenuRig rig;
        rig.installCut({{0, 5}, {10, 15}, {20, 25}});
        rig.preview->timeValue = 6;  // the playhead in clip 1
        const auto items = rig.menu(clicked);
        for (const std::string id : {"speed.0.5", "speed.4"})
            EXPECT_EQ(findIn(items, id)->command, CommandId::setClipSpeed);
        for (const std::string id : {"slip.-1", "slip.1"}) {
            const auto* slip = findIn(items, id);
            EXPECT_EQ(slip->command, CommandId::slipClip);
            const double step = id == "slip.1" ? 1.0 : -1.0;
            EXPECT_EQ(slip->enabled, rig.f().clips.slipPreview(clicked, step).has_value());
        }
        EXPECT_EQ(findIn(items, "delete")->command, CommandId::deleteClipAtPlayhead);
        EXPECT_TRUE(findIn(items, "delete")->shortcut.empty());

        EXPECT_TRUE(findIn(items, "speed.0.5")->trigger());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.cut().segments[size_t(i)].speed, i == clicked ? 0.5 : 1.0) << i;
        const auto gone = rig.cut().segments[size_t(clicked)].id;
        const double start = rig.cut().segments[size_t(clicked)].sourceStart;
        ASSERT_TRUE(findIn(rig.menu(clicked), "slip.1")->trigger());
        EXPECT_DOUBLE_EQ(rig.cut().segments[size_t(clicked)].sourceStart, start + 1);
        ASSERT_TRUE(findIn(rig.menu(clicked), "delete")->trigger());
        ASSERT_EQ(rig.cut().segments.size(), 2u);
        for (const auto& seg : rig.cut().segments) EXPECT_NE(seg.id, gone);
    }
    // A call that names no clip or no step does nothing.
    MenuRig rig;
    const Command& slip = Commands::get(CommandId::slipClip);
    EXPECT_FALSE(slip.canRun(rig.f(), CommandCall{.clip = 1}));
    EXPECT_FALSE(slip.canRun(rig.f(), CommandCall{.seconds = 1.0}));
}

TEST(ClipMenus, SlipStepsAreOfferedWhereTheRecordingHasRoom) {
    MenuRig rig;
    rig.installCut({{0, 5}, {10, 15}, {20, 25}});
    const auto first = rig.menu(0);
    const auto* slip = findIn(first, "slip");
    ASSERT_TRUE(slip);
    std::vector<std::string> titles;
    for (const auto& item : slip->submenu) titles.push_back(item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Show 1 s Earlier", "Show 0.25 s Earlier", "Show 0.25 s Later",
                                                "Show 1 s Later"}));
    EXPECT_FALSE(findIn(first, "slip.-1")->enabled);  // clip 0 starts the recording
    EXPECT_TRUE(findIn(first, "slip.1")->enabled);
}

TEST(ClipMenus, AFrozenClipHasNoSlip) {
    test::EditingRig rig;
    ostrel::EditList list;
    list.segments = {ostrel::EditSegment::make(0, 5), ostrel::EditSegment::make(5, 5, 1, true, 2)};
    rig.m().setEdits(list);
    const auto segs = rig.f().clips.clipSegments();
    ASSERT_EQ(segs[1].label, "Freeze");
    EXPECT_FALSE(findIn(clipmenus::clipMenu(rig.f(), 1, segs[1].label), "slip"));
}

TEST(ClipMenus, OneRecordingCannotMoveOrGo) {
    MenuRig rig;
    const auto items = rig.menu(0);
    ASSERT_TRUE(findIn(items, "recording.header"));
    EXPECT_FALSE(findIn(items, "recording.earlier")->enabled);
    EXPECT_FALSE(findIn(items, "recording.later")->enabled);
    EXPECT_FALSE(findIn(items, "recording.remove")->enabled);
    EXPECT_TRUE(findIn(items, "recording.replace")->enabled);
}

TEST(ClipMenus, TheWholeRecordingsMenu) {
    MenuRig rig;
    auto items = clipmenus::recordingMenu(rig.f());
    EXPECT_EQ(items[0].title, "Split at Playhead (Ctrl+B)");
    // The marker entries are the catalogue's commands, in the palette's wording.
    ASSERT_TRUE(findIn(items, "rotation")->trigger());
    EXPECT_EQ(findIn(items, "rotation")->title, "Add Rotation Marker at Playhead");
    EXPECT_EQ(rig.m().rotationMarkers().size(), 1u);
    EXPECT_FALSE(findIn(items, "fold"));
    EXPECT_EQ(findIn(items, "freeze.1")->title, "Hold 1 s");
    auto style = rig.m().style();
    style.deviceSize = ostrel::DeviceSize::duo;
    rig.m().setStyle(style);
    int folds = 0;
    items = clipmenus::recordingMenu(rig.f(), {{}, [&] { ++folds; }});
    ASSERT_TRUE(findIn(items, "fold"));
    findIn(items, "fold")->trigger();
    EXPECT_EQ(folds, 1);
}

TEST(ClipMenus, TheStillsLengthMenu) {
    MenuRig rig;
    EXPECT_EQ(clipmenus::stillTitle(4.6), "Shows for 5 s");
    EXPECT_EQ(clipmenus::stillTitle(4.5), "Shows for 5 s");
    const auto items = clipmenus::stillLengthMenu(rig.f(), 4.6);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].title, "3 seconds");
    for (const auto& item : items) EXPECT_FALSE(item.checked) << item.title;
    EXPECT_TRUE(clipmenus::stillLengthMenu(rig.f(), 5.005)[2].checked);
}

}  // namespace clip_menus_test
}  // namespace nimbalo
