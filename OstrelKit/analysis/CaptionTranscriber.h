#pragma once
// Turns the speech of a recording or voice-over into caption cues, offline:
// the sound is copied into a temporary audio file, recognised word by word
// with times, and the words grouped into cues. Blocks; call it off the
// interface thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "OstrelKit/media/JoinedAsset.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/timeline/CaptionTrack.h"

namespace ostrel {

struct CaptionError {
    enum class Kind : uint8_t { recognizerUnavailable, transcriptionFailed, permissionDenied, noAudioTrack, cancelled };

    Kind kind = Kind::transcriptionFailed;
    std::string detail;  // the locale, or the reason

    static CaptionError recognizerUnavailable(std::string locale) { return {Kind::recognizerUnavailable, std::move(locale)}; }
    static CaptionError transcriptionFailed(std::string reason) { return {Kind::transcriptionFailed, std::move(reason)}; }
    static CaptionError permissionDenied() { return {Kind::permissionDenied, {}}; }
    static CaptionError noAudioTrack() { return {Kind::noAudioTrack, {}}; }
    static CaptionError cancelled() { return {Kind::cancelled, {}}; }

    // The text shown to the user.
    std::string description() const;
    bool operator==(const CaptionError&) const = default;
};

namespace CaptionTranscriber {

// Called with the fraction done: 0.1, 0.3, 0.7 for each result, 1.0.
using Progress = std::function<void(double)>;

// The acoustic model, language model and pronunciation dictionary of one
// language.
struct SpeechModel {
    std::filesystem::path acoustic;
    std::filesystem::path language;
    std::filesystem::path dictionary;

    static SpeechModel english();  // the packaged US English model
    bool installed() const;
    bool operator==(const SpeechModel&) const = default;
};

struct Request {
    std::string locale = "en-US";
    int64_t maxWordsPerCue = 5;
    double timeOffset = 0;  // where the sound sits on the project's timeline
    Progress progress = {};
    const std::atomic<bool>* cancel = nullptr;
};

// English locales are recognised; other languages are not available; an
// identifier that names no language falls back to English.
Result<SpeechModel, CaptionError> recognizer(const std::string& locale);

Result<std::vector<CaptionCue>, CaptionError> transcribe(const JoinedAsset& asset, const Request& request);
// A media file with sound; one without sound fails with `noAudioTrack`.
Result<std::vector<CaptionCue>, CaptionError> transcribe(const std::filesystem::path& file, const Request& request);
// The same with a model chosen by the caller instead of by locale.
Result<std::vector<CaptionCue>, CaptionError> transcribe(const JoinedAsset& asset, const SpeechModel& model,
                                                         const Request& request);

// A recognised stretch of speech: its timestamp and duration in seconds.
struct Segment {
    std::string text;
    double timestamp = 0;
    double duration = 0;
};
// The word of a segment at `timeOffset`: never before 0, at least 0.04 s long.
CaptionWord word(const Segment& segment, double timeOffset);

}  // namespace CaptionTranscriber
}  // namespace ostrel
