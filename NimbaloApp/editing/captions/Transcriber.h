#pragma once
// Where the window's captions come from: the speech of a voice-over file or
// of the recording, turned into timed cues. The editor uses the local
// recogniser; tests hand in a scripted one.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/analysis/CaptionTranscriber.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

// What is listened to: a voice-over clip's file, else the recording as its
// cut plays it.
struct SpeechSource {
    std::optional<std::filesystem::path> file;
    ostrel::Footage footage;
    std::optional<ostrel::EditList> edits;
    bool operator==(const SpeechSource&) const = default;
};

struct SpeechRequest {
    SpeechSource source;
    std::string locale = "en-US";
    int64_t maxWordsPerCue = 5;
};

// Blocks: runs off the interface thread, reports progress (0 to 1) from
// there and stops soon once `cancel` is raised. Cue times are the file's
// own, or the timeline's for the recording.
class Transcriber {
public:
    using Progress = std::function<void(double)>;
    using Answer = ostrel::Result<std::vector<ostrel::CaptionCue>, ostrel::CaptionError>;
    virtual ~Transcriber() = default;
    virtual Answer transcribe(const SpeechRequest& request, const Progress& progress,
                              const std::atomic<bool>* cancel) = 0;
};

// The recogniser on this computer.
class LocalTranscriber final : public Transcriber {
public:
    Answer transcribe(const SpeechRequest& request, const Progress& progress,
                      const std::atomic<bool>* cancel) override;
    static LocalTranscriber& shared();
};

}  // namespace nimbalo
