#pragma once
// The agent's sound: a pure reader that turns a request into one checked
// change of the sound clips or the recording's level (or a Refusal), and the
// step that makes it. Music added gets its beat found in the background.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace AudioOp {

struct Change {
    enum class Kind { list, recording, add, set, remove };
    Kind kind = Kind::list;
    std::string name;                     // the undo step's
    float recordingVolume = 1;            // recording
    std::vector<ostrel::AudioClip> clips;  // add: the new one; set: the changed targets; remove: the targets
};

// Applies the clip keys of a request to `clip`, each only when given.
void apply(const ostrel::json::Value& args, ostrel::AudioClip& clip);

// Reads the request against the model as it stands.
Change read(const AppModel& model, const ostrel::json::Value& args);

// One clip as agents read it.
ostrel::json::Value clip(const ostrel::AudioClip& c);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::json::Value run(Features& window, const ostrel::json::Value& args, const std::string& agent);

}  // namespace AudioOp
}  // namespace nimbalo
