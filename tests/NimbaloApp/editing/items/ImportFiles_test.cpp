// Importing a mix of files: recordings and screenshots join the footage,
// sounds go to the music or effects lane by their length.
#include <gtest/gtest.h>

#include <map>

#include "../EditingRig.h"
#include "support/FakePrompter.h"

namespace nimbalo {
namespace {

using ostrel::AudioLane;
using test::EditingRig;
namespace ClipCheck = ostrel::ClipCheck;
using Paths = std::vector<std::filesystem::path>;

class Lengths final : public AudioFiles {
public:
    std::map<std::filesystem::path, double> lengths;
    std::vector<std::filesystem::path> read;
    double length(const std::filesystem::path& f) override {
        read.push_back(f);
        return lengths.contains(f) ? lengths[f] : 0;
    }
    std::vector<float> peaks(const std::filesystem::path&, int) override { return {}; }
    std::optional<std::string> soundProblem(const std::filesystem::path&) override { return std::nullopt; }
    std::optional<double> pictureAspect(const std::filesystem::path&) override { return std::nullopt; }
    std::optional<ostrel::BeatGrid> beats(const std::filesystem::path&, double) override { return std::nullopt; }
};

struct ImportRig : EditingRig {
    test::FakePrompter panels;
    Lengths files;
    std::map<std::filesystem::path, ClipCheck::Info> facts;
    ImportRig() {
        m().setPrompter(&panels);
        f().items.ports.audioFiles = &files;
        facts["/clips/Take 3.mov"] = {kLength, 0.46f, 0, "phone, portrait", false};
        f().recording.ports().clipReader =
            [this](const std::filesystem::path& f) -> ostrel::Result<ClipCheck::Info, ClipCheck::InfoError> {
            auto it = facts.find(f);
            if (it == facts.end()) return base::fail(ClipCheck::InfoError{ClipCheck::Problem::notAVideo()});
            return it->second;
        };
    }
    std::vector<std::pair<std::filesystem::path, AudioLane>> lanes() {
        std::vector<std::pair<std::filesystem::path, AudioLane>> out;
        for (const auto& c : m().audio().clips) out.push_back({c.url, c.lane});
        return out;
    }
};

TEST(ImportFiles, FootageJoinsTheRecordingAndSoundsTakeTheirLane) {
    const struct {
        double mp3;
        AudioLane lane;
    } cases[] = {{8.5, AudioLane::music}, {8.0, AudioLane::effects}};
    for (const auto& c : cases) {
        ImportRig rig;
        rig.facts["/in/take.mov"] = {4, 0.46f, 0, "phone, portrait", false};
        rig.facts["/in/shot.PNG"] = {3, 0.46f, 0, "phone, portrait", true};
        rig.files.lengths["/in/song.mp3"] = c.mp3;
        EXPECT_TRUE(rig.f().items.importFiles({"/in/take.mov", "/in/shot.PNG", "/in/song.mp3"}));
        EXPECT_EQ(rig.m().window().mode(), AppMode::edit);
        rig.settle();
        ASSERT_EQ(rig.m().footage()->clips.size(), 3u) << c.mp3;
        EXPECT_EQ(rig.m().footage()->clips[1].url, "/in/take.mov");
        EXPECT_EQ(rig.m().footage()->clips[2].url, "/in/shot.PNG");
        EXPECT_EQ(rig.lanes(), (std::vector<std::pair<std::filesystem::path, AudioLane>>{{"/in/song.mp3", c.lane}}))
            << c.mp3;
    }
}

TEST(ImportFiles, AMovieWithSoundIsFootageAndOtherFilesAreIgnored) {
    ImportRig rig;
    EXPECT_FALSE(rig.f().items.importFiles({"/in/Project.kestrune", "/in/notes.txt", "/in/noextension"}));
    rig.settle();
    EXPECT_EQ(rig.m().window().mode(), AppMode::style);
    EXPECT_TRUE(rig.m().audio().clips.empty());
    EXPECT_TRUE(rig.files.read.empty());

    rig.facts["/in/demo.mp4"] = {5, 0.46f, 0, "phone, portrait", false};
    EXPECT_TRUE(rig.f().items.importFiles({"/in/demo.mp4"}));
    rig.settle();
    ASSERT_EQ(rig.m().footage()->clips.size(), 2u);
    EXPECT_TRUE(rig.m().audio().clips.empty());
    EXPECT_TRUE(rig.files.read.empty());
}

TEST(ImportFiles, LongSoundsAreMusicTheRestEffectsEachAStepOfItsOwn) {
    ImportRig rig;
    rig.preview->timeValue = 5;
    rig.files.lengths = {{"/s/theme.m4a", 95}, {"/s/click.wav", 0.3}, {"/s/loop.aiff", 12}};
    // Lengths read while the files are dropped, not the stand-in 0 of a read under way.
    auto known = rig.f().items.audioLengths();
    known["/s/theme.m4a"] = 0;
    rig.f().items.setAudioLengths(known);
    const auto before = rig.m().historyPosition();
    EXPECT_TRUE(rig.f().items.importFiles({"/s/theme.m4a", "/s/click.wav", "/s/broken.wav", "/s/loop.aiff"}));
    EXPECT_TRUE(rig.m().audio().clips.empty());  // sorted on a later turn
    rig.settle();
    ASSERT_GE(rig.files.read.size(), 4u);
    EXPECT_EQ(Paths(rig.files.read.begin(), rig.files.read.begin() + 4),
              (Paths{"/s/theme.m4a", "/s/click.wav", "/s/broken.wav", "/s/loop.aiff"}));
    EXPECT_EQ(rig.lanes(), (std::vector<std::pair<std::filesystem::path, AudioLane>>{
                               {"/s/theme.m4a", AudioLane::music},
                               {"/s/loop.aiff", AudioLane::music},
                               {"/s/click.wav", AudioLane::effects},
                               {"/s/broken.wav", AudioLane::effects},
                           }));
    EXPECT_EQ(rig.m().audio().clips[0].start, 0);
    EXPECT_EQ(rig.m().audio().clips[2].start, 5);
    EXPECT_EQ(rig.f().items.selectedAudio(), rig.m().audio().clips[3].id);
    EXPECT_EQ(rig.m().historyPosition(), before + 2);
    rig.m().undo();
    EXPECT_EQ(rig.lanes().size(), 2u);

    // A locked lane keeps its sounds out; the other lane still takes its own.
    ImportRig locked;
    locked.files.lengths = {{"/s/theme.m4a", 95}, {"/s/click.wav", 0.3}};
    locked.m().setLocked(ostrel::TrackLane::music, true);
    locked.f().items.importFiles({"/s/theme.m4a", "/s/click.wav"});
    locked.settle();
    EXPECT_EQ(locked.lanes(),
              (std::vector<std::pair<std::filesystem::path, AudioLane>>{{"/s/click.wav", AudioLane::effects}}));
}

TEST(ImportFiles, ThePanelOffersFootageAndSoundsAndHandsOnTheChoice) {
    ImportRig rig;
    rig.f().items.importMedia();  // cancelled
    ASSERT_EQ(rig.panels.opened.size(), 1u);
    EXPECT_EQ(rig.panels.opened[0],
              (OpenPanel{FileKinds::mediaOrAudio, "Choose screenshots, recordings, music or sounds", {}, {}, true}));
    rig.settle();
    EXPECT_EQ(rig.m().window().mode(), AppMode::style);

    rig.panels.openFiles = {"/s/click.wav"};
    rig.f().items.importMedia();
    rig.settle();
    EXPECT_EQ(rig.lanes(),
              (std::vector<std::pair<std::filesystem::path, AudioLane>>{{"/s/click.wav", AudioLane::effects}}));
    EXPECT_EQ(ItemEdits::audioTypes(), (std::vector<std::string>{"audio", "mp3", "mpeg4Audio", "wav", "aiff"}));
}

}  // namespace
}  // namespace nimbalo
