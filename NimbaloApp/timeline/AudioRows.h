#pragma once
// The audio area's rows and menus as data: the lanes that hold clips (one
// row each, music, voice, effects from the top), the add row's menu when no
// lane does, and the context menu of one clip, so what they offer in a
// given state is tested without a widget.
#include <string>
#include <vector>

#include "NimbaloApp/kit/MenuSpec.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace audiotrack {

inline constexpr const char* kAddTitle = "Add music, a voice-over or a sound";
inline constexpr const char* kAddHelp = "Music plays under the whole video; a voice-over or a sound starts at the playhead";

// The lanes holding at least one of the model's clips, in lane order.
std::vector<ostrel::AudioLane> lanes(const AppModel& model);
// The add row works only with a recording.
bool canAdd(const AppModel& model);
// "Music…", "Voice-over…", "Sound…", each adding to its lane.
std::vector<MenuSpec> addMenu(Features& f);

// A clip's context menu; `recordingSound`: the recording has a sound track,
// so the clip may duck under it.
std::vector<MenuSpec> clipMenu(Features& f, const ostrel::AudioClip& clip, bool recordingSound);
// The bar's tooltip and spoken name.
std::string clipHelp(const ostrel::AudioClip& clip);
std::string clipAccessibleName(const ostrel::AudioClip& clip);

}  // namespace audiotrack

}  // namespace nimbalo
