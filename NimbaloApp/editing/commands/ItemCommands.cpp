// The context menus' commands on the one thing a menu was opened on: a clip
// of the cut (its speed, a slip) or an audio clip (its lane, its removal).
// The call names the item; a call without one does nothing. No menu of the
// bar lists them and no key takes them.
#include <algorithm>

#include "NimbaloApp/editing/commands/CommandRows.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

const ostrel::AudioClip* calledAudio(const Features& f, const CommandCall& call) {
    if (!call.audio) return nullptr;
    const auto& clips = f.model.audio().clips;
    const auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c.id == *call.audio; });
    return it == clips.end() ? nullptr : &*it;
}

}  // namespace

std::vector<Command> itemCommands() {
    using enum CommandId;
    Command speed = row(setClipSpeed, "set-clip-speed", "Speed", "", CommandMenu::none, always,
                        [](Features& f, CommandCall call) {
                            if (!call.speed) return;
                            // Select first, so the clicked clip changes, not the playhead's.
                            if (call.clip) f.model.setSelectedClip(*call.clip);
                            f.clips.setClipSpeed(*call.speed);
                        });
    Command slip = row(slipClip, "slip-clip", "Slip", "", CommandMenu::none, always, [](Features& f, CommandCall call) {
        if (call.clip && call.seconds) f.clips.slipClip(*call.clip, *call.seconds);
    });
    slip.enabledFor = [](const Features& f, const CommandCall& call) {
        return call.clip && call.seconds && f.clips.slipPreview(*call.clip, *call.seconds).has_value();
    };
    slip.help =
        "Show an earlier or later moment of the recording in this clip, without moving anything (\u2325-drag the clip)";
    Command lane = row(moveAudioToLane, "move-audio-to-lane", "Move to Lane", "", CommandMenu::none, always,
                       [](Features& f, CommandCall call) {
                           if (!call.audio || !call.lane) return;
                           f.items.updateAudio(*call.audio, [to = *call.lane](ostrel::AudioClip& c) { c.lane = to; });
                       });
    lane.enabledFor = [](const Features& f, const CommandCall& call) {
        const auto* clip = calledAudio(f, call);
        return clip && call.lane && clip->lane != *call.lane;
    };
    Command remove = row(deleteAudioClip, "delete-audio-clip", "Delete", "", CommandMenu::none, always,
                         [](Features& f, CommandCall call) {
                             if (call.audio) f.items.removeAudio(*call.audio);
                         });
    for (Command* c : {&speed, &slip}) c->contextMenu = "clip";
    for (Command* c : {&lane, &remove}) c->contextMenu = "audio clip";
    return {std::move(speed), std::move(slip), std::move(lane), std::move(remove)};
}

}  // namespace nimbalo::Commands
