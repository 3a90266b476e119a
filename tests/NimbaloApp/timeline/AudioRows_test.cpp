// The audio area's rows and menus as data: which lanes show, when the add
// row works, and what a clip's context menu offers and does.
#include <gtest/gtest.h>

#include <algorithm>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/timeline/AudioRows.h"
#include "support/FakePrompter.h"

namespace nimbalo {
namespace audio_rows_test {

using ostrel::AudioClip;
using ostrel::AudioLane;

struct AudioRig : test::ModelRig {
    explicit AudioRig(bool withFootage = true) : ModelRig(withFootage) {}
    AudioClip add(const std::string& name, AudioLane lane, double start = 0) {
        auto c = AudioClip::make("/sounds/" + name + ".m4a", lane, start);
        c.duration = 3;
        auto a = m().audio();
        a.clips.push_back(c);
        m().setAudio(a);
        return c;
    }
    const AudioClip* find(const ostrel::Uuid& id) {
        const auto& clips = m().audio().clips;
        const auto it = std::find_if(clips.begin(), clips.end(), [&](const AudioClip& c) { return c.id == id; });
        return it == clips.end() ? nullptr : &*it;
    }
    std::vector<MenuSpec> menu(const AudioClip& c, bool recordingSound = false) {
        return audiotrack::clipMenu(f(), c, recordingSound);
    }
    static const MenuSpec& entry(const std::vector<MenuSpec>& items, const std::string& id) {
        for (const auto& i : items)
            if (const auto* found = i.id == id ? &i : i.find(id)) return *found;
        ADD_FAILURE() << "no entry " << id;
        static const MenuSpec none;
        return none;
    }
    static bool has(const std::vector<MenuSpec>& items, const std::string& id) {
        return std::any_of(items.begin(), items.end(), [&](const MenuSpec& i) { return i.id == id || i.find(id); });
    }
};

TEST(AudioTrackLanes, OneRowForEachLaneHoldingAClipInLaneOrder) {
    AudioRig rig;
    EXPECT_TRUE(audiotrack::lanes(rig.m()).empty());
    rig.add("Whoosh", AudioLane::effects);
    rig.add("Intro", AudioLane::voice);
    rig.add("Pop", AudioLane::effects);
    EXPECT_EQ(audiotrack::lanes(rig.m()), (std::vector<AudioLane>{AudioLane::voice, AudioLane::effects}));
    rig.add("Theme", AudioLane::music);
    EXPECT_EQ(audiotrack::lanes(rig.m()),
              (std::vector<AudioLane>{AudioLane::music, AudioLane::voice, AudioLane::effects}));
}

// The music file of the audio settings fills the music row, so it offers no adding.
TEST(AudioTrackLanes, AMusicFileHoldsTheMusicRow) {
    AudioRig rig;
    rig.m().updateAudio([](ostrel::AudioSettings& audio) { audio.music = std::filesystem::path("/music/theme.m4a"); });
    EXPECT_EQ(audiotrack::lanes(rig.m()), std::vector<AudioLane>{AudioLane::music});
}

TEST(AudioTrackAdd, WorksOnlyWithARecordingAndAddsToTheChosenLane) {
    EXPECT_FALSE(audiotrack::canAdd(AudioRig(false).m()));
    AudioRig rig;
    EXPECT_TRUE(audiotrack::canAdd(rig.m()));
    test::FakePrompter prompter;
    rig.m().setPrompter(&prompter);
    const auto items = audiotrack::addMenu(rig.f());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].title, "Music\u2026");
    EXPECT_EQ(items[1].title, "Voice-over\u2026");
    EXPECT_EQ(items[2].title, "Sound\u2026");
    for (const auto& i : items) EXPECT_TRUE(i.trigger());
    ASSERT_EQ(prompter.opened.size(), 3u);
    EXPECT_EQ(prompter.opened[0].message, "Choose a music track");
    EXPECT_EQ(prompter.opened[1].message, "Choose a voice-over");
    EXPECT_EQ(prompter.opened[2].message, "Choose sounds");
    rig.m().setPrompter(nullptr);
}

TEST(AudioClipMenu, OffersItsEntriesInOrderAndDucksOnlyOverRecordingSound) {
    AudioRig rig;
    const auto c = rig.add("Theme", AudioLane::music);
    std::vector<std::string> titles;
    for (const auto& i : rig.menu(c, true)) titles.push_back(i.isSeparator() ? "-" : i.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Loop to the End", "Lower Under Recording Sound", "Move to Lane",
                                                "Split at Playhead", "Put on Every Tap", "-", "Copy", "Duplicate",
                                                "Delete"}));
    EXPECT_FALSE(AudioRig::has(rig.menu(c, false), "audio.duck"));
    EXPECT_TRUE(AudioRig::entry(rig.menu(c, true), "audio.duck").checkable);
}

TEST(AudioClipMenu, TogglesWriteTheClipAsOneChange) {
    AudioRig rig;
    const auto c = rig.add("Theme", AudioLane::music);
    auto loop = AudioRig::entry(rig.menu(c), "audio.loop");
    EXPECT_FALSE(loop.checked);
    rig.pushes.clear();
    EXPECT_TRUE(loop.trigger());
    EXPECT_TRUE(rig.find(c.id)->loop);
    EXPECT_EQ(std::count(rig.pushes.begin(), rig.pushes.end(), ModelField::audio), 1);
    EXPECT_TRUE(AudioRig::entry(rig.menu(*rig.find(c.id)), "audio.loop").checked);
    EXPECT_TRUE(AudioRig::entry(rig.menu(*rig.find(c.id), true), "audio.duck").trigger());
    EXPECT_TRUE(rig.find(c.id)->duck);
}

TEST(AudioClipMenu, MoveToLaneDisablesTheClipsOwnLane) {
    AudioRig rig;
    const auto c = rig.add("Intro", AudioLane::voice);
    const auto items = rig.menu(c);
    const auto& lanes = AudioRig::entry(items, "audio.lane");
    ASSERT_EQ(lanes.submenu.size(), 3u);
    EXPECT_EQ(lanes.submenu[0].title, "Music");
    EXPECT_EQ(lanes.submenu[1].title, "Voice");
    EXPECT_EQ(lanes.submenu[2].title, "Sound Effects");
    EXPECT_TRUE(lanes.submenu[0].enabled);
    EXPECT_FALSE(lanes.submenu[1].enabled);
    EXPECT_FALSE(lanes.submenu[1].trigger());
    EXPECT_TRUE(lanes.submenu[2].trigger());
    EXPECT_EQ(rig.find(c.id)->lane, AudioLane::effects);
}

// The lane and delete rows are the catalogue's commands, on the clicked clip
// whichever clip is selected.
TEST(AudioClipMenu, LaneAndDeleteAreCommandsOnTheClickedClip) {
    AudioRig rig;
    const auto theme = rig.add("Theme", AudioLane::music);
    const auto pop = rig.add("Pop", AudioLane::effects, 2);
    rig.m().select(Selection::audio(theme.id));
    const auto items = rig.menu(pop);
    for (const auto& lane : AudioRig::entry(items, "audio.lane").submenu) {
        EXPECT_EQ(lane.command, CommandId::moveAudioToLane) << lane.title;
        EXPECT_EQ(lane.enabled, lane.title != "Sound Effects") << lane.title;
    }
    EXPECT_EQ(AudioRig::entry(items, "audio.delete").command, CommandId::deleteAudioClip);
    EXPECT_TRUE(AudioRig::entry(items, "audio.lane").submenu[1].trigger());
    EXPECT_EQ(rig.find(pop.id)->lane, AudioLane::voice);
    EXPECT_EQ(rig.find(theme.id)->lane, AudioLane::music);
    EXPECT_TRUE(AudioRig::entry(rig.menu(*rig.find(pop.id)), "audio.delete").trigger());
    EXPECT_EQ(rig.find(pop.id), nullptr);
    EXPECT_NE(rig.find(theme.id), nullptr);
    // A clip gone since the menu was built is moved nowhere.
    EXPECT_FALSE(Commands::get(CommandId::moveAudioToLane)
                     .canRun(rig.f(), CommandCall{.audio = pop.id, .lane = AudioLane::music}));
}

TEST(AudioClipMenu, CopyAndDuplicateActOnThisClipAlone) {
    AudioRig rig;
    const auto theme = rig.add("Theme", AudioLane::music);
    const auto pop = rig.add("Pop", AudioLane::effects, 2);
    rig.m().setSelection({Selection::audio(theme.id), Selection::audio(pop.id)});
    EXPECT_TRUE(AudioRig::entry(rig.menu(pop), "audio.copy").trigger());
    const auto& board = ItemEdits::timelineClipboard();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(std::get<AudioClip>(board[0]).id, pop.id);

    rig.m().setSelection({Selection::audio(theme.id), Selection::audio(pop.id)});
    EXPECT_TRUE(AudioRig::entry(rig.menu(pop), "audio.duplicate").trigger());
    const auto& clips = rig.m().audio().clips;
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(std::count_if(clips.begin(), clips.end(), [](const AudioClip& c) { return c.name() == "Pop"; }), 2);
}

TEST(AudioClipMenu, ARefusedSplitSaysWhyAndLeavesTheClipSelected) {
    AudioRig rig;
    const auto c = rig.add("Theme", AudioLane::music, 5);
    rig.preview->timeValue = 1;
    EXPECT_TRUE(AudioRig::entry(rig.menu(c), "audio.split").trigger());
    EXPECT_EQ(rig.m().window().timelineNotice(), "Move the playhead onto \u201cTheme\u201d to split it.");
    EXPECT_EQ(rig.m().selection(), Selection::audio(c.id));
    EXPECT_EQ(rig.m().audio().clips.size(), 1u);

    rig.preview->timeValue = 6;
    EXPECT_TRUE(AudioRig::entry(rig.menu(c), "audio.split").trigger());
    EXPECT_EQ(rig.m().audio().clips.size(), 2u);
}

TEST(AudioClipMenu, PutOnEveryTapWantsTouchesAndDeleteRemovesTheClip) {
    AudioRig rig;
    const auto c = rig.add("Pop", AudioLane::effects);
    EXPECT_FALSE(AudioRig::entry(rig.menu(c), "audio.everyTap").enabled);
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(2, 0.5f, 0.5f), ostrel::TouchSet::tap(4, 0.5f, 0.5f)};
    rig.m().setTouches(touches);
    EXPECT_TRUE(AudioRig::entry(rig.menu(c), "audio.everyTap").enabled);
    EXPECT_TRUE(AudioRig::entry(rig.menu(c), "audio.delete").trigger());
    EXPECT_EQ(rig.find(c.id), nullptr);
}

}  // namespace audio_rows_test
}  // namespace nimbalo
