#pragma once
// The window's captions: generated from the spoken audio on this computer,
// added at the playhead, removed, cleared, read from an SRT or WebVTT file,
// written as SRT, and one cue edited through a binding. Generation is a task
// of the window's model that the window's cancel and tear-down end.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/captions/Transcriber.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/CaptionTrack.h"

namespace nimbalo {

class AppModel;
class Modes;
class Scans;

// The caption track bound for the inspector's fields, each write of it one
// write of the track.
Binding<ostrel::CaptionTrack> captionTrackBinding(AppModel& model);
// A ready-made caption look over the track's style, as one undo step.
void applyCaptionPreset(AppModel& model, ostrel::CaptionPreset preset);

class Captions {
public:
    struct Ports {
        Transcriber* transcriber = nullptr;  // none: the local recogniser
        // The user's language as a locale name ("en-US"); none: the system's.
        std::function<std::string()> locale;
    };

    Captions(AppModel& model, Modes& modes, Scans& scans);
    Captions(const Captions&) = delete;
    Captions& operator=(const Captions&) = delete;

    Ports ports;

    void generateCaptions();
    // The same as a form: refused while the Captions row is locked; with no
    // recording, or while a generation runs, nothing new starts.
    EditStatus generate();
    // Ends once no generation is running: at once, or when the running one ends.
    ostrel::Task<> generated(ostrel::CancelToken token);
    void addCaptionCue();
    void removeCaptionCue(const ostrel::Uuid& id);
    void clearCaptions();
    void importCaptionsSRT();
    void exportCaptionsSRT();
    // None when no cue has the id. Once the cue is gone, reads give it as it
    // was and writes are dropped.
    std::optional<Binding<ostrel::CaptionCue>> binding(const ostrel::Uuid& cue) const;

    // ---- with every argument given (agents, scripted runs): no undo step
    // of their own; each is refused on a locked captions lane
    // `cues` in place of the track's, then the track shown.
    EditStatus showCues(std::vector<ostrel::CaptionCue> cues);
    EditStatus applyLook(ostrel::CaptionPreset preset);
    EditStatus setShown(bool on);
    EditStatus removeAllCues();

    static constexpr const char* kGeneratingTitle = "Generating captions on device";
    static constexpr const char* kLocalNote = "Transcribed locally on Apple Silicon \u2014 nothing leaves your Mac.";

    // ---- the rules, apart from the model
    // A time of a voice-over file on the timeline clock.
    static double onTimeline(double t, const ostrel::AudioClip& clip, double trimStart);
    // The cues of a voice-over file, words and all, moved onto the timeline.
    static std::vector<ostrel::CaptionCue> onTimeline(std::vector<ostrel::CaptionCue> cues,
                                                      const ostrel::AudioClip& clip, double trimStart);
    // "Generated 2 captions on device."
    static std::string generatedText(size_t count);
    // A new cue for the playhead `t` in a recording of `d` seconds.
    static ostrel::CaptionCue newCue(double t, double d);
    // `v` as stored in place of `old`: new words spread evenly over new text,
    // the old words stretched over new times.
    static ostrel::CaptionCue edited(const ostrel::CaptionCue& old, ostrel::CaptionCue v);

private:
    ostrel::Task<> importCaptionsTask(ostrel::CancelToken token);
    ostrel::Task<> exportCaptionsTask(ostrel::CancelToken token);
    AppModel& model_;
    Modes& modes_;
    Scans& scans_;
    ostrel::LatestWork work_;
    std::vector<std::function<void()>> generatedWaiters_;

    bool hasRecording() const;
    void stop();
    ostrel::Task<> generation(std::vector<ostrel::AudioClip> voices, SpeechSource recording, int64_t maxWords,
                              double trimStart, ostrel::LatestWork::Ticket ticket);
    ostrel::Task<std::vector<ostrel::CaptionCue>> heard(SpeechRequest request, double from, double share,
                                                        ostrel::LatestWork::Ticket ticket);
    void finish();
    void setCues(std::vector<ostrel::CaptionCue> cues);
};

}  // namespace nimbalo
