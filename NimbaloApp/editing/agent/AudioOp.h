#pragma once
// The agent's sound: a pure reader that turns a request into one checked
// change of the sound clips or the recording's level (or a Refusal), and the
// step that makes it. Music added gets its beat found in the background.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace AudioOp {

// What add and set change on a clip, read once from edit_audio's rows.
struct Sound {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editAudio;
    std::optional<double> start;  // the older name of time, first when both are sent
    std::optional<double> time;
    std::optional<double> volume;
    std::optional<double> fadeIn;
    std::optional<double> fadeOut;
    std::optional<bool> loop;
    std::optional<bool> duck;
    std::optional<double> sourceIn;
    std::optional<double> length;
    static const AgentArgs::Fields<Sound>& fields();
};

// What only add reads.
struct Added {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editAudio;
    std::optional<std::string> path;
    ostrel::AudioLane lane = ostrel::AudioLane::music;  // the row's default unless sent
    static const AgentArgs::Fields<Added>& fields();
};

// The recording's own level.
struct Recording {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editAudio;
    std::optional<AgentArgs::HeldNumber> volume;
    static const AgentArgs::Fields<Recording>& fields();
};

struct Change {
    enum class Kind { list, recording, add, set, remove };
    Kind kind = Kind::list;
    std::string name;                     // the undo step's
    float recordingVolume = 1;            // recording
    std::vector<ostrel::AudioClip> clips;  // add: the new one; set: the changed targets; remove: the targets
};

// Applies the clip keys of a request to `clip`, each only when given.
void apply(const Sound& sound, ostrel::AudioClip& clip);

// Reads the request against the model as it stands.
Change read(const AppModel& model, const ostrel::json::Value& args);

// One clip as agents read it.
ostrel::json::Value clip(const ostrel::AudioClip& c);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::json::Value run(Features& window, const ostrel::json::Value& args, const std::string& agent);

}  // namespace AudioOp
}  // namespace nimbalo
