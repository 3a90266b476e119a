#pragma once
// The rules of the caption views, apart from their widgets: the intro's
// lead-in, the ranges and writes of a cue's "Starts" and "Lasts", the
// bindings of the style controls (a preset is one undo step of its own),
// the choices they offer and the lines the captions section shows.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/SliderFormat.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardTiming.h"

namespace nimbalo {

class AppModel;

namespace captionrules {

// The opening card's lead-in: its length less 0.5 s when it lasts 0.5 s or more, else 0.
double lead(const ostrel::CardTiming& timing);

// ---- one cue: "Starts" shows output time (lead + start), "Lasts" its length
ValueRange startsRange(double lead, double maxDuration);
ValueRange lastsRange(double maxDuration);
// The cue moved to start at `v` - lead, keeping its length unless the end of
// the recording cuts it; two writes, so the cue's words follow each.
void setStarts(const Binding<ostrel::CaptionCue>& cue, double v, double lead, double maxDuration);
// The cue ending `v` after its start, not past the recording, and never
// less than 0.1 s after its start.
void setLasts(const Binding<ostrel::CaptionCue>& cue, double v, double maxDuration);
Binding<float> starts(Binding<ostrel::CaptionCue> cue, double lead, double maxDuration);
Binding<float> lasts(Binding<ostrel::CaptionCue> cue, double maxDuration);
Binding<std::string> text(Binding<ostrel::CaptionCue> cue);

// ---- the look of all captions
// Choosing a preset records what is pending as its own step first, then
// sets the preset's look in one write; the place and word limit stay.
Binding<ostrel::CaptionPreset> preset(AppModel& model);
// One field of the captions' style, written straight through.
template <class T>
Binding<T> styleField(AppModel& model, T ostrel::CaptionStyle::*field);
Binding<bool> enabled(AppModel& model);
std::vector<PickerItem<ostrel::CaptionPreset>> presets();
std::vector<PickerItem<ostrel::CaptionPosition>> positions();
inline constexpr ValueRange kSizes{0.025f, 0.085f};

// ---- the captions section
// The line under the buttons: the status, else the local-only note while
// there are no cues, else nothing.
std::optional<std::string> statusLine(const std::string& status, bool hasCues);
// The generate button's words while a generation runs, and otherwise.
std::string generateTitle(bool transcribing);

}  // namespace captionrules
}  // namespace nimbalo
