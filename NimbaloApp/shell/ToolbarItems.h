#pragma once
// What the project window's toolbar holds for a state of its model: which
// items, in order, with their labels, symbols, help texts and whether they
// can act. An item that does not apply is left out; one that applies but
// cannot act now is disabled. The actions that are catalogue rows take their
// label, symbol, help and rule from the row, as a command button does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/ModelTypes.h"

namespace nimbalo {

struct Features;

enum class ToolbarItemId : uint8_t {
    modeSwitcher,  // the centre, with the status area
    statusArea,
    exportStatus,
    record,
    importMedia,  // with a recording: imports into the project
    openVideo,    // without one: opens a file in this window
    autoCreate,
    exportVideo,
    inspector,
};

// The centre of the toolbar, or its trailing actions.
enum class ToolbarPlacement : uint8_t { principal, primaryAction };

struct ToolbarItem {
    ToolbarItemId id = ToolbarItemId::statusArea;
    ToolbarPlacement placement = ToolbarPlacement::primaryAction;
    std::string title{};
    std::string symbol{};  // an SF Symbols name (shell/Icons.h)
    std::string help{};
    bool enabled = true;
    bool prominent = false;  // the toolbar's main button
    std::optional<CommandId> command{};  // the row the item is made from
    bool operator==(const ToolbarItem&) const = default;
};

struct ToolbarState {
    bool hasRecording = false;
    AppMode mode = AppMode::style;
    bool sandboxed = false;
    bool operator==(const ToolbarState&) const = default;
};

// The catalogue row an item is made from; none for the items of their own.
std::optional<CommandId> toolbarCommand(ToolbarItemId id);
// The items in toolbar order; a row's item is named by its row, with no face yet.
std::vector<ToolbarItem> toolbarItems(const ToolbarState& state);
// The state a window's features are in now.
ToolbarState toolbarState(const Features& window, bool sandboxed);
// The items of a window now, the rows' with their rows' faces in its state.
std::vector<ToolbarItem> toolbarItems(const Features& window, bool sandboxed);

}  // namespace nimbalo
