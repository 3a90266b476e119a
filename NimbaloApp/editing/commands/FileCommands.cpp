// The File menu's commands that bring media into the project: imports, clips
// added or inserted, and audio on each of its lanes.
#include "NimbaloApp/editing/commands/CommandRows.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

Command audioRow(CommandId id, std::string name, std::string title, ostrel::AudioLane lane, PalettePlace palette = {}) {
    return row(id, std::move(name), std::move(title), "", CommandMenu::file, recording,
               plain([lane](Features& f) { f.items.addAudio(lane); }), std::move(palette));
}

}  // namespace

std::vector<Command> fileCommands() {
    using enum CommandId;
    Command import = row(importMedia, "import-media", "Import Media\u2026", "\u2318I", CommandMenu::file, recording,
                         plain([](Features& f) { f.items.importMedia(); }));
    // The toolbar's button.
    import.button = {.title = "Import",
                     .symbol = "square.and.arrow.down",
                     .tip = "Import screenshots, recordings, music or sounds ({key}, or drop files on the window)"};
    return {
        std::move(import),
        row(addClip, "add-clip", "Add Clip\u2026", "\u21E7\u2318O", CommandMenu::file, recording,
            plain([](Features& f) { f.clips.chooseClipsToAdd(); })),
        row(insertClip, "insert-clip-at-playhead", "Insert Clip at Playhead\u2026", "\u2325\u21E7\u2318O",
            CommandMenu::file, recording, plain([](Features& f) { f.clips.chooseClipsToInsert(); })),
        audioRow(addMusic, "add-music", "Music\u2026", ostrel::AudioLane::music,
                 {"Audio", "music.note", "Add Music\u2026"}),
        audioRow(addVoiceOver, "add-voice-over", "Voice-over\u2026", ostrel::AudioLane::voice),
        audioRow(addSound, "add-sound", "Sound\u2026", ostrel::AudioLane::effects),
    };
}

}  // namespace nimbalo::Commands
