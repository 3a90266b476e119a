// The context menus' commands on the one thing a menu was opened on: a clip
// of the cut (its speed, a slip, its transition for every cut, its
// recording's place, replacement and removal) or an audio clip (its lane,
// a split, a copy on every tap, its removal).
// The call names the item; a call without one does nothing. No menu of the
// bar lists them and no key takes them.
#include <algorithm>

#include "NimbaloApp/editing/commands/CommandRows.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

const ostrel::AudioClip* calledAudio(const Features& f, const CommandCall& call) {
    if (!call.audio) return nullptr;
    const auto& clips = f.model.audio().clips;
    const auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c.id == *call.audio; });
    return it == clips.end() ? nullptr : &*it;
}

bool hasAudio(const Features& f, const CommandCall& call) { return calledAudio(f, call) != nullptr; }

std::string splitRefusedText(const std::string& fileName) {
    return "Move the playhead onto \u201c" + fileName + "\u201d to split it.";
}

std::vector<Command> audioClipCommands() {
    using enum CommandId;
    Command split = contextRow(splitAudioClip, "split-audio-clip", "Split at Playhead", "audio clip", hasAudio,
                               [](Features& f, CommandCall call) {
                                   const auto* clip = calledAudio(f, call);
                                   if (!clip) return;
                                   const std::string name = clip->name();
                                   f.items.setSelectedAudio(*call.audio);
                                   if (!f.items.splitAudioAtPlayhead(*call.audio)) f.model.notify(splitRefusedText(name));
                               });
    Command everyTap = contextRow(
        placeAudioOnEveryTap, "place-audio-on-every-tap", "Put on Every Tap", "audio clip",
        [](const Features& f, const CommandCall& call) {
            return hasAudio(f, call) && !f.model.editedTouches().tracks.empty();
        },
        [](Features& f, CommandCall call) {
            if (call.audio) f.items.placeOnEveryTap(*call.audio);
        });
    std::vector<Command> rows;
    rows.push_back(std::move(split));
    rows.push_back(std::move(everyTap));
    return rows;
}

// The recording the called clip of the cut shows; none without one.
std::optional<int64_t> calledRecording(const Features& f, const CommandCall& call) {
    if (!call.clip) return std::nullopt;
    const auto n = f.clips.recording(*call.clip);
    if (!n) return std::nullopt;
    return int64_t(*n);
}

int64_t recordingCount(const Features& f) {
    const auto& footage = f.model.footage();
    return footage ? int64_t(footage->clips.size()) : 0;
}

std::vector<Command> recordingCommands() {
    using enum CommandId;
    std::vector<Command> rows;
    rows.push_back(contextRow(
        useTransitionAtEveryCut, "use-transition-at-every-cut", "Use at Every Cut", "clip", anyCall,
        [](Features& f, CommandCall call) {
            if (call.clip) refused(f.model, f.clips.setTransitionAtAllCuts(f.clips.transition(*call.clip)));
        }));
    rows.push_back(contextRow(
        moveRecordingEarlier, "move-recording-earlier", "Move Recording Earlier", "clip",
        [](const Features& f, const CommandCall& call) {
            const auto n = calledRecording(f, call);
            return n && *n != 0;
        },
        [](Features& f, CommandCall call) {
            if (const auto n = calledRecording(f, call)) f.clips.moveRecording(*n, -1);
        }));
    rows.push_back(contextRow(
        moveRecordingLater, "move-recording-later", "Move Recording Later", "clip",
        [](const Features& f, const CommandCall& call) {
            const auto n = calledRecording(f, call);
            return n && *n < recordingCount(f) - 1;
        },
        [](Features& f, CommandCall call) {
            if (const auto n = calledRecording(f, call)) f.clips.moveRecording(*n, 1);
        }));
    rows.push_back(contextRow(
        replaceRecording, "replace-recording", "Replace Recording\u2026", "clip",
        [](const Features& f, const CommandCall& call) { return calledRecording(f, call).has_value(); },
        [](Features& f, CommandCall call) {
            if (const auto n = calledRecording(f, call)) f.clips.chooseReplacement(*n);
        }));
    rows.push_back(contextRow(
        removeRecording, "remove-recording", "Remove Recording", "clip",
        [](const Features& f, const CommandCall& call) {
            return calledRecording(f, call) && recordingCount(f) >= 2;
        },
        [](Features& f, CommandCall call) {
            if (const auto n = calledRecording(f, call)) f.clips.removeRecording(*n);
        }));
    return rows;
}

}  // namespace

std::vector<Command> itemCommands() {
    using enum CommandId;
    Command speed = row(setClipSpeed, "set-clip-speed", "Speed", "", CommandMenu::none, always,
                        [](Features& f, CommandCall call) {
                            if (!call.speed) return;
                            // Select first, so the clicked clip changes, not the playhead's.
                            if (call.clip) f.model.setSelectedClip(*call.clip);
                            refused(f.model, f.clips.setClipSpeed(*call.speed));
                        });
    Command slip = row(slipClip, "slip-clip", "Slip", "", CommandMenu::none, always, [](Features& f, CommandCall call) {
        if (call.clip && call.seconds) refused(f.model, f.clips.slip(*call.clip, *call.seconds));
    });
    slip.enabledFor = [](const Features& f, const CommandCall& call) {
        return call.clip && call.seconds && f.clips.slipPreview(*call.clip, *call.seconds).has_value();
    };
    slip.help = "Show an earlier or later moment of the recording in this clip, without moving anything (" +
                KeyMap::optionText(nullptr) + "-drag the clip)";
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
    std::vector<Command> rows;
    for (Command* c : {&speed, &slip, &lane, &remove}) rows.push_back(std::move(*c));
    for (auto& c : audioClipCommands()) rows.push_back(std::move(c));
    for (auto& c : recordingCommands()) rows.push_back(std::move(c));
    return rows;
}

}  // namespace nimbalo::Commands
