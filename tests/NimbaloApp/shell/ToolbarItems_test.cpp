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
        {"no recording", {false, style, false},
         {Id::statusArea, Id::exportStatus, Id::record, Id::openVideo}},
        {"no recording, sandboxed", {false, style, true},
         {Id::statusArea, Id::exportStatus, Id::openVideo}},
        {"no recording, left in the share mode", {false, share, false},
         {Id::statusArea, Id::record, Id::openVideo}},
        {"style", {true, style, false},
         {Id::modeSwitcher, Id::statusArea, Id::exportStatus, Id::record, Id::importMedia, Id::autoCreate,
          Id::exportVideo}},
        {"edit", {true, edit, false},
         {Id::modeSwitcher, Id::statusArea, Id::exportStatus, Id::record, Id::importMedia, Id::autoCreate,
          Id::exportVideo, Id::inspector}},
        {"edit, sandboxed", {true, edit, true},
         {Id::modeSwitcher, Id::statusArea, Id::exportStatus, Id::importMedia, Id::autoCreate, Id::exportVideo,
          Id::inspector}},
        {"share", {true, share, false}, {Id::modeSwitcher, Id::statusArea, Id::record, Id::importMedia}},
        {"share, sandboxed", {true, share, true}, {Id::modeSwitcher, Id::statusArea, Id::importMedia}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(itemIds(toolbarItems(c.state)), c.items);
    }
}

// The window's own items carry their faces; the rest are rows', whose faces
// the command button projection holds to the rows (command_buttons_gui_test).
TEST(ToolbarItems, OwnLabelsRowsAndTheProminentExport) {
    const auto withVideo = toolbarItems({true, AppMode::edit, false});
    const auto empty = toolbarItems({false, AppMode::style, false});
    const auto* open = itemOf(empty, Id::openVideo);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->title, "Import");
    EXPECT_EQ(open->help, "Open a recording, a screenshot or a project (Ctrl+O)");
    EXPECT_FALSE(open->command);

    const std::pair<Id, CommandId> rows[] = {{Id::importMedia, CommandId::importMedia},
                                             {Id::autoCreate, CommandId::autoCreate},
                                             {Id::exportVideo, CommandId::exportVideo},
                                             {Id::inspector, CommandId::toggleInspector}};
    for (const auto& [id, command] : rows) {
        const auto* item = itemOf(withVideo, id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->command, command);
    }
    int prominent = 0;
    for (const auto& i : withVideo) prominent += i.prominent;
    EXPECT_TRUE(itemOf(withVideo, Id::exportVideo)->prominent);
    EXPECT_EQ(prominent, 1);
    for (const auto& i : withVideo)
        EXPECT_EQ(i.placement == ToolbarPlacement::principal, i.id == Id::modeSwitcher || i.id == Id::statusArea);
}

}  // namespace
}  // namespace nimbalo
