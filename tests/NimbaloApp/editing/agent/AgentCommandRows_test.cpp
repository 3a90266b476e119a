// The agent ops that are window commands too run the catalogue's row: where
// the row cannot run, the agent is told so by its own typed refusal and
// nothing changes; where it can, the row's work is the agent's step.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/CaptionsOp.h"
#include "NimbaloApp/editing/agent/PolishOp.h"
#include "NimbaloApp/editing/agent/TimelineOp.h"
#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {
namespace agent_command_rows_test {

using nlohmann::json;

class Heard final : public Transcriber {
public:
    std::vector<ostrel::CaptionCue> cues;
    Answer transcribe(const SpeechRequest&, const Progress&, const std::atomic<bool>*) override { return cues; }
};

ostrel::Task<> idlePolish() { co_return; }

using Op = ostrel::Task<json> (*)(Features&, json, std::string);

struct Rig : test::ModelRig {
    Heard heard;
    int polishes = 0;

    explicit Rig(bool footage) : test::ModelRig(footage) {
        f().review.polishRun = [this](ostrel::CancelToken) {
            ++polishes;
            return idlePolish();
        };
        f().captions.ports.transcriber = &heard;
        preview->hasRecordingAudioValue = true;
    }
    void music(std::optional<std::vector<double>> beats) {
        const auto clip = ostrel::AudioClip::make("/m/song.wav", ostrel::AudioLane::music, 0);
        if (beats) {
            ostrel::BeatGrid grid;
            grid.bpm = 120;
            grid.beats = *beats;
            f().timing.setBeatGrids({{clip.url, grid}});
        }
        f().items.setAudioLengths({{clip.url, 60.0}});
        auto a = m().audio();
        a.clips.push_back(clip);
        m().setAudio(a);
        settle();
        m().resetHistory();
    }
    void spoken() {
        ostrel::CaptionCue cue;
        cue.start = 1;
        cue.end = 2;
        cue.text = "Hi";
        heard.cues = {cue};
    }
};

TEST(AgentCommandRows, AnOpThatIsAWindowCommandAnswersAsItsRowAllows) {
    const json polish = json::object(), snap = {{"op", "snap_to_beat"}}, transcribe = {{"op", "transcribe"}};
    const std::string busy =
        "BUSY Trevanta is still looking at the recording (or polishing already): try again in a moment.";
    struct Case {
        const char* state;
        CommandId row;
        Op op;
        json args;
        bool footage;
        std::function<void(Rig&)> setUp;
        std::string answer;  // "none": the op ran the row's work
    } cases[] = {
        {"polish", CommandId::refineVideo, &PolishOp::run, polish, true, [](Rig&) {}, "none"},
        {"polish while taps are found", CommandId::refineVideo, &PolishOp::run, polish, true,
         [](Rig& r) { r.f().scans.setDetectingTaps(true); }, busy},
        {"polish while one runs", CommandId::refineVideo, &PolishOp::run, polish, true,
         [](Rig& r) { r.m().setPolishing(true); }, busy},
        {"polish without a recording", CommandId::refineVideo, &PolishOp::run, polish, false, [](Rig&) {}, busy},
        {"snap", CommandId::snapToBeat, &TimelineOp::run, snap, true, [](Rig& r) { r.music({{0.5, 1, 1.5, 2}}); },
         "none"},
        {"snap without music", CommandId::snapToBeat, &TimelineOp::run, snap, true, [](Rig&) {},
         "NO_BEAT Add music with a beat first (edit_audio op add)."},
        {"snap before the beat is found", CommandId::snapToBeat, &TimelineOp::run, snap, true,
         [](Rig& r) { r.music(std::nullopt); },
         "NO_BEAT The music has no steady beat (or it's still being found: try again in a moment)."},
        {"captions", CommandId::generateCaptions, &CaptionsOp::run, transcribe, true, [](Rig& r) { r.spoken(); },
         "none"},
        {"captions without a recording", CommandId::generateCaptions, &CaptionsOp::run, transcribe, false,
         [](Rig& r) { r.spoken(); }, "NO_SPEECH No speech was found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Rig rig(c.footage);
        c.setUp(rig);
        const bool runs = c.answer == "none";
        EXPECT_EQ(Commands::get(c.row).canRun(rig.f(), {}), runs);
        const test::Untouched before(rig.m());
        EXPECT_EQ(test::refusalText([&] { test::ranOp(c.op, rig.f(), rig.clock, c.args); }), c.answer);
        if (!runs) {
            EXPECT_EQ(test::Untouched(rig.m()), before);
        }
        EXPECT_EQ(rig.polishes, c.row == CommandId::refineVideo && runs ? 1 : 0);
    }
}

}  // namespace agent_command_rows_test
}  // namespace nimbalo
