// The toolbar's items for each state of a window: present or left out,
// enabled or not, with the labels the user reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NimbaloApp/shell/ToolbarItems.h"

namespace nimbalo {
namespace {

using Id = ToolbarItemId;

std::vector<Id> itemIds(const std::vector<ToolbarItem>& items) {
    std::vector<Id> out;
    for (const auto& i : items) out.push_back(i.id);
    return out;
}

const ToolbarItem* itemOf(const std::vector<ToolbarItem>& items, Id id) {
    for (const auto& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

TEST(ToolbarItems, EachStateShowsItsItemsInOrder) {
    struct Case {
        const char* what;
        ToolbarState state;
        std::vector<Id> items;
    };
    const AppMode style = AppMode::style, edit = AppMode::edit, share = AppMode::share;
    const Case cases[] = {
        {"no recording", {false, style, false, true, true},
         {Id::statusArea, Id::exportStatus, Id::record, Id::openVideo}},
        {"no recording, sandboxed", {false, style, true, true, true},
         {Id::statusArea, Id::exportStatus, Id::openVideo}},
        {"no recording, left in the share mode", {false, share, false, true, true},
         {Id::statusArea, Id::record, Id::openVideo}},
        {"style", {true, style, false, true, true},
         {Id::modeSwitcher, Id::statusArea, Id::exportStatus, Id::record, Id::importMedia, Id::autoCreate,
          Id::exportVideo}},
        {"edit", {true, edit, false, true, true},
         {Id::modeSwitcher, Id::statusArea, Id::exportStatus, Id::record, Id::importMedia, Id::autoCreate,
          Id::exportVideo, Id::inspector}},
        {"edit, sandboxed", {true, edit, true, true, true},
         {Id::modeSwitcher, Id::statusArea, Id::exportStatus, Id::importMedia, Id::autoCreate, Id::exportVideo,
          Id::inspector}},
        {"share", {true, share, false, true, true}, {Id::modeSwitcher, Id::statusArea, Id::record, Id::importMedia}},
        {"share, sandboxed", {true, share, true, true, true}, {Id::modeSwitcher, Id::statusArea, Id::importMedia}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(itemIds(toolbarItems(c.state)), c.items);
    }
}

TEST(ToolbarItems, AutoCreateIsDisabledWhilePolishCannotRunAndTheRestStayEnabled) {
    for (bool canPolish : {true, false}) {
        const auto items = toolbarItems({true, AppMode::edit, false, canPolish, true});
        for (const auto& item : items) EXPECT_EQ(item.enabled, item.id != Id::autoCreate || canPolish);
    }
    const auto styleItems = toolbarItems({true, AppMode::style, false, false, true});
    const auto* autoCreate = itemOf(styleItems, Id::autoCreate);
    ASSERT_NE(autoCreate, nullptr);
    EXPECT_EQ(autoCreate->title, "Auto-Create & Export\u2026");
    EXPECT_EQ(autoCreate->symbol, "wand.and.sparkles");
}

TEST(ToolbarItems, LabelsHelpAndTheProminentExport) {
    const auto withVideo = toolbarItems({true, AppMode::edit, false, true, true});
    const auto* import = itemOf(withVideo, Id::importMedia);
    const auto empty = toolbarItems({false, AppMode::style, false, false, true});
    const auto* open = itemOf(empty, Id::openVideo);
    ASSERT_TRUE(import && open);
    EXPECT_EQ(import->title, "Import");
    EXPECT_EQ(open->title, "Import");  // the same label; the help says what it does
    EXPECT_EQ(import->help, "Import screenshots, recordings, music or sounds (\u2318I, or drop files on the window)");
    EXPECT_EQ(open->help, "Open a recording, a screenshot or a project (\u2318O)");

    const auto* exportVideo = itemOf(withVideo, Id::exportVideo);
    ASSERT_NE(exportVideo, nullptr);
    EXPECT_EQ(exportVideo->title, "Export\u2026");
    EXPECT_EQ(exportVideo->help, "Choose where it's going and export (\u2318E)");
    int prominent = 0;
    for (const auto& i : withVideo) prominent += i.prominent;
    EXPECT_TRUE(exportVideo->prominent);
    EXPECT_EQ(prominent, 1);

    EXPECT_EQ(itemOf(withVideo, Id::inspector)->title, "Hide Inspector");
    const auto hidden = toolbarItems({true, AppMode::edit, false, true, false});
    EXPECT_EQ(itemOf(hidden, Id::inspector)->title, "Show Inspector");
    for (const auto& i : withVideo)
        EXPECT_EQ(i.placement == ToolbarPlacement::principal, i.id == Id::modeSwitcher || i.id == Id::statusArea);
}

}  // namespace
}  // namespace nimbalo
