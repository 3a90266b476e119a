// The agent's sound: the recording's level, clips added with their lane's
// defaults, changed and deleted as named steps, and files that are not
// regular files refused before anything changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../../model/ModelTestKit.h"
#include "../AudioRig.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/AudioOp.h"

namespace nimbalo {
namespace audio_op_test {

using nlohmann::json;
using test::refusalText;

// A temporary folder holding a file "song.m4a" and a FIFO "pipe".
struct Files {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("audio-op-" + ostrel::Uuid::random().string());
    Files() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "song.m4a") << "not really sound";
        mkfifo((dir / "pipe").c_str(), 0600);
    }
    ~Files() { std::filesystem::remove_all(dir); }
    std::string song() const { return (dir / "song.m4a").string(); }
};

json ran(test::ModelRig& rig, json args) { return AudioOp::run(rig.f(), args, "Claude"); }

TEST(AudioOp, TheRecordingsLevelKeepsWithinItsRange) {
    struct Case {
        json volume;
        float stored;
        std::string step;
    } cases[] = {{5, 2, "Recording Volume"}, {-1, 0, "Recording Volume"}, {0, 0, "Mute Recording"},
                 {"0.5", 0.5f, "Recording Volume"}};
    for (const Case& c : cases) {
        test::ModelRig rig;
        const json reply = ran(rig, {{"op", "recording"}, {"volume", c.volume}});
        EXPECT_EQ(rig.m().audio().recordingVolume, c.stored) << c.volume;
        EXPECT_EQ(reply["recording_volume"], double(c.stored)) << c.volume;
        EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: " + c.step) << c.volume;
    }
}

TEST(AudioOp, AddedClipsTakeTheirLanesDefaults) {
    Files files;
    test::ModelRig rig;
    const json music = ran(rig, {{"op", "add"}, {"path", files.song()}, {"lane", "Voice"}, {"length", 0.01},
                                 {"time", 4}, {"start", 2}});
    const ostrel::AudioClip& m = rig.m().audio().clips.at(0);
    EXPECT_EQ(m.lane, ostrel::AudioLane::music);
    EXPECT_EQ(m.volume, 0.8f);
    EXPECT_EQ(m.fadeIn, 0.5);
    EXPECT_EQ(m.fadeOut, 1.5);
    EXPECT_TRUE(m.loop && m.duck);
    EXPECT_EQ(m.duration, 0.05);
    EXPECT_EQ(m.start, 2);
    EXPECT_EQ(music["clip"]["length"], 0.05);
    EXPECT_EQ(music["note"], "Its beat is found in the background; edit_timeline op snap_to_beat then cuts to it.");
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Add Music");

    const json voice = ran(rig, {{"op", "add"}, {"path", files.song()}, {"lane", "voice"}, {"volume", 0.5},
                                 {"time", -3}});
    EXPECT_FALSE(voice.contains("note"));
    EXPECT_EQ(voice["clip"]["volume"], 0.5);
    EXPECT_EQ(voice["clip"]["start"], 0.0);
    EXPECT_EQ(voice["clip"]["loop"], false);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Add Voice-Over");

    const std::string a = music["clip"]["id"], b = voice["clip"]["id"];
    EXPECT_FALSE(ran(rig, {{"op", "set"}, {"ids", {a, b}}, {"volume", 9}}).contains("clip"));
    EXPECT_EQ(rig.m().audio().clips[1].volume, 2.0f);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Audio Change");
    const size_t steps = rig.m().history().size();
    EXPECT_TRUE(ran(rig, {{"op", "set"}, {"id", a}, {"volume", 2}}).contains("note"));
    EXPECT_EQ(rig.m().history().size(), steps);
    ran(rig, {{"op", "delete"}, {"id", a}});
    EXPECT_EQ(rig.m().audio().clips.size(), 1u);
    EXPECT_EQ(rig.m().undoTitle(), "Undo Claude: Delete Audio");
    EXPECT_EQ(ran(rig, {})["audio"].size(), 1u);
}

TEST(AudioOp, RefusalsChangeNothing) {
    Files files;
    test::ModelRig rig;
    const std::string id = ran(rig, {{"op", "add"}, {"path", files.song()}})["clip"]["id"];
    rig.m().setLocked(ostrel::TrackLane::music, true);
    const std::string locked = " row is locked on the timeline; the user has to unlock it first.";
    struct Case {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"op", "recording"}}, "BAD_REQUEST volume is needed: 0 mutes the recording, 1 is as recorded, up to 2."},
        {{{"op", "add"}, {"path", (files.dir / "pipe").string()}, {"lane", "voice"}},
         "NOT_FOUND path is an audio (or video) file on this Mac."},
        {{{"op", "add"}, {"path", "/dev/zero"}, {"lane", "voice"}},
         "NOT_FOUND path is an audio (or video) file on this Mac."},
        {{{"op", "add"}, {"path", (files.dir / "gone.m4a").string()}, {"lane", "voice"}},
         "NOT_FOUND path is an audio (or video) file on this Mac."},
        {{{"op", "add"}, {"path", files.song()}}, "LOCKED The Music" + locked},
        {{{"op", "delete"}, {"id", id}}, "LOCKED The Music" + locked},
        {{{"op", "set"}}, "BAD_REQUEST Say which: id (or ids), from describe_project."},
        {{{"op", "set"}, {"id", "x"}}, "NOT_FOUND Nothing in the project has id x: describe_project lists them."},
        {{{"op", "mute"}}, "BAD_REQUEST op is add, set, delete, recording or list"},
    };
    for (const Case& c : cases) {
        const test::Untouched before(rig.m());
        EXPECT_EQ(refusalText([&] { ran(rig, c.args); }), c.refusal) << c.args;
        EXPECT_EQ(test::Untouched(rig.m()), before) << c.args;
    }
    rig.m().setLocked(ostrel::TrackLane::video, true);
    EXPECT_EQ(refusalText([&] { ran(rig, {{"op", "recording"}, {"volume", 1}}); }), "LOCKED The Video" + locked);
}

TEST(AudioOp, AFileThatIsNoSoundIsRefusedWithItsReason) {
    Files files;
    test::ModelRig rig;
    test::FakeAudioFiles sounds;
    sounds.problems[files.song()] = "its sound can't be decoded";
    rig.f().items.ports.audioFiles = &sounds;
    const test::Untouched before(rig.m());
    EXPECT_EQ(refusalText([&] { ran(rig, {{"op", "add"}, {"path", files.song()}}); }),
              "BAD_REQUEST song.m4a can't be used as a sound: its sound can't be decoded.");
    EXPECT_EQ(test::Untouched(rig.m()), before);
}

}  // namespace audio_op_test
}  // namespace nimbalo
