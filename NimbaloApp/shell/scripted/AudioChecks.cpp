#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/editing/items/AudioWrites.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Selection.h"
#include "NimbaloApp/shell/scripted/PreviewReads.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "NimbaloApp/timeline/AudioRows.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace nimbalo::ShotScript {

namespace audio_checks {

std::string laneTitles(const std::vector<ostrel::AudioLane>& lanes) {
    std::vector<std::string> titles;
    for (const ostrel::AudioLane lane : lanes) titles.emplace_back(ostrel::title(lane));
    return ostrel::NumText::textList(titles);
}

// Each piece of the music: its start, its length (-1.0 without one) and where in the file it begins.
std::string musicPieces(const AppModel& m, const std::filesystem::path& music) {
    std::vector<std::string> pieces;
    for (const ostrel::AudioClip& clip : m.audio().clips)
        if (clip.url == music)
            pieces.push_back(ostrel::NumText::shortest(clip.start) + "+" +
                             ostrel::NumText::shortest(clip.duration.value_or(-1.0)) + "@" +
                             ostrel::NumText::fixed(clip.sourceIn, 2));
    return ostrel::NumText::textList(pieces);
}

}  // namespace audio_checks

ostrel::Task<> audioChecks(ShotRun& run) {
    using namespace audio_checks;
    AppModel& m = run.model;
    Features& w = run.window;
    const auto recording = run.env().path("NIMBALO_AUDIO").value_or(std::filesystem::path());
    const auto music = run.env().path("NIMBALO_MUSIC").value_or(std::filesystem::path());
    const auto sound = run.env().path("NIMBALO_SOUND").value_or(std::filesystem::path());
    for (const auto& file : {music, sound})
        if (!file.empty()) run.edited(w.items.soundUsable(file));
    if (run.ended() || !co_await run.openRecording(recording)) co_return;
    w.modes.switchMode(AppMode::edit);

    ostrel::AudioClip bed = ostrel::AudioClip::make(music, ostrel::AudioLane::music, 0);
    bed.loop = true;
    bed.fadeIn = 0.5;
    bed.fadeOut = 1.5;
    bed.duck = true;
    ostrel::AudioClip effect = ostrel::AudioClip::make(sound, ostrel::AudioLane::effects, 0.2);
    effect.volume = 0.9f;
    AudioWrites::setSetting(m, &ostrel::AudioSettings::clips, std::vector<ostrel::AudioClip>{bed, effect});
    w.items.placeOnEveryTap(effect.id);
    co_await run.wait(2);
    run.print("audio clips: " + std::to_string(m.audio().clips.size()) + " (taps " +
              std::to_string(m.editedTouches().tracks.size()) + "), lanes " + laneTitles(audiotrack::lanes(m)));

    m.transport().seek(m.query().trimStart());
    m.transport().play();
    co_await run.wait(1.5);
    run.print(std::string("preview audio playing: ") + (musicPlaying(m) ? "true" : "false"));

    m.transport().pause();
    m.select(Selection::audio(bed.id));
    m.transport().seek(m.query().trimStart() + 3);
    co_await run.wait(0.5);
    // The Split command with a sound clip selected: the clip splits, not the recording.
    run.edited(nimbalo::splitAtPlayhead(w));
    run.print("music after split: " + musicPieces(m, music));

    const size_t before = m.audio().clips.size();
    w.items.importFiles({sound, music});
    co_await run.wait(1.5);
    const auto& clips = m.audio().clips;
    std::vector<ostrel::AudioLane> last;
    for (size_t i = clips.size() > 2 ? clips.size() - 2 : 0; i < clips.size(); ++i) last.push_back(clips[i].lane);
    run.print("import media: +" + std::to_string(long(clips.size()) - long(before)) + ", lanes " +
              laneTitles(last));
    co_await run.shot("audio-timeline");
    run.end();
}

}  // namespace nimbalo::ShotScript
