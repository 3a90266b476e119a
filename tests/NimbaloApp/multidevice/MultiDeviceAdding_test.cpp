// Devices, clips and a face cam brought in from files.
#include <gtest/gtest.h>

#include "../model/MultiDeviceRig.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"

namespace nimbalo {
namespace multidevice_adding_test {

using ostrel::DeviceColor;
using ostrel::DeviceTrack;
using ostrel::MultiDeviceLayout;
using test::MultiDeviceRig;

std::vector<DeviceColor> colors(const std::vector<DeviceTrack>& tracks) {
    std::vector<DeviceColor> out;
    for (const auto& t : tracks) out.push_back(t.deviceColor);
    return out;
}

TEST(MultiDeviceAdding, PhonesTakeTheColoursInTurnAndTheFirstOnesGetTheAngledPair) {
    MultiDeviceRig r;
    r.m().window().setMode(AppMode::style);
    r.m().window().setShowInspector(false);
    r.md().addDeviceTracks({r.phone("a"), r.phone("b"), r.phone("c"), r.phone("d")}, std::nullopt);
    r.settle();
    const auto tracks = r.m().extraTracks();
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(colors(tracks), (std::vector<DeviceColor>{DeviceColor::black, DeviceColor::silver,
                                                        DeviceColor::burgundy, DeviceColor::glacier}));
    EXPECT_EQ(tracks[0].name, "a");
    EXPECT_EQ(tracks[0].duration, 5);
    EXPECT_EQ(r.m().activeLayout(), MultiDeviceLayout::angledPair);
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
    EXPECT_TRUE(r.m().window().showInspector());
    EXPECT_EQ(r.m().selection(), Selection::deviceTrack(tracks[3].id));

    // A scene that has devices keeps its own layout.
    r.m().setActiveLayout(MultiDeviceLayout::fan);
    r.md().addDeviceTracks({r.phone("e")}, std::nullopt);
    EXPECT_EQ(r.m().extraTracks().back().deviceColor, DeviceColor::black);
    EXPECT_EQ(r.m().activeLayout(), MultiDeviceLayout::fan);
}

TEST(MultiDeviceAdding, TheFileDecidesTheDeviceAndAPictureLastsThreeSeconds) {
    MultiDeviceRig r;
    const std::filesystem::path screen = "/clips/desk.mov", shot = "/clips/shot.png";
    r.infos[screen] = {8, 1.6f, 0, "tablet, landscape", false};
    r.media.sizes[screen] = {2560, 1600};
    r.infos[shot] = {3, 0.46f, 0, "phone, portrait", true};  // no readable size
    r.md().addDeviceTracks({screen, shot}, std::nullopt);
    const auto& tracks = r.m().extraTracks();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].deviceSize, ostrel::DeviceSize::laptop);
    EXPECT_EQ(tracks[1].deviceSize, ostrel::DeviceSize::pro);
    EXPECT_EQ(tracks[1].duration, 3);
}

TEST(MultiDeviceAdding, AnUnreadableFileIsNamedAndTheOthersStillCome) {
    MultiDeviceRig r;
    r.md().addDeviceTracks({r.phone("a"), "/clips/notes.txt", r.phone("c")}, std::nullopt);
    const auto& tracks = r.m().extraTracks();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(colors(tracks), (std::vector<DeviceColor>{DeviceColor::black, DeviceColor::silver}));
    EXPECT_EQ(r.notice(), "Couldn't add notes.txt as a device track.");

    MultiDeviceRig none;
    none.md().addDeviceTracks({"/clips/notes.txt"}, std::nullopt);
    none.settle();
    EXPECT_TRUE(none.m().extraTracks().empty());
    EXPECT_EQ(none.m().history().size(), 1u);
}

TEST(MultiDeviceAdding, NothingComesWithoutARecording) {
    test::MultiDeviceRig r;
    r.m().setFootage(std::nullopt);
    r.md().addDeviceTracks({r.phone("a")}, std::nullopt);
    r.md().addFaceCam(r.phone("me"));
    r.md().chooseDeviceTrack();
    EXPECT_TRUE(r.m().extraTracks().empty());
    EXPECT_TRUE(r.prompter.opened.empty());
}

TEST(MultiDeviceAdding, TheMainRecordingOffersAnotherShapeAsADevice) {
    struct Case {
        size_t files;
        std::optional<size_t> answer;
        std::string pronoun;
        std::optional<MultiDeviceLayout> layout;
    };
    for (const auto& c : std::vector<Case>{{1, 0, "it", MultiDeviceLayout::angledPair},
                                           {2, 1, "them", MultiDeviceLayout::sequence},
                                           {1, 2, "it", std::nullopt}}) {
        MultiDeviceRig r;
        std::vector<std::filesystem::path> files{r.phone("a")};
        if (c.files == 2) files.push_back(r.phone("b"));
        r.prompter.answers = {c.answer};
        const auto problem = ostrel::ClipCheck::Problem::differentShape("phone, portrait", "tablet, landscape");
        r.f().recording.ports().offerDeviceTrack(files, problem);
        ASSERT_EQ(r.prompter.alerts.size(), 1u);
        const auto& alert = r.prompter.alerts[0];
        EXPECT_EQ(alert.message, "Different device or orientation");
        EXPECT_EQ(alert.informative, problem.description() + "\n\nYou can add " + c.pronoun +
                                         " on a separate 3D device track \u2014 either alongside your current "
                                         "device or playing right after it.");
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Add Side by Side", "Add in Sequence", "Cancel"}));
        EXPECT_EQ(r.m().activeLayout(), c.layout);
        EXPECT_EQ(r.m().extraTracks().size(), c.layout ? c.files : 0u);
    }
}

TEST(MultiDeviceAdding, ClipsFollowTheRowsLastClipOnItsDevice) {
    MultiDeviceRig r;
    auto a = MultiDeviceRig::clip("a", 0, 10);
    a.deviceColor = DeviceColor::glacier;
    const auto b = MultiDeviceRig::clip("b", 0, 4);
    const auto a2 = MultiDeviceRig::clip("a2", 10, 2.5, a.id);
    r.lay({a, b, a2, MultiDeviceRig::clip("c", 0, 30)});
    r.md().addClips({r.phone("x", 3), r.phone("y", 4)}, a2.id);
    const auto& tracks = r.m().extraTracks();
    ASSERT_EQ(tracks.size(), 6u);
    const auto& x = tracks[3];
    const auto& y = tracks[4];
    EXPECT_EQ(x.name, "x");
    EXPECT_DOUBLE_EQ(x.start, 12.5);
    EXPECT_DOUBLE_EQ(y.start, 15.5);
    EXPECT_EQ(x.lane, a.id);
    EXPECT_TRUE(y.sameDevice(a));
    EXPECT_EQ(r.m().selection(), Selection::deviceTrack(y.id));
}

TEST(MultiDeviceAdding, AVeryShortClipPushesTheNextByItsStoredLength) {
    MultiDeviceRig r;
    const auto a = MultiDeviceRig::clip("a", 0, 2);
    r.lay({a});
    r.md().addClips({r.phone("blink", 0.05), r.phone("next", 1)}, a.id);
    const auto& tracks = r.m().extraTracks();
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_DOUBLE_EQ(tracks[1].duration, DeviceTrack::kShortestTrack);
    EXPECT_DOUBLE_EQ(tracks[2].start, 2 + DeviceTrack::kShortestTrack);
}

TEST(MultiDeviceAdding, ClipsThatCannotBeReadAddNothingAndSaySoByTheRowsName) {
    MultiDeviceRig r;
    auto face = MultiDeviceRig::clip("me", 0, 4);
    face.face = ostrel::FaceCam{};
    const auto a = MultiDeviceRig::clip("a", 0, 2);
    r.lay({a, face});
    r.md().addClips({r.phone("x"), "/clips/notes.txt"}, a.id);
    EXPECT_EQ(r.m().extraTracks().size(), 2u);
    EXPECT_EQ(r.notice(), "Couldn't add those files to Device 2: " +
                              ostrel::ClipCheck::Problem::notAVideo().description());
    r.md().addClips({r.phone("x")}, face.id);
    EXPECT_EQ(r.m().extraTracks().size(), 2u);
}

TEST(MultiDeviceAdding, AFaceCamLastsNoLongerThanTheTrimmedRecording) {
    MultiDeviceRig r;
    r.preview->trimStartValue = 2;
    r.preview->trimEndValue = 8;
    const auto me = r.phone("me", 30);
    r.media.sound[me] = false;
    r.m().window().setMode(AppMode::style);
    r.md().addFaceCam(me);
    ASSERT_EQ(r.m().extraTracks().size(), 1u);
    const auto face = r.m().extraTracks()[0];
    EXPECT_EQ(face.name, "Face Cam");
    EXPECT_EQ(face.face, ostrel::FaceCam{});
    EXPECT_FALSE(face.linked);
    EXPECT_DOUBLE_EQ(face.start, 2);
    EXPECT_DOUBLE_EQ(face.duration, 6);
    // Silent: no voice clip, selected all the same.
    EXPECT_TRUE(r.m().audio().clips.empty());
    EXPECT_EQ(r.m().selection(), Selection::deviceTrack(face.id));
    EXPECT_EQ(r.m().window().mode(), AppMode::edit);
}

TEST(MultiDeviceAdding, ANewFaceCamReplacesTheOldOneAndItsVoice) {
    MultiDeviceRig r;
    const auto first = r.phone("first", 4);
    const auto second = r.phone("second", 3);
    r.media.sound[first] = r.media.sound[second] = true;
    r.md().addFaceCam(first);
    r.settle();
    ASSERT_EQ(r.m().audio().clips.size(), 1u);
    const auto voice = r.m().audio().clips[0];
    EXPECT_EQ(voice.lane, ostrel::AudioLane::voice);
    EXPECT_EQ(voice.duration, 4);
    EXPECT_EQ(voice.volume, 1);
    const auto steps = r.m().history().size();
    r.md().addFaceCam(second);
    r.settle();
    ASSERT_EQ(r.m().extraTracks().size(), 1u);
    EXPECT_EQ(r.m().extraTracks()[0].url, second);
    ASSERT_EQ(r.m().audio().clips.size(), 1u);
    EXPECT_EQ(r.m().audio().clips[0].url, second);
    EXPECT_EQ(r.m().history().size(), steps + 1);
    r.m().undo();
    EXPECT_EQ(r.m().extraTracks()[0].url, first);
    EXPECT_EQ(r.m().audio().clips[0].url, first);
}

TEST(MultiDeviceAdding, AFaceCamThatIsNoVideoIsRefused) {
    MultiDeviceRig r;
    r.md().addFaceCam("/clips/notes.txt");
    EXPECT_EQ(r.notice(), "Couldn't read notes.txt as a video.");
    EXPECT_TRUE(r.m().extraTracks().empty());
}

}  // namespace multidevice_adding_test
}  // namespace nimbalo
