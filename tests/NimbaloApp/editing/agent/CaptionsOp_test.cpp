// The agent's captions: SRT text moved onto the timeline by the in point,
// looks, showing and clearing as named steps, a transcription awaited to its
// end, and refusals (a FIFO among them) that change nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../../model/ModelTestKit.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/CaptionsOp.h"

namespace nimbalo {
namespace captions_op_test {

using nlohmann::json;
using test::refusalText;

// Hears the cues it is given.
class Heard final : public Transcriber {
public:
    std::vector<ostrel::CaptionCue> cues;
    Answer transcribe(const SpeechRequest&, const Progress&, const std::atomic<bool>*) override { return cues; }
};

json ran(test::ModelRig& rig, json args) { return test::ranOp(&CaptionsOp::run, rig.f(), rig.clock, std::move(args)); }

const char* const kOneCue = "1\n00:00:01,000 --> 00:00:02,000\nHello there\n";

TEST(CaptionsOp, SrtCuesLandAfterTheInPoint) {
    test::ModelRig rig;
    rig.preview->trimTo(2, 10);
    const json reply = ran(rig, {{"op", "set_srt"}, {"srt", kOneCue}, {"path", "/nonexistent.srt"}});
    EXPECT_EQ(reply["captions"], json({{"on", true}, {"cues", 1}}));
    const ostrel::CaptionCue& cue = rig.m().captions().cues.at(0);
    EXPECT_DOUBLE_EQ(cue.start, 3);
    EXPECT_DOUBLE_EQ(cue.end, 4);
    for (const auto& w : cue.words) EXPECT_TRUE(w.start >= 3 && w.end <= 4) << w.text;
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Add Captions");
    EXPECT_EQ(rig.preview->captions, rig.m().captions());
    EXPECT_EQ(ran(rig, {})["captions"]["cues"], json::parse(R"([{"end":2.0,"start":1.0,"text":"Hello there"}])"));

    ran(rig, {{"op", "style"}, {"preset", "boldPop"}});
    EXPECT_EQ(rig.m().captions().style.preset, ostrel::CaptionPreset::boldPop);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Caption Style");
    ran(rig, {{"op", "off"}});
    EXPECT_FALSE(rig.m().captions().enabled);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Hide Captions");
    EXPECT_EQ(ran(rig, {{"op", "clear"}})["captions"], json({{"on", false}, {"cues", 0}}));
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Delete Captions");
}

TEST(CaptionsOp, ATranscriptionIsAwaitedToItsEnd) {
    test::ModelRig rig;
    Heard heard;
    rig.f().captions.ports.transcriber = &heard;
    rig.preview->hasRecordingAudioValue = true;
    EXPECT_EQ(refusalText([&] { ran(rig, {{"op", "transcribe"}}); }), "NO_SPEECH No speech was detected in the audio.");
    ostrel::CaptionCue cue;
    cue.start = 1;
    cue.end = 2;
    cue.text = "Hi";
    heard.cues = {cue};
    EXPECT_EQ(ran(rig, {{"op", "transcribe"}})["captions"]["cues"], 1);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Add Captions");

    test::ModelRig silent;
    EXPECT_EQ(refusalText([&] { ran(silent, {{"op", "transcribe"}}); }),
              "NO_SPEECH No spoken audio found. Record with audio or add a voice-over clip first.");
}

TEST(CaptionsOp, RefusalsChangeNothing) {
    test::ModelRig rig;
    ran(rig, {{"op", "set_srt"}, {"srt", kOneCue}});
    const std::filesystem::path fifo =
        std::filesystem::temp_directory_path() / ("captions-op-" + ostrel::Uuid::random().string());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string needed = "BAD_REQUEST srt (SRT or WebVTT text) or path to a .srt/.vtt file is needed.";
    struct Case {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"op", "set_srt"}, {"srt", ""}}, "BAD_REQUEST No captions could be read from that."},
        {{{"op", "set_srt"}, {"path", fifo.string()}}, needed},
        {{{"op", "set_srt"}, {"path", "/dev/zero"}}, needed},
        {{{"op", "set_srt"}}, needed},
        {{{"op", "style"}, {"preset", "BoldPop"}},
         "BAD_REQUEST preset is one of boldPop, cleanPill, editorial, outline, minimal"},
        {{{"op", "show"}}, "BAD_REQUEST op is transcribe, set_srt, style, on, off, clear or list"},
        {{{"op", "set_srt"}, {"srt", "1\n00:00:00,000 --> 00:00:01,000\n" + std::string(2001, 'w') + "\n"}},
         "BAD_REQUEST A caption's text is at most 2000 characters; this one has 2001. Shorten it."},
    };
    for (const Case& c : cases) {
        const test::Untouched before(rig.m());
        EXPECT_EQ(refusalText([&] { ran(rig, c.args); }), c.refusal) << c.args;
        EXPECT_EQ(test::Untouched(rig.m()), before) << c.args;
    }
    std::filesystem::remove(fifo);
    rig.m().setLocked(ostrel::TrackLane::captions, true);
    // Every sub-op but list is refused on the locked row, by the captions'
    // own forms inside the step (the transcription's too); none leaves a trace.
    for (const json& args : {json{{"op", "show"}}, json{{"op", "set_srt"}, {"srt", kOneCue}},
                             json{{"op", "style"}, {"preset", "boldPop"}}, json{{"op", "on"}}, json{{"op", "off"}},
                             json{{"op", "clear"}}, json{{"op", "transcribe"}}}) {
        const test::Untouched before(rig.m());
        EXPECT_EQ(refusalText([&] { ran(rig, args); }),
                  "LOCKED The Captions row is locked on the timeline; the user has to unlock it first.")
            << args;
        EXPECT_EQ(test::Untouched(rig.m()), before) << args;
    }
    EXPECT_EQ(ran(rig, {})["captions"]["cues"].size(), 1u);
}

}  // namespace captions_op_test
}  // namespace nimbalo
