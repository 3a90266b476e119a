#include "NimbaloApp/timeline/AudioRows.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/CommandItems.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::audiotrack {

using ostrel::AudioClip;
using ostrel::AudioLane;

std::vector<AudioLane> lanes(const AppModel& model) {
    // An older project's music file holds the music lane as its clip would.
    const auto clips = model.audio().allClips();
    std::vector<AudioLane> out;
    for (AudioLane lane : ostrel::allAudioLanes())
        for (const auto& c : clips)
            if (c.lane == lane) {
                out.push_back(lane);
                break;
            }
    return out;
}

bool canAdd(const AppModel& model) {
    const auto& footage = model.footage();
    return footage && footage->first().has_value();
}

std::vector<MenuSpec> addMenu(Features& f) {
    return {Menus::commandItem(f, CommandId::addMusic, "audio.add.music"),
            Menus::commandItem(f, CommandId::addVoiceOver, "audio.add.voice"),
            Menus::commandItem(f, CommandId::addSound, "audio.add.sound")};
}

std::string clipHelp(const AudioClip& clip) {
    return clip.name() + ": drag to move, drag an edge to trim, right-click for more";
}

std::string clipAccessibleName(const AudioClip& clip) {
    return std::string(ostrel::title(clip.lane)) + ": " + clip.name();
}

std::vector<MenuSpec> clipMenu(Features& f, const AudioClip& clip, bool recordingSound) {
    const auto id = clip.id;
    std::vector<MenuSpec> items;
    const bool loop = clip.loop;
    items.push_back(MenuSpec::item("audio.loop", "Loop to the End", "", true,
                                   [&f, id, loop] { f.items.updateAudio(id, [loop](AudioClip& c) { c.loop = !loop; }); })
                        .withCheck(loop));
    if (recordingSound) {
        const bool duck = clip.duck;
        items.push_back(
            MenuSpec::item("audio.duck", "Lower Under Recording Sound", "", true,
                           [&f, id, duck] { f.items.updateAudio(id, [duck](AudioClip& c) { c.duck = !duck; }); })
                .withCheck(duck));
    }
    std::vector<MenuSpec> lanes;
    for (AudioLane lane : ostrel::allAudioLanes())
        lanes.push_back(Menus::commandItem(f, CommandId::moveAudioToLane, "audio.lane." + std::to_string(int(lane)),
                                           std::string(ostrel::title(lane)), CommandCall{.audio = id, .lane = lane}));
    items.push_back(MenuSpec::menu("audio.lane", "Move to Lane", std::move(lanes)));
    const CommandCall onClip{.audio = id};
    items.push_back(Menus::contextItem(f, CommandId::splitAudioClip, "audio.split", {}, onClip));
    items.push_back(Menus::contextItem(f, CommandId::placeAudioOnEveryTap, "audio.everyTap", {}, onClip));
    items.push_back(MenuSpec::separator());
    // On this clip alone, whatever else is selected.
    const CommandCall alone{.items = {Selection::audio(id)}, .alone = true};
    items.push_back(Menus::contextItem(f, CommandId::copy, "audio.copy", {}, alone));
    items.push_back(Menus::contextItem(f, CommandId::duplicate, "audio.duplicate", {}, alone));
    items.push_back(Menus::commandItem(f, CommandId::deleteAudioClip, "audio.delete", {}, onClip));
    return items;
}

}  // namespace nimbalo::audiotrack
