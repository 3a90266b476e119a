// The keys the window's controls hold while they show, each bound by its
// control (kit/widgets/CommandShortcut.h) rather than the menu bar: the
// inspector footer's next step of the mode and its looks, and the record
// button's stop.
#include "NimbaloApp/editing/commands/CommandRows.h"

namespace nimbalo::Commands {

std::vector<Command> controlCommands() {
    using enum CommandId;
    using namespace CommandRows;
    const auto styleMode = [](const Features& f) { return f.model.window().mode() == AppMode::style; };
    Command edit = row(
        editTimingAndTitles, "edit-timing-and-titles", "Edit Timing & Titles", "\u2318\u21A9", CommandMenu::none,
        [styleMode](const Features& f) { return styleMode(f) && f.modes.hasRecording(); },
        plain([](Features& f) { f.modes.switchMode(AppMode::edit); }));
    // Opens the footer's looks popover, or closes it, as its button does.
    Command looks = row(
        showLooks, "show-looks", "Looks", "\u2318L", CommandMenu::none,
        [styleMode](const Features& f) { return !styleMode(f) && f.modes.hasRecording(); },
        plain([](Features& f) {
            WindowState& w = f.model.window();
            w.setShowLooks(!w.showLooks());
        }));
    // Held whether or not a take runs, as the stop button's key always was.
    Command stop = row(stopRecording, "stop-recording", "Stop Recording", "\u2318.", CommandMenu::none, always,
                       plain([](Features& f) {
                           if (f.recording.screenRecording()) f.recording.stopRecording();
                       }));
    for (Command* c : {&edit, &looks, &stop}) c->boundByControl = true;
    std::vector<Command> rows;
    for (Command* c : {&edit, &looks, &stop}) rows.push_back(std::move(*c));
    return rows;
}

}  // namespace nimbalo::Commands
