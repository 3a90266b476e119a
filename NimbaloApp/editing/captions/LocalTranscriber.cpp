// The local recogniser behind the caption port: a voice-over file is heard
// as it is; the recording is joined, heard in source time and its cues moved
// onto the cut's timeline (what the cut leaves out is dropped).
#include <cmath>

#include "NimbaloApp/editing/captions/Transcriber.h"
#include "OstrelKit/media/FootageAsset.h"

namespace nimbalo {

namespace {

std::vector<ostrel::CaptionCue> ontoCut(std::vector<ostrel::CaptionCue> cues, const ostrel::EditList& edits) {
    std::vector<ostrel::CaptionCue> out;
    for (auto& cue : cues) {
        const auto start = edits.editedTime(cue.start);
        if (!start) continue;
        const auto end = edits.editedTime(cue.end, cue.start);
        const double length = cue.end - cue.start;
        std::vector<ostrel::CaptionWord> words;
        for (const auto& w : cue.words)
            if (const auto at = edits.editedTime(w.start, cue.start))
                words.push_back(ostrel::CaptionWord::make(w.text, *at, *at + (w.end - w.start)));
        cue.start = *start;
        cue.end = end && *end > *start ? *end : *start + std::fmax(length, 0.1);
        cue.words = std::move(words);
        out.push_back(std::move(cue));
    }
    return out;
}

}  // namespace

Transcriber::Answer LocalTranscriber::transcribe(const SpeechRequest& request, const Progress& progress,
                                                 const std::atomic<bool>* cancel) {
    ostrel::CaptionTranscriber::Request asked;
    asked.locale = request.locale;
    asked.maxWordsPerCue = request.maxWordsPerCue;
    asked.progress = progress;
    asked.cancel = cancel;
    if (request.source.file) return ostrel::CaptionTranscriber::transcribe(*request.source.file, asked);
    auto joined = ostrel::asset(request.source.footage);
    if (!joined.ok()) return base::fail(ostrel::CaptionError::noAudioTrack());
    auto heard = ostrel::CaptionTranscriber::transcribe(*joined, asked);
    if (!heard.ok() || !request.source.edits) return heard;
    return ontoCut(std::move(*heard), *request.source.edits);
}

LocalTranscriber& LocalTranscriber::shared() {
    static LocalTranscriber transcriber;
    return transcriber;
}

}  // namespace nimbalo
