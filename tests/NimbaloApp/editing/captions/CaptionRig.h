#pragma once
// A window over a 30 s recording whose captions come from a scripted
// transcriber; its blocking work runs at once, or waits for the test.
#include <QCoreApplication>
#include <deque>
#include <map>

#include "NimbaloApp/editing/captions/Captions.h"
#include "../../model/ModelTestKit.h"
#include "support/FakePrompter.h"
#include "support/GuiApp.h"
#include "support/HeldWorkers.h"

namespace nimbalo::test {

// Answers by file name (the recording: ""), reporting halfway and done; keeps
// what it was asked and the last progress function it was given.
class ScriptedTranscriber final : public Transcriber {
public:
    std::map<std::string, Answer> answers;
    std::vector<SpeechRequest> asked;
    Progress lastProgress;
    Answer transcribe(const SpeechRequest& request, const Progress& progress, const std::atomic<bool>*) override {
        asked.push_back(request);
        lastProgress = progress;
        progress(0.5);
        progress(1.0);
        const std::string key = request.source.file ? request.source.file->filename().string() : std::string();
        const auto it = answers.find(key);
        if (it == answers.end()) return std::vector<ostrel::CaptionCue>{};
        return it->second;
    }
};

inline ostrel::CaptionCue cueAt(double start, double end, std::string text) {
    ostrel::CaptionCue cue;
    cue.start = start;
    cue.end = end;
    cue.text = std::move(text);
    cue.words = {ostrel::CaptionWord{cue.text, start, end}};
    return cue;
}

struct CaptionRig {
    static constexpr double kLength = 30;
    VirtualScheduler clock;
    HeldWorkers workers;
    ScriptedTranscriber transcriber;
    FakePrompter panels;
    fakes::FakePreview* preview = nullptr;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<Features> features;
    std::vector<std::optional<ActivityRecord>> activityLog;
    QPropertyNotifier activityWatch;

    CaptionRig() {
        ensureApplication<QCoreApplication>();
        auto p = std::make_unique<fakes::FakePreview>();
        preview = p.get();
        model = std::make_unique<AppModel>(AppModel::Services{std::move(p), &clock, nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<Features>(*model);
        f().captions.ports.transcriber = &transcriber;
        f().captions.ports.locale = [] { return std::string("en-GB"); };
        m().setPrompter(&panels);
        m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", kLength));
        m().setSourceDuration(kLength);
        preview->durationValue = kLength;
        preview->trimEndValue = kLength;
        preview->hasRecordingAudioValue = true;
        clock.turn();
        clock.advance(1.0);
        m().resetHistory();
        activityWatch = m().bindableActivity().addNotifier([this] { activityLog.push_back(m().activity()); });
    }
    ~CaptionRig() {
        features.reset();
        model.reset();
    }
    AppModel& m() { return *model; }
    Features& f() { return *features; }
    Captions& captions() { return features->captions; }
    const std::vector<ostrel::CaptionCue>& cues() { return m().captions().cues; }
    std::optional<std::string> notice() { return m().window().timelineNotice(); }
    void addVoice(const std::string& file, double start, double speed = 1, double sourceIn = 0) {
        auto audio = m().audio();
        auto clip = ostrel::AudioClip::make("/voice/" + file, ostrel::AudioLane::voice, start);
        clip.speed = speed;
        clip.sourceIn = sourceIn;
        audio.clips.push_back(clip);
        m().setAudio(audio);
    }
    void setCues(std::vector<ostrel::CaptionCue> cues) {
        auto track = m().captions();
        track.cues = std::move(cues);
        m().setCaptions(track);
    }
};

}  // namespace nimbalo::test
