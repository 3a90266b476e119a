// The View menu's commands of the window: the three modes, the safe zones
// and the timeline's fit.
#include "NimbaloApp/editing/commands/CommandRows.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/TimelineZoom.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

bool canZoomOut(const Features& f) { return recording(f) && timelinezoom::canZoomOut(f.model.window().timelineZoom()); }

// A mode's row: titled as the switcher titles it, on ⌘1, ⌘2 or ⌘3.
Command modeRow(CommandId id, AppMode mode, std::string shortcut, std::string symbol) {
    const ModeInfo& info = ModeTable::info(mode);
    return {id,
            "go-to-" + info.raw,
            info.title,
            std::move(shortcut),
            CommandMenu::view,
            {},
            recording,
            [mode](Features& f, CommandCall) { f.modes.switchMode(mode); },
            {"Mode", std::move(symbol), "Go to " + info.title}};
}

}  // namespace

std::vector<Command> viewCommands() {
    using enum CommandId;
    Command safeZones{toggleSafeZones,
                      "toggle-safe-zones",
                      "Show Social Safe Zones",
                      "\u2318'",
                      CommandMenu::view,
                      {},
                      [](const Features&) { return true; },
                      [](Features& f, CommandCall) {
                          WindowState& w = f.model.window();
                          w.setShowSafeZones(!w.showSafeZones());
                      },
                      {"View", "rectangle.dashed"}};
    safeZones.titleOf = [](const Features& f) {
        return f.model.window().showSafeZones() ? "Hide Social Safe Zones" : "Show Social Safe Zones";
    };
    safeZones.checked = [](const Features& f) { return f.model.window().showSafeZones(); };
    Command inspector = row(toggleInspector, "toggle-inspector", "Show Inspector", "\u2325\u2318I", CommandMenu::view,
                            always, plain([](Features& f) {
                                WindowState& w = f.model.window();
                                w.setShowInspector(!w.showInspector());
                            }));
    inspector.titleOf = [](const Features& f) {
        return f.model.window().showInspector() ? "Hide Inspector" : "Show Inspector";
    };
    inspector.button = {.symbol = "sidebar.trailing", .tip = "Show or hide the inspector ({key})"};
    Command zoomIn = row(
        zoomInTimeline, "zoom-in-timeline", "Zoom In Timeline", "\u2318=", CommandMenu::view,
        [](const Features& f) { return recording(f) && timelinezoom::canZoomIn(f.model.window().timelineZoom()); },
        plain([](Features& f) { f.model.window().zoomTimeline(timelinezoom::kInFactor); }));
    zoomIn.button = {.symbol = "plus.magnifyingglass", .tip = "Zoom in ({key}, or pinch)"};
    Command zoomOut = row(zoomOutTimeline, "zoom-out-timeline", "Zoom Out Timeline", "\u2318-", CommandMenu::view,
                          canZoomOut, plain([](Features& f) { f.model.window().zoomTimeline(timelinezoom::kOutFactor); }));
    zoomOut.button = {.symbol = "minus.magnifyingglass", .tip = "Zoom out ({key})"};
    // Enabled with a recording, in the menu, the palette and the header alike;
    // at the whole video already it writes nothing.
    Command fit{fitTimeline,
                "fit-timeline",
                "Fit Timeline",
                "\u23180",
                CommandMenu::view,
                {},
                recording,
                [](Features& f, CommandCall) {
                    WindowState& w = f.model.window();
                    if (w.timelineZoom() != timelinezoom::kLeast) w.setTimelineZoom(timelinezoom::kLeast);
                },
                {"View", "arrow.left.and.right", "Zoom Timeline to Fit"}};
    fit.button = {.title = "Fit", .tip = "Fit the whole video ({key})"};
    return {
        row(toggleCommandPalette, "search-actions", "Search Actions\u2026", "\u2318K", CommandMenu::view, always,
            plain([](Features& f) {
                WindowState& w = f.model.window();
                w.setShowCommands(!w.showCommands());
            })),
        row(showCommandPalette, "show-search-actions", "Search Actions\u2026", "", CommandMenu::help, always,
            plain([](Features& f) { f.model.window().setShowCommands(true); })),
        row(giveNote, "give-a-note", "Give a Note\u2026", "\u21E7\u2318K", CommandMenu::view, recording,
            plain([](Features& f) { openNote(f); })),
        std::move(inspector),
        std::move(zoomIn),
        std::move(zoomOut),
        modeRow(goToStyle, AppMode::style, "\u23181", "paintpalette"),
        modeRow(goToEdit, AppMode::edit, "\u23182", "timeline.selection"),
        modeRow(goToShare, AppMode::share, "\u23183", "square.and.arrow.up"),
        std::move(safeZones),
        std::move(fit),
    };
}

}  // namespace nimbalo::Commands
