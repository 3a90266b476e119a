// The agent's extra devices: the listing and the placement keys, what a
// request refuses, and the one step each sub-op makes.
#include <gtest/gtest.h>

#include <fstream>

#include "../../model/MultiDeviceRig.h"
#include "AgentOpRun.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/DeviceListing.h"
#include "NimbaloApp/editing/agent/DeviceTracksOp.h"
#include "NimbaloApp/editing/commands/AgentCommands.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "OstrelKit/media/DeviceRecognition.h"

namespace nimbalo {
namespace device_tracks_op_test {

using nlohmann::json;
using ostrel::DeviceTrack;
using test::refusalText;

struct DevicesRig {
    test::MultiDeviceRig rig;  // ten seconds of Device 1
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("devicesop-" + ostrel::Uuid::random().string());

    DevicesRig() { std::filesystem::create_directories(dir); }
    ~DevicesRig() { std::filesystem::remove_all(dir); }
    AppModel& m() { return rig.m(); }

    // A phone recording that is on the disk.
    std::string phone(const std::string& name) {
        const std::filesystem::path file = dir / (name + ".mov");
        std::ofstream(file) << "x";
        rig.infos[file] = {5, 1179.0f / 2556, 0, "phone, portrait", false};
        rig.media.sizes[file] = {1179, 2556};
        return file.string();
    }
    json run(json args) {
        return test::answerOf(m(), rig.clock, DeviceTracksOp::run(rig.f(), std::move(args), "Claude"));
    }
    std::string step() { return m().autoSteps().empty() ? "" : m().autoSteps().back().name; }
};

DeviceTrack recorded(const std::string& name, double start, double duration) {
    DeviceTrack t = test::MultiDeviceRig::clip(name, start, duration);
    t.edits = ostrel::EditList::identity(duration);
    return t;
}

TEST(DeviceListing, PlacesByTheKeysInTheirOrder) {
    const double t0 = 1.5;
    struct Case {
        json args;
        std::function<bool(const DeviceTrack&)> holds;
        const char* what;
    } cases[] = {
        {{{"x", 10}, {"y", -10}, {"z", -9}}, [](auto& t) { return t.posX == 3 && t.posY == -3 && t.posZ == -4; }, "clamped"},
        {{{"scale", 0}, {"yaw", 720}, {"roll", "-5"}}, [](auto& t) { return t.scale == 0.1f && t.yawDeg == 720 && t.rollDeg == -5; }, "turns as read"},
        {{{"start", -2}, {"duration", 0.25}}, [](auto& t) { return t.start == 1.5 && t.duration == 0.25; }, "start at the in point"},
        {{{"start", 2}, {"linked", 0}, {"hidden", true}}, [](auto& t) { return t.start == 3.5 && t.linked && t.hidden; }, "flags by type"},
        {{{"device", "laptop"}}, [](auto& t) { return t.deviceSize == ostrel::DeviceSize::laptop && t.deviceModel.empty(); }, "model cleared"},
        {{{"device", "pixel-10-pro"}}, [](auto& t) { return t.deviceColor == ostrel::DeviceSizes::fitting(ostrel::DeviceSize::android, ostrel::DeviceColor::burgundy); }, "finish fitted"},
        {{{"style", "screen"}}, [](auto& t) { return t.flat && t.screenOnly == true; }, "screen keeps flat"},
        {{{"style", "realistic"}}, [](auto& t) { return !t.flat && t.screenOnly == false; }, "realistic"},
    };
    for (const Case& c : cases) {
        DeviceTrack t = test::MultiDeviceRig::clip("a", 3, 4);
        t.flat = true;
        t.deviceColor = ostrel::DeviceColor::burgundy;
        t.deviceModel = "custom";
        DeviceListing::place(t, c.args, t0);
        EXPECT_TRUE(c.holds(t)) << c.what;
    }

    const std::string devices = "BAD_REQUEST device is laptop, studio-display, studio-display-xdr, iphone-pro, "
                                "iphone-pro-max, iphone-duo, pixel-10-pro, pixel-10-pro-xl, galaxy-s26-ultra, watch or "
                                "watch-ultra (style screen shows the recording alone).";
    struct Refused {
        json args;
        bool faceCam;
        std::string refusal;
    } refused[] = {
        {{{"duration", 0.2}}, false, "BAD_REQUEST duration is at least 0.25 s."},
        {{{"device", "Laptop"}}, false, devices},
        {{{"device", "screen"}}, false, devices},
        {{{"device", "Laptop"}}, true, devices},
        {{{"device", "laptop"}}, true, "BAD_REQUEST A face cam has no device round it."},
        {{{"style", "clay"}}, false, "BAD_REQUEST style is realistic, flat or screen (the recording alone, no device)."},
    };
    for (const Refused& c : refused) {
        DeviceTrack t = test::MultiDeviceRig::clip("a", 3, 4);
        if (c.faceCam) t.face = ostrel::FaceCam{};
        EXPECT_EQ(refusalText([&] { DeviceListing::place(t, c.args, t0); }), c.refusal) << c.args.dump();
    }
    // The finish is checked against the device chosen with it.
    DeviceTrack phone = test::MultiDeviceRig::clip("p", 0, 4);
    EXPECT_EQ(refusalText([&] { DeviceListing::place(phone, {{"device", "pixel-10-pro"}, {"device_color", "burgundy"}}, 0); }),
              "BAD_REQUEST This device comes in obsidian, porcelain, moonstone, jade.");
    EXPECT_EQ(phone.deviceSize, ostrel::DeviceSize::android);  // the keys before the refusal stay written
    DeviceTrack iphone = test::MultiDeviceRig::clip("i", 0, 4);
    DeviceListing::place(iphone, {{"device_color", "burgundy"}}, 0);
    EXPECT_EQ(iphone.deviceColor, ostrel::DeviceColor::burgundy);
}

TEST(DeviceListing, ListsEachRowAsStored) {
    DevicesRig r;
    r.rig.preview->trimTo(1, 10);
    DeviceTrack monitor = test::MultiDeviceRig::clip("m", 2, 4);
    monitor.deviceSize = ostrel::DeviceSize::monitor;
    monitor.scale = 0.9f;
    DeviceTrack follower = test::MultiDeviceRig::clip("f", 6, 2, monitor.id);
    follower.edits = ostrel::EditList::identity(1);
    follower.edits->segments[0].sourceStart = 50;  // wholly outside the clip's span
    follower.edits->segments[0].sourceEnd = 51;
    follower.sourceIn = 40;
    DeviceTrack cut = recorded("c", 1, 3);
    cut.edits->setSpeed(2, 0);
    cut.screenOnly = true;
    DeviceTrack face = test::MultiDeviceRig::clip("me", 0, 9);
    face.face = ostrel::FaceCam{};
    r.rig.lay({monitor, follower, cut, face});
    auto move = ostrel::CameraShot::deviceMove(1, 2);
    move.deviceTrack = follower.id;
    r.m().setShots({move});

    const json listed = DeviceListing::devices(r.m());
    ASSERT_EQ(listed.size(), 3u);
    const json& first = listed[0];
    EXPECT_EQ(first["device"], "Device 2");
    EXPECT_EQ(first["model"], "studio-display");
    EXPECT_EQ(first["scale"].get<double>(), double(0.9f));
    EXPECT_EQ(first["style"], "realistic");
    EXPECT_FALSE(first["locked"].get<bool>());
    ASSERT_EQ(first["clips"].size(), 2u);
    EXPECT_EQ(first["clips"][0]["start"], 1.0);
    EXPECT_EQ(first["clips"][0]["end"], 5.0);
    EXPECT_FALSE(first["clips"][0].contains("parts"));
    EXPECT_EQ(first["clips"][1]["parts"], json::array());
    ASSERT_EQ(first["moves"].size(), 1u);
    EXPECT_EQ(first["moves"][0]["id"], move.id.string());

    const json& second = listed[1];
    EXPECT_EQ(second["style"], "screen");
    EXPECT_FALSE(second.contains("model"));
    EXPECT_FALSE(second.contains("moves"));
    ASSERT_EQ(second["clips"][0]["parts"].size(), 1u);
    EXPECT_EQ(second["clips"][0]["parts"][0], json({{"start", 0.0}, {"end", 1.5}, {"source", {0.0, 3.0}}, {"speed", 2.0}}));

    EXPECT_EQ(listed[2]["kind"], "face_cam");
    EXPECT_EQ(listed[2]["device"], "Face Cam");
    EXPECT_FALSE(listed[2].contains("model"));
    EXPECT_FALSE(listed[2].contains("device_color"));
}

TEST(DeviceTracksOp, RefusalsLeaveTheProjectAndItsHistoryAsTheyWere) {
    DevicesRig r;
    DeviceTrack a = recorded("a", 0, 5), b = recorded("b", 0, 5);
    DeviceTrack shot = test::MultiDeviceRig::clip("shot", 0, 3);
    shot.url = "/clips/shot.png";
    DeviceTrack face = test::MultiDeviceRig::clip("me", 0, 9);
    face.face = ostrel::FaceCam{};
    r.rig.lay({a, b, shot, face});
    r.m().setLockedDeviceTracks({b.id});
    const std::string ida = a.id.string(), idb = b.id.string(), faceId = face.id.string();
    const std::string file = r.phone("new");
    struct Case {
        json args;
        std::string refusal;
        int64_t revisionRise = 0;  // a refusal inside the step takes it back, which counts
    } cases[] = {
        {{{"op", "List"}}, "BAD_REQUEST op is add, set, layout, delete, reorder, split, delete_part, speed, freeze, move or list"},
        {{{"op", "add"}, {"paths", json::array()}, {"path", file}}, "BAD_REQUEST path (or paths) is needed: absolute paths of recordings or screenshots."},
        {{{"op", "add"}, {"paths", {file, "/no/such.mov"}}}, "NOT_FOUND No file at /no/such.mov."},
        {{{"op", "add"}, {"path", file}, {"after", "nope"}}, "NOT_FOUND after is a device clip's id from edit_devices list."},
        {{{"op", "add"}, {"path", file}, {"after", idb}}, "LOCKED That device is locked."},
        {{{"op", "add"}, {"path", file}, {"after", faceId}}, "BAD_REQUEST A face cam plays one video: add clips to a device."},
        {{{"op", "add"}, {"path", file}, {"style", "clay"}}, "BAD_REQUEST style is realistic, flat or screen (the recording alone, no device).", 1},
        {{{"op", "set"}, {"id", 5}}, "NOT_FOUND Say which device clip: id, from edit_devices list (each device's clips)."},
        {{{"op", "set"}, {"id", idb}}, "LOCKED Device 3 is locked. The user can unlock it beside its name on the timeline."},
        {{{"op", "set"}, {"id", ida}, {"x", 1}, {"duration", 0.2}}, "BAD_REQUEST duration is at least 0.25 s."},
        {{{"op", "layout"}, {"layout", "grid"}}, "BAD_REQUEST layout is angledPair, sideBySide, heroAndSupport, fan, sequence, ecosystemDesk"},
        {{{"op", "reorder"}, {"id", ida}, {"by", 0.7}}, "BAD_REQUEST by is -1 (up) or 1 (down), within the devices."},
        {{{"op", "reorder"}, {"id", ida}, {"by", -1}}, "BAD_REQUEST by is -1 (up) or 1 (down), within the devices."},
        {{{"op", "reorder"}, {"id", ida}, {"by", 1e300}}, "BAD_REQUEST by is -1 (up) or 1 (down), within the devices."},
        {{{"op", "reorder"}, {"id", ida}, {"by", -9.3e18}}, "BAD_REQUEST by is -1 (up) or 1 (down), within the devices."},
        {{{"op", "speed"}, {"id", 5}}, "BAD_REQUEST rate is 0.1 to 8 (1 is as recorded)."},
        {{{"op", "speed"}, {"id", ida}, {"rate", 8.01}, {"time", 1}}, "BAD_REQUEST rate is 0.1 to 8 (1 is as recorded)."},
        {{{"op", "split"}, {"id", ida}}, "BAD_REQUEST time is needed (seconds of the video from its in point)"},
        {{{"op", "split"}, {"id", ida}, {"time", 5.001}}, "BAD_REQUEST 5.00 s is outside that clip (it shows from 0.00 to 5.00 s)."},
        {{{"op", "split"}, {"id", shot.id.string()}, {"time", 1}}, "BAD_REQUEST Device 4 shows a screenshot: only recordings can be cut."},
        {{{"op", "delete_part"}, {"id", ida}, {"time", 1}},
         "BAD_REQUEST Delete Clip: nothing to change there on Device 2 (it needs a clip under it, away from a cut)."},
        {{{"op", "move"}, {"id", faceId}}, "BAD_REQUEST A face cam doesn't turn: give a device's id."},
    };
    for (const Case& c : cases) {
        const test::Untouched before(r.m());
        const auto tracks = r.m().extraTracks();
        EXPECT_EQ(refusalText([&] { r.run(c.args); }), c.refusal) << c.args.dump();
        const test::Untouched after(r.m());
        EXPECT_EQ(after.steps, before.steps) << c.args.dump();
        EXPECT_EQ(after.index, before.index) << c.args.dump();
        EXPECT_EQ(after.revision, before.revision + c.revisionRise) << c.args.dump();
        EXPECT_EQ(r.m().extraTracks(), tracks) << c.args.dump();
    }
    // A file that is there but no recording is the editor's failure, before any step.
    const size_t steps = r.m().history().size();
    EXPECT_THROW(r.run({{"op", "add"}, {"path", r.dir.string()}}), std::runtime_error);
    EXPECT_EQ(r.m().history().size(), steps);

    r.m().setLocked(ostrel::TrackLane::device, true);
    EXPECT_EQ(refusalText([&] { r.run({{"op", "move"}, {"id", "nope"}}); }),
              "LOCKED The Device row is locked on the timeline; the user has to unlock it first.");
    EXPECT_EQ(r.run({})["devices"].size(), 4u);

    DevicesRig alone;
    DeviceTrack onlyFace = test::MultiDeviceRig::clip("me", 0, 9);
    onlyFace.face = ostrel::FaceCam{};
    alone.rig.lay({onlyFace});
    EXPECT_EQ(refusalText([&] { alone.run({{"op", "layout"}, {"layout", "fan"}}); }),
              "BAD_REQUEST There's only one device: add one first.");
}

TEST(DeviceTracksOp, AddsDevicesAndClipsAsOneStepEach) {
    DevicesRig r;
    const size_t steps = r.m().history().size();
    const json added = r.run({{"op", "add"}, {"paths", {r.phone("a"), r.phone("b"), r.phone("c")}}, {"start", -3}});
    EXPECT_EQ(r.step(), "Claude: Add 3 Device Tracks");
    EXPECT_EQ(r.m().history().size(), steps + 1);
    const auto tracks = r.m().extraTracks();
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(added["touched"], tracks[2].id.string());
    EXPECT_EQ(added["devices"].size(), 3u);
    EXPECT_EQ(tracks[0].start, 0);
    EXPECT_EQ(r.m().activeLayout(), ostrel::MultiDeviceLayout::angledPair);

    // "x" without a layout places the new device and lays nothing out.
    r.m().setActiveLayout(ostrel::MultiDeviceLayout::fan);
    const auto before = r.m().extraTracks();
    r.run({{"op", "add"}, {"path", r.phone("d")}, {"x", 10}});
    EXPECT_EQ(r.step(), "Claude: Add Device Track");
    EXPECT_EQ(r.m().extraTracks().back().posX, 3);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), r.m().extraTracks().begin()));

    const json clips = r.run({{"op", "add"}, {"paths", {r.phone("e"), r.phone("f")}}, {"after", tracks[0].id.string()}});
    EXPECT_EQ(r.step(), "Claude: Add 2 Clips");
    EXPECT_EQ(clipsInRow(r.m().extraTracks(), tracks[0].id), 3);
    EXPECT_EQ(clips["touched"], deviceRows(r.m().extraTracks())[0].back().id.string());

    // The catalogue's rows reach both ops.
    const ostrel::AgentOp devices = ostrel::toolOp(ostrel::AgentToolId::editDevices);
    for (const ostrel::AgentOp op : {devices, ostrel::toolOp(ostrel::AgentToolId::editCallout)}) {
        const AgentCommand* row = findAgentCommand(agentCommands(), op);
        ASSERT_TRUE(row && row->change) << int(op);
        const json listed = test::answerOf(r.m(), r.rig.clock, row->handler(r.rig.f(), json::object(), "Claude"));
        EXPECT_TRUE(listed.contains(op == devices ? "devices" : "callouts")) << int(op);
    }
}

TEST(DeviceTracksOp, SetsMovesCutsAndDeletesAsNamedSteps) {
    DevicesRig r;
    DeviceTrack lead = recorded("a", 0, 5);
    DeviceTrack next = recorded("a2", 5, 2);
    next.lane = lead.id;
    DeviceTrack b = recorded("b", 0, 5), c = recorded("c", 0, 5);
    r.rig.lay({lead, next, b, c});

    const std::string name(50, 'n');
    const json set = r.run({{"op", "set"}, {"id", next.id.string()}, {"name", name}, {"scale", 0.5}});
    EXPECT_EQ(r.step(), "Claude: Device Track Change");
    EXPECT_EQ(set["touched"], next.id.string());
    EXPECT_EQ(r.rig.find(lead.id)->label, std::string(40, 'n'));
    EXPECT_EQ(set["devices"][0]["scale"], 0.5);

    const size_t steps = r.m().history().size();
    r.run({{"op", "reorder"}, {"id", lead.id.string()}, {"by", 5}});
    EXPECT_EQ(r.step(), "Claude: Move Device Track");
    EXPECT_EQ(r.m().history().size(), steps + 1);
    EXPECT_EQ(deviceRows(r.m().extraTracks()).back().front().id, lead.id);

    r.run({{"op", "split"}, {"id", b.id.string()}, {"time", 2}});
    EXPECT_EQ(r.step(), "Claude: Split");
    EXPECT_EQ(r.rig.find(b.id)->edits->segments.size(), 2u);
    r.run({{"op", "freeze"}, {"id", b.id.string()}, {"time", 1}, {"seconds", 30}});
    EXPECT_EQ(r.step(), "Claude: Freeze Frame");

    const json moved = r.run({{"op", "move"}, {"zoom", 5}, {"duration", 0.2}});
    EXPECT_EQ(r.step(), "Claude: Add Device Move");
    EXPECT_EQ(moved["device_move"]["device"], "Device 1");
    EXPECT_FALSE(moved.contains("devices"));
    EXPECT_EQ(r.m().shots().back().keys.at(1).zoom, 3.0f);
    EXPECT_EQ(r.m().shots().back().duration, 0.5);
    r.run({{"op", "move"}, {"id", c.id.string()}, {"start", 20}});
    EXPECT_EQ(r.m().shots().back().start, 9.5);
    EXPECT_EQ(r.step().rfind("Claude: Add Device ", 0), 0u);

    r.run({{"op", "delete"}, {"id", lead.id.string()}, {"whole_device", "true"}});
    EXPECT_EQ(r.step(), "Claude: Delete Clip");
    EXPECT_EQ(r.m().extraTracks().size(), 3u);
    r.run({{"op", "delete"}, {"id", b.id.string()}, {"whole_device", true}});
    EXPECT_EQ(r.step(), "Claude: Delete Device Track");
    EXPECT_EQ(r.m().extraTracks().size(), 2u);
}

}  // namespace device_tracks_op_test
}  // namespace nimbalo
