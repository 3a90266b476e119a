#include "NimbaloApp/editing/captions/Captions.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "NimbaloApp/editing/WorkerReports.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/timeline/CaptionSRT.h"

namespace nimbalo {

using ostrel::CaptionCue;
using ostrel::CaptionWord;

namespace {

constexpr double kNewCueLength = 2.5;
constexpr double kShortestNewCue = 0.3;
constexpr double kLatestStartBeforeEnd = 0.5;
constexpr double kShortestCaptionWord = 0.04;
constexpr double kShortestSpread = 0.1;

// A transcription that failed with the recogniser's own error.
struct HeardError {
    ostrel::CaptionError error;
};

void sortByStart(std::vector<CaptionCue>& cues) {
    std::stable_sort(cues.begin(), cues.end(), [](const CaptionCue& a, const CaptionCue& b) { return a.start < b.start; });
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v') {
            if (!piece.empty()) out.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += ch;
        }
    }
    if (!piece.empty()) out.push_back(std::move(piece));
    return out;
}

std::string systemLocale() { return QLocale::system().name().replace('_', '-').toStdString(); }

}  // namespace

Captions::Captions(AppModel& model, Modes& modes, Scans& scans)
    : model_(model), modes_(modes), scans_(scans), work_(model.tasks()) {
    model_.onCancelActivity([this] { stop(); });
    model_.onTearDown([this] { stop(); });
}

bool Captions::hasRecording() const { return model_.footage() && model_.footage()->first(); }

void Captions::stop() { work_.cancel(); }

// ---- the rules

double Captions::onTimeline(double t, const ostrel::AudioClip& clip, double trimStart) {
    return trimStart + clip.start + (t - clip.sourceIn) / clip.rate();
}

std::vector<CaptionCue> Captions::onTimeline(std::vector<CaptionCue> cues, const ostrel::AudioClip& clip,
                                             double trimStart) {
    for (auto& cue : cues) {
        cue.start = onTimeline(cue.start, clip, trimStart);
        cue.end = onTimeline(cue.end, clip, trimStart);
        for (auto& w : cue.words) {
            w.start = onTimeline(w.start, clip, trimStart);
            w.end = onTimeline(w.end, clip, trimStart);
        }
    }
    return cues;
}

std::string Captions::generatedText(size_t count) {
    return "Generated " + std::to_string(count) + " caption" + (count == 1 ? "" : "s") + " on device.";
}

CaptionCue Captions::newCue(double t, double d) {
    const double start = std::fmax(0.0, std::fmin(t, std::fmax(d - kLatestStartBeforeEnd, 0.0)));
    const double end = std::fmax(start + kShortestNewCue, std::fmin(start + kNewCueLength, d));
    const std::string text = "Your caption here";
    std::vector<CaptionWord> words;
    const auto parsed = ostrel::CaptionSRT::parse("1\n00:00:00,000 --> 00:00:02,500\n" + text);
    if (!parsed.empty())
        for (const auto& w : parsed.front().words) {
            const double ws = start + w.start;
            words.push_back(CaptionWord{w.text, ws, std::fmax(ws + kShortestCaptionWord, start + w.end)});
        }
    CaptionCue cue;
    cue.start = start;
    cue.end = end;
    cue.text = text;
    cue.words = std::move(words);
    return cue;
}

CaptionCue Captions::edited(const CaptionCue& old, CaptionCue v) {
    if (v.text == old.text) {
        if (v.start != old.start || v.end != old.end) {
            CaptionCue moved = old;
            moved.retime(v.start, v.end);
            v.words = std::move(moved.words);
        }
        return v;
    }
    const auto pieces = wordsOf(v.text);
    const double span = std::fmax(v.end - v.start, kShortestSpread);
    const double k = double(pieces.size());
    v.words.clear();
    for (size_t j = 0; j < pieces.size(); ++j) {
        const double ws = v.start + span * double(j) / k;
        v.words.push_back(CaptionWord{pieces[j], ws, std::fmax(ws + kShortestCaptionWord, v.start + span * double(j + 1) / k)});
    }
    return v;
}

// ---- generation

void Captions::generateCaptions() {
    if (!hasRecording() || model_.transcribingCaptions()) return;
    noticed(model_, generate());
}

EditStatus Captions::generate() {
    if (auto open = laneOpen(model_, ostrel::TrackLane::captions); !open) return open;
    if (!hasRecording() || model_.transcribingCaptions()) return ostrel::Ok{};
    std::vector<ostrel::AudioClip> voices;
    for (const auto& clip : model_.audio().clips)
        if (clip.lane == ostrel::AudioLane::voice) voices.push_back(clip);
    const bool video = !ostrel::MediaInput::isImage(*model_.footage()->first());
    if (voices.empty() && (!model_.query().hasRecordingAudio() || !video)) {
        const std::string text = "No spoken audio found. Record with audio or add a voice-over clip first.";
        model_.setCaptionStatus(text);
        model_.notify(text);
        return ostrel::Ok{};
    }
    model_.setTranscribingCaptions(true);
    model_.setCaptionStatus("");
    model_.setActivity(ActivityRecord{kGeneratingTitle, 0.05});
    const int64_t maxWords = model_.captions().style.maxWordsPerCue;
    const double trimStart = model_.query().trimStart();
    SpeechSource recording{std::nullopt, *model_.footage(), model_.edits()};
    model_.tasks().keep(generation(std::move(voices), std::move(recording), maxWords, trimStart, work_.begin()));
    return ostrel::Ok{};
}

ostrel::Task<std::vector<CaptionCue>> Captions::heard(SpeechRequest request, double from, double share,
                                                      ostrel::LatestWork::Ticket ticket) {
    Transcriber* transcriber = ports.transcriber ? ports.transcriber : &LocalTranscriber::shared();
    const CancelFlag cancel(ticket.token);
    // A report that arrives once the generation has ended finds the relay
    // gone, or the flag down: the indicator stays off.
    const ProgressRelay relay([this, from, share](double p) {
        if (model_.transcribingCaptions()) model_.setActivity(ActivityRecord{kGeneratingTitle, from + p * share});
    });
    auto work = [transcriber, request = std::move(request), flag = cancel.flag(),
                 report = relay.reporter()]() { return transcriber->transcribe(request, report, flag.get()); };
    auto answer = co_await ostrel::onWorker(model_.workers(), ticket.token, work);
    if (!answer.ok()) throw HeardError{answer.error()};
    co_return std::move(*answer);
}

ostrel::Task<> Captions::generation(std::vector<ostrel::AudioClip> voices, SpeechSource recording, int64_t maxWords,
                                    double trimStart, ostrel::LatestWork::Ticket ticket) {
    const std::string locale = ports.locale ? ports.locale() : systemLocale();
    std::string failure;
    bool stopped = false;
    std::vector<CaptionCue> gathered;
    try {
        if (!voices.empty()) {
            const double n = double(voices.size());
            for (size_t i = 0; i < voices.size(); ++i) {
                ticket.token.check();
                SpeechRequest request{SpeechSource{voices[i].url, {}, std::nullopt}, locale, maxWords};
                auto cues = co_await heard(std::move(request), double(i) / n, 1.0 / n, ticket);
                for (auto& cue : onTimeline(std::move(cues), voices[i], trimStart)) gathered.push_back(std::move(cue));
            }
        } else {
            // Named first: GCC 12 mishandles a temporary made inside a co_await expression.
            SpeechRequest request{std::move(recording), locale, maxWords};
            gathered = co_await heard(std::move(request), 0, 1, ticket);
        }
        ticket.token.check();
    } catch (const ostrel::Cancelled&) {
        stopped = true;
    } catch (const HeardError& e) {
        if (e.error.kind == ostrel::CaptionError::Kind::cancelled)
            stopped = true;
        else
            failure = e.error.description();
    } catch (...) {
        failure = AppModel::friendly(std::current_exception());
    }
    if (stopped) {
        model_.setCaptionStatus("Stopped.");
    } else if (!failure.empty()) {
        model_.setCaptionStatus(failure);
        model_.notify(failure);
    } else if (gathered.empty()) {
        const std::string text = "No speech was detected in the audio.";
        model_.setCaptionStatus(text);
        model_.notify(text);
    } else {
        sortByStart(gathered);
        model_.checkpoint();
        auto track = model_.captions();
        track.cues = gathered;
        track.enabled = true;
        model_.setCaptions(track);
        model_.setCaptionStatus(generatedText(gathered.size()));
        modes_.switchMode(AppMode::edit);
        model_.select(Selection::caption(gathered.front().id));
    }
    finish();
}

void Captions::finish() {
    if (model_.transcribingCaptions()) model_.setTranscribingCaptions(false);
    if (!scans_.scanningPrivacy() && !scans_.detectingTaps()) model_.setActivity(std::nullopt);
    auto waiters = std::move(generatedWaiters_);
    generatedWaiters_.clear();
    for (auto& done : waiters) done();
}

ostrel::Task<> Captions::generated(ostrel::CancelToken token) {
    if (!model_.transcribingCaptions()) co_return;
    // The running generation's end, heard in finish().
    auto waiting = [this](std::function<void()> answer) { generatedWaiters_.push_back(std::move(answer)); };
    co_await ostrel::answered<void>(std::move(token), waiting);
}

// ---- cues by hand

void Captions::setCues(std::vector<CaptionCue> cues) {
    auto track = model_.captions();
    track.cues = std::move(cues);
    model_.setCaptions(track);
}

EditStatus Captions::showCues(std::vector<CaptionCue> cues) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::captions); !open) return open;
    setCues(std::move(cues));
    model_.updateCaptions([](ostrel::CaptionTrack& t) { t.enabled = true; });
    return ostrel::Ok{};
}

EditStatus Captions::applyLook(ostrel::CaptionPreset preset) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::captions); !open) return open;
    model_.updateCaptions([&](ostrel::CaptionTrack& t) { ostrel::apply(preset, t.style); });
    return ostrel::Ok{};
}

EditStatus Captions::setShown(bool on) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::captions); !open) return open;
    model_.updateCaptions([on](ostrel::CaptionTrack& t) { t.enabled = on; });
    return ostrel::Ok{};
}

EditStatus Captions::removeAllCues() {
    if (auto open = laneOpen(model_, ostrel::TrackLane::captions); !open) return open;
    setCues({});
    return ostrel::Ok{};
}

void Captions::addCaptionCue() {
    if (!hasRecording() || noticed(model_, laneOpen(model_, ostrel::TrackLane::captions))) return;
    model_.checkpoint();
    const CaptionCue cue = newCue(model_.query().time(), model_.query().duration());
    auto track = model_.captions();
    track.enabled = true;
    track.cues.push_back(cue);
    sortByStart(track.cues);
    model_.setCaptions(track);
    modes_.switchMode(AppMode::edit);
    model_.select(Selection::caption(cue.id));
    model_.window().setShowInspector(true);
}

void Captions::removeCaptionCue(const ostrel::Uuid& id) {
    auto cues = model_.captions().cues;
    if (std::none_of(cues.begin(), cues.end(), [&](const CaptionCue& c) { return c.id == id; })) return;
    model_.checkpoint();
    std::erase_if(cues, [&](const CaptionCue& c) { return c.id == id; });
    setCues(std::move(cues));
    const Selection gone = Selection::caption(id);
    if (model_.selection() == gone) model_.select(std::nullopt);
    auto also = model_.alsoSelected();
    if (std::erase(also, gone) > 0) model_.setAlsoSelected(also);
}

void Captions::clearCaptions() {
    if (model_.captions().cues.empty()) return;
    model_.checkpoint();
    setCues({});
    const auto isCaption = [](const Selection& s) { return s.kind == Selection::Kind::caption; };
    if (const auto s = model_.selection(); s && isCaption(*s)) model_.select(std::nullopt);
    auto also = model_.alsoSelected();
    if (std::erase_if(also, isCaption) > 0) model_.setAlsoSelected(also);
}

std::optional<Binding<CaptionCue>> Captions::binding(const ostrel::Uuid& id) const {
    AppModel* m = &model_;
    const auto& cues = m->captions().cues;
    const auto found = std::find_if(cues.begin(), cues.end(), [&](const CaptionCue& c) { return c.id == id; });
    if (found == cues.end()) return std::nullopt;
    auto fallback = std::make_shared<const CaptionCue>(*found);
    return Binding<CaptionCue>(
        [m, id, fallback] {
            for (const auto& c : m->captions().cues)
                if (c.id == id) return c;
            return *fallback;
        },
        [m, id](const CaptionCue& v) {
            auto track = m->captions();
            for (auto& c : track.cues)
                if (c.id == id) {
                    c = edited(c, v);
                    m->setCaptions(track);
                    return;
                }
        },
        [m](std::function<void()> changed) -> std::shared_ptr<void> {
            return std::make_shared<QPropertyNotifier>(m->bindableCaptions().addNotifier(std::move(changed)));
        });
}

Binding<ostrel::CaptionTrack> captionTrackBinding(AppModel& model) {
    AppModel* m = &model;
    return Binding<ostrel::CaptionTrack>::observed(m->bindableCaptions(),
                                                   [m](const ostrel::CaptionTrack& t) { m->setCaptions(t); });
}

void applyCaptionPreset(AppModel& model, ostrel::CaptionPreset preset) {
    model.checkpoint();
    model.updateCaptions([&](ostrel::CaptionTrack& t) { ostrel::apply(preset, t.style); });
}

}  // namespace nimbalo
