#include "OstrelKit/analysis/CaptionTranscriber.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>
#include <system_error>

#include <pocketsphinx.h>

#include "OstrelKit/media/AudioReader.h"
#include "OstrelKit/media/AudioWriter.h"
#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/CaptionSRT.h"

#ifndef OSTREL_SPEECH_MODELS
#error "the build names the folder of the packaged speech models"
#endif

namespace ostrel {

std::string CaptionError::description() const {
    switch (kind) {
        case Kind::recognizerUnavailable:
            return "On-device speech recognition isn't available for " + detail +
                   " on this Mac. Download dictation/speech languages in System Settings \u203A Keyboard \u203A "
                   "Dictation.";
        case Kind::transcriptionFailed: return "Couldn't transcribe the audio: " + detail;
        case Kind::permissionDenied:
            return "Speech recognition permission was denied. Enable it in System Settings \u203A Privacy & "
                   "Security \u203A Speech Recognition.";
        case Kind::noAudioTrack:
            return "This file has no audio track to transcribe. Add a voice-over or record with audio first.";
        case Kind::cancelled: return "Transcription was cancelled.";
    }
    return {};
}

namespace CaptionTranscriber {

namespace {

constexpr int kRate = 16000;  // what the acoustic model was trained on
constexpr size_t kChunk = 4096;
constexpr double kMaxGap = 0.65;
constexpr int64_t kMaxChars = 34;

// The temporary copy of the sound; removed on every way out.
class TempAudio {
public:
    TempAudio() {
        std::error_code ec;
        path_ = std::filesystem::temp_directory_path(ec) / ("kestrune-captions-" + Uuid::random().string() + ".m4a");
    }
    ~TempAudio() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);  // gone already is fine
    }
    TempAudio(const TempAudio&) = delete;
    TempAudio& operator=(const TempAudio&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct DecoderDeleter {
    void operator()(ps_decoder_t* d) const { ps_free(d); }
};
struct ConfigDeleter {
    void operator()(cmd_ln_t* c) const { cmd_ln_free_r(c); }
};

// Fillers and silences of the recogniser carry no words; alternative
// pronunciations are marked "word(2)".
std::optional<std::string> spoken(const char* raw) {
    std::string w = raw ? raw : "";
    if (w.empty() || w.front() == '<' || w.front() == '[') return std::nullopt;
    if (const auto paren = w.find('('); paren != std::string::npos && paren > 0) w.resize(paren);
    return w;
}

// The sound of the asset laid as one track from its start.
AudioMix soundOf(const JoinedAsset& asset) {
    AudioTrack track;
    for (const SoundPiece& s : asset.sound) track.pieces.push_back({s.file, s.sourceIn, s.at, s.length, 1});
    AudioMix mix;
    mix.tracks.push_back(std::move(track));
    return mix;
}

Result<std::vector<CaptionWord>, CaptionError> recognizeFile(const SpeechModel& model,
                                                            const std::filesystem::path& audio,
                                                            const Request& request) {
    std::unique_ptr<cmd_ln_t, ConfigDeleter> config(
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.acoustic.c_str(), "-lm", model.language.c_str(), "-dict",
                    model.dictionary.c_str(), "-logfn", "/dev/null", nullptr));
    if (!config) return fail(CaptionError::transcriptionFailed("the speech model cannot be loaded"));
    std::unique_ptr<ps_decoder_t, DecoderDeleter> decoder(ps_init(config.get()));
    if (!decoder) return fail(CaptionError::transcriptionFailed("the speech model cannot be loaded"));
    const double frameRate = std::max<int32_t>(cmd_ln_int32_r(config.get(), "-frate"), 1);

    AudioReader::Request pcm;
    pcm.rate = kRate;
    pcm.channels = 1;
    auto reader = AudioReader::open(audio, pcm);
    if (!reader) return fail(CaptionError::transcriptionFailed(reader.error().description()));
    if (ps_start_utt(decoder.get()) < 0) return fail(CaptionError::transcriptionFailed("recognition did not start"));
    std::vector<float> samples;
    std::vector<int16_t> chunk;
    while (true) {
        if (request.cancel && *request.cancel) return fail(CaptionError::cancelled());
        samples.clear();
        auto n = (*reader)->read(samples, kChunk);
        if (!n) return fail(CaptionError::transcriptionFailed(n.error().description()));
        if (*n == 0) break;
        chunk.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            chunk[i] = int16_t(std::lround(std::clamp(samples[i] * 32768.0f, -32768.0f, 32767.0f)));
        if (ps_process_raw(decoder.get(), chunk.data(), chunk.size(), FALSE, FALSE) < 0)
            return fail(CaptionError::transcriptionFailed("the speech could not be decoded"));
    }
    if (ps_end_utt(decoder.get()) < 0) return fail(CaptionError::transcriptionFailed("recognition did not end"));
    if (request.progress) request.progress(0.7);  // the one final result

    std::vector<CaptionWord> words;
    for (ps_seg_t* seg = ps_seg_iter(decoder.get()); seg; seg = ps_seg_next(seg)) {
        const auto text = spoken(ps_seg_word(seg));
        if (!text) continue;
        int first = 0, last = 0;
        ps_seg_frames(seg, &first, &last);
        words.push_back(word({*text, first / frameRate, (last - first + 1) / frameRate}, request.timeOffset));
    }
    return words;
}

}  // namespace

CaptionWord word(const Segment& s, double o) {
    CaptionWord w;
    w.text = s.text;
    w.start = std::max(o + s.timestamp, 0.0);
    const double end = std::max(o + s.timestamp + std::max(s.duration, 0.06), 0.0);
    w.end = std::max(end, w.start + 0.04);
    return w;
}

SpeechModel SpeechModel::english() {
    const std::filesystem::path base = std::filesystem::path(OSTREL_SPEECH_MODELS) / "en-us";
    return {base / "en-us", base / "en-us.lm.bin", base / "cmudict-en-us.dict"};
}

bool SpeechModel::installed() const {
    std::error_code ec;
    return std::filesystem::is_directory(acoustic, ec) && std::filesystem::is_regular_file(language, ec) &&
           std::filesystem::is_regular_file(dictionary, ec);
}

Result<SpeechModel, CaptionError> recognizer(const std::string& locale) {
    const QLocale::Language language = QLocale(QString::fromStdString(locale)).language();
    // Only English is recognised here; a text that names no language at all
    // is taken as English, as the system would.
    if (language != QLocale::English && language != QLocale::C && language != QLocale::AnyLanguage)
        return fail(CaptionError::recognizerUnavailable(locale));
    SpeechModel model = SpeechModel::english();
    if (!model.installed()) return fail(CaptionError::recognizerUnavailable(locale));
    return model;
}

Result<std::vector<CaptionCue>, CaptionError> transcribe(const JoinedAsset& asset, const Request& request) {
    if (!asset.hasSound()) return fail(CaptionError::noAudioTrack());
    auto model = recognizer(request.locale);
    if (!model) return fail(model.error());
    return transcribe(asset, *model, request);
}

Result<std::vector<CaptionCue>, CaptionError> transcribe(const JoinedAsset& asset, const SpeechModel& model,
                                                         const Request& request) {
    if (!asset.hasSound()) return fail(CaptionError::noAudioTrack());
    if (request.progress) request.progress(0.1);
    TempAudio temp;
    if (auto copied = AudioWriter::writeFile(soundOf(asset), temp.path(), request.cancel); !copied) {
        if (copied.error().kind == ExportError::Kind::cancelled) return fail(CaptionError::cancelled());
        const std::string m = copied.error().message;
        return fail(CaptionError::transcriptionFailed(m.empty() ? "audio extraction failed" : m));
    }
    if (request.progress) request.progress(0.3);
    auto words = recognizeFile(model, temp.path(), request);
    if (!words) return fail(words.error());
    if (request.progress) request.progress(1.0);
    return CaptionSRT::groupWords(*words, request.maxWordsPerCue, kMaxGap, kMaxChars);
}

Result<std::vector<CaptionCue>, CaptionError> transcribe(const std::filesystem::path& file, const Request& request) {
    auto facts = MovieFacts::load(file);
    if (!facts || !facts->hasSound) return fail(CaptionError::noAudioTrack());
    JoinedAsset asset;
    asset.sound.push_back({file, 0, 0, facts->duration});
    asset.rangeEnd = facts->duration;
    return transcribe(asset, request);
}

}  // namespace CaptionTranscriber
}  // namespace ostrel
