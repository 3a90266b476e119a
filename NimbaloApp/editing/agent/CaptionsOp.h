#pragma once
// The agent's captions: a pure reader that turns a request into one checked
// change (or a Refusal), and the step that makes it; a transcription's step
// lasts until the window's caption generation has ended. Files named by the
// agent are read only as regular files within a size cap.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/CaptionTrack.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace CaptionsOp {

struct Change {
    enum class Kind { list, transcribe, srt, style, show, clear };
    Kind kind = Kind::list;
    std::string name;                     // the undo step's
    std::vector<ostrel::CaptionCue> cues;  // srt: on the edited timeline
    ostrel::CaptionPreset preset{};        // style
    bool on = true;                        // show
};

// Reads the request against the model as it stands.
Change read(const AppModel& model, const ostrel::json::Value& args);

// The "captions" object: every cue after a list, else their number.
ostrel::json::Value captions(const AppModel& model, bool listing);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

}  // namespace CaptionsOp
}  // namespace nimbalo
