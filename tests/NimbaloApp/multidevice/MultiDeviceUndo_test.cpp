// Every multi-device edit is one undo step, taken back whole by one Undo;
// an edit that finds nothing to do records none.
#include <gtest/gtest.h>

#include "../model/MultiDeviceRig.h"
#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"

namespace nimbalo {
namespace multidevice_undo_test {

using test::MultiDeviceRig;

struct Scene : MultiDeviceRig {
    ostrel::DeviceTrack a = clip("a", 0, 4);
    ostrel::DeviceTrack a2 = clip("a2", 4, 2, a.id);
    ostrel::DeviceTrack b = clip("b", 0, 4);
    ostrel::DeviceRotation turn;
    ostrel::DeviceFold fold = ostrel::DeviceFold::make(3, ostrel::Foldcast::closed);
    Scene() {
        a.label = "Phone";
        turn.at = 2;
        m().setRotationMarkers({turn});
        m().setFoldMarkers({fold});
        m().setOuterVideo(std::filesystem::path("/clips/outer.mov"));
        md().ports.mediaLength = [](const ostrel::Uuid&) { return std::optional<double>(4); };
        media.sound[phone("me")] = true;
        preview->timeValue = 1;
        lay({a, a2, b});
    }
};

TEST(MultiDeviceUndo, EachEditIsOneStepAndANoOpIsNone) {
    using Op = std::function<void(Scene&)>;
    struct Case {
        const char* name;
        size_t steps;
        Op op;
    };
    const ostrel::Uuid nobody = ostrel::Uuid::random();
    const auto slower = [](ostrel::EditList& l, double at) {
        const auto i = l.segmentIndex(at);
        if (i) l.setSpeed(0.5, *i);
        return i.has_value();
    };
    const std::vector<Case> cases{
        {"link all", 1, [](Scene& s) { setAllDevicesLinked(s.m(), false); }},
        {"link one", 1, [](Scene& s) { toggleDeviceTrackLinked(s.m(), s.a2.id); }},
        {"hide", 1, [](Scene& s) { toggleDeviceTrackHidden(s.m(), s.b.id); }},
        {"rename", 1, [](Scene& s) { renameDeviceTrack(s.m(), s.a2.id, "Tablet"); }},
        {"layout with its step", 1, [](Scene& s) {
             s.m().checkpoint();
             applyLayoutWithoutCheckpoint(s.m(), ostrel::MultiDeviceLayout::fan);
         }},
        {"duplicate", 1, [](Scene& s) { duplicateDeviceTrack(s.m(), s.b.id); }},
        {"remove leader", 1, [](Scene& s) { removeDeviceTrack(s.m(), s.a.id); }},
        {"remove row", 1, [](Scene& s) { removeDeviceRow(s.m(), s.a2.id); }},
        {"move row", 1, [](Scene& s) { moveDeviceTrack(s.m(), s.b.id, -1); }},
        {"add devices", 1, [](Scene& s) { s.md().addDeviceTracks({s.phone("c"), s.phone("d")}, std::nullopt); }},
        {"choose a device", 1, [](Scene& s) {
             s.prompter.openFiles = {s.phone("c")};
             s.md().chooseDeviceTrack();
         }},
        {"desk companion", 1, [](Scene& s) {
             s.prompter.openFiles = {s.phone("c")};
             s.md().chooseCompanionDeviceForDesk();
         }},
        {"offer side by side", 1, [](Scene& s) {
             s.prompter.answers = {0};
             s.md().offerDifferentShapeAsDeviceTrack({s.phone("c")}, ostrel::ClipCheck::Problem::notAVideo());
         }},
        {"add clips", 1, [](Scene& s) { s.md().addClips({s.phone("c"), s.phone("d")}, s.a.id); }},
        {"choose clips", 1, [](Scene& s) {
             s.prompter.openFiles = {s.phone("c")};
             s.md().chooseClip(s.b.id);
         }},
        {"face cam with voice", 1, [](Scene& s) { s.md().addFaceCam("/clips/me.mov"); }},
        {"choose a face cam", 1, [](Scene& s) {
             s.prompter.openFiles = {"/clips/me.mov"};
             s.md().chooseFaceCam();
         }},
        {"clip edit", 1, [slower](Scene& s) { s.md().editDeviceTrack(s.a.id, "Speed", slower); }},
        {"rotation", 1, [](Scene& s) { s.md().addRotationMarker(std::nullopt, false); }},
        {"fold", 1, [](Scene& s) { s.md().addFoldMarker(std::nullopt, std::nullopt); }},
        {"device rotation", 1, [](Scene& s) { addExtraTrackRotation(s.m(), s.b.id, std::nullopt); }},
        {"remove rotation", 1, [](Scene& s) { removeRotationMarker(s.m(), s.turn.id); }},
        {"remove fold", 1, [](Scene& s) { removeFoldMarker(s.m(), s.fold.id); }},
        {"choose cover", 1, [](Scene& s) {
             s.prompter.openFiles = {"/clips/cover.png"};
             s.md().chooseOuterVideo();
         }},
        {"clear cover", 1, [](Scene& s) { s.md().clearOuterVideo(); }},

        {"link nobody", 0, [nobody](Scene& s) { toggleDeviceTrackLinked(s.m(), nobody); }},
        {"hide nobody", 0, [nobody](Scene& s) { toggleDeviceTrackHidden(s.m(), nobody); }},
        {"rename nobody", 0, [nobody](Scene& s) { renameDeviceTrack(s.m(), nobody, "x"); }},
        {"same name", 0, [](Scene& s) { renameDeviceTrack(s.m(), s.a2.id, " Phone "); }},
        {"duplicate nobody", 0, [nobody](Scene& s) { duplicateDeviceTrack(s.m(), nobody); }},
        {"remove nobody", 0, [nobody](Scene& s) { removeDeviceTrack(s.m(), nobody); }},
        {"remove no row", 0, [nobody](Scene& s) { removeDeviceRow(s.m(), nobody); }},
        {"move past the end", 0, [](Scene& s) { moveDeviceTrack(s.m(), s.b.id, 1); }},
        {"clips after nobody", 0, [nobody](Scene& s) { s.md().addClips({s.phone("c")}, nobody); }},
        {"rotation of nobody", 0, [nobody](Scene& s) { addExtraTrackRotation(s.m(), nobody, 90); }},
        {"remove no rotation", 0, [nobody](Scene& s) { removeRotationMarker(s.m(), nobody); }},
        {"remove no fold", 0, [nobody](Scene& s) { removeFoldMarker(s.m(), nobody); }},
        {"cancelled device panel", 0, [](Scene& s) { s.md().chooseDeviceTrack(); }},
        {"cancelled cover panel", 0, [](Scene& s) { s.md().chooseOuterVideo(); }},
        {"cancelled face cam panel", 0, [](Scene& s) { s.md().chooseFaceCam(); }},
        {"cancelled alert", 0, [](Scene& s) {
             s.prompter.answers = {2};
             s.md().offerDifferentShapeAsDeviceTrack({s.phone("c")}, ostrel::ClipCheck::Problem::notAVideo());
         }},
        {"refused clip edit", 0, [](Scene& s) {
             s.preview->timeValue = 9;
             s.md().editDeviceTrack(s.a.id, "Speed", [](ostrel::EditList&, double) { return true; });
         }},
        {"nothing to clear", 0, [](Scene& s) {
             s.m().setOuterVideo(std::nullopt);
             s.settle();
             s.m().resetHistory();
             s.md().clearOuterVideo();
         }},
        {"nothing to link", 0, [](Scene& s) {
             s.lay({});
             setAllDevicesLinked(s.m(), true);
         }},
    };
    for (const auto& c : cases) {
        Scene s;
        const auto before = s.m().snapshot();
        c.op(s);
        const auto steps = s.m().history().size();
        s.settle();
        const auto after = s.m().snapshot();
        EXPECT_EQ(s.m().history().size() - 1, c.steps) << c.name;
        if (c.steps == 0) {
            EXPECT_EQ(steps, 1u) << c.name;
            continue;
        }
        EXPECT_FALSE(after == before) << c.name;
        s.m().undo();
        s.settle();
        EXPECT_TRUE(s.m().snapshot() == before) << c.name;
        EXPECT_FALSE(s.m().canUndo()) << c.name;
    }
}

}  // namespace multidevice_undo_test
}  // namespace nimbalo
