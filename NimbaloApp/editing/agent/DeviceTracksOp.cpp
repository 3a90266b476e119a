#include "NimbaloApp/editing/agent/DeviceTracksOp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/CameraOp.h"
#include "NimbaloApp/editing/agent/DeviceListing.h"
#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/SafeFs.h"
#include "base/Num.h"

namespace nimbalo::DeviceTracksOp {

namespace json = ostrel::json;
using ostrel::DeviceTrack;
using ostrel::Uuid;

namespace {

constexpr const char* kSayWhichClip = "Say which device clip: id, from edit_devices list (each device's clips).";

std::optional<Uuid> idOf(const std::optional<std::string>& text) { return text ? Uuid::parse(*text) : std::nullopt; }

const DeviceTrack* clipById(const AppModel& model, const Uuid& id) {
    for (const DeviceTrack& t : model.extraTracks())
        if (t.id == id) return &t;
    return nullptr;
}

// The clip "id" names, present and unlocked.
DeviceTrack addressedClip(const AppModel& model, const Clip& named) {
    const auto id = idOf(named.id.value);
    const DeviceTrack* clip = id ? clipById(model, *id) : nullptr;
    if (!clip) throw Refusal("NOT_FOUND", kSayWhichClip);
    if (model.isLocked(clip->id))
        throw Refusal("LOCKED", trackTitle(model.extraTracks(), *clip) +
                                    " is locked. The user can unlock it beside its name on the timeline.");
    return *clip;
}

DeviceTrack addressedClip(const AppModel& model, const json::Value& args) {
    return addressedClip(model, AgentArgs::parse<Clip>(args));
}

// The files an add names; each must be there and a file that can be read.
std::vector<std::filesystem::path> addedFiles(const Added& added) {
    std::vector<std::string> paths;
    if (added.paths)
        paths = *added.paths;
    else if (added.path)
        paths.push_back(*added.path);
    if (paths.empty())
        throw Refusal("BAD_REQUEST", "path (or paths) is needed: absolute paths of recordings or screenshots.");
    std::vector<std::filesystem::path> files;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) throw Refusal("NOT_FOUND", "No file at " + p + ".");
        files.emplace_back(p);
    }
    // A folder, a FIFO or a device is no recording, and would hold its reader up.
    for (const auto& file : files)
        if (auto readable = ostrel::SafeFs::checkReadable(file, ostrel::av::kMaxMediaBytes); !readable)
            throw std::runtime_error(readable.error().description);
    return files;
}

// A required time in stored seconds.
double storedTime(const std::optional<double>& v, const char* key, double t0) {
    if (!v) throw Refusal("BAD_REQUEST", std::string(key) + " is needed (seconds of the video from its in point)");
    return t0 + *v;
}

std::string layoutNames() {
    std::string out;
    for (const auto& entry : ostrel::names<ostrel::MultiDeviceLayout>())
        out += (out.empty() ? "" : ", ") + std::string(entry.name);
    return out;
}

void readAdd(const AppModel& model, const json::Value& args, Change& change) {
    const Added added = AgentArgs::parse<Added>(args);
    change.files = addedFiles(added);
    if (added.after) {
        change.kind = Change::Kind::addClips;
        const auto after = idOf(added.after);
        const DeviceTrack* clip = after ? clipById(model, *after) : nullptr;
        if (!clip) throw Refusal("NOT_FOUND", "after is a device clip's id from edit_devices list.");
        if (model.isLocked(clip->id)) throw Refusal("LOCKED", "That device is locked.");
        const auto leader = rowLeader(model.extraTracks(), clip->id);
        if (clip->isFaceCam() || (leader && leader->isFaceCam()))
            throw Refusal("BAD_REQUEST", "A face cam plays one video: add clips to a device.");
        change.after = clip->id;
        const size_t n = change.files.size();
        change.name = n == 1 ? "Add Clip" : "Add " + std::to_string(n) + " Clips";
        return;
    }
    change.kind = Change::Kind::add;
    change.layout = added.layout ? ostrel::fromRawValue<ostrel::MultiDeviceLayout>(*added.layout) : std::nullopt;
    const size_t n = change.files.size();
    change.name = n == 1 ? "Add Device Track" : "Add " + std::to_string(n) + " Device Tracks";
}

void readReorder(const AppModel& model, const json::Value& args, Change& change) {
    change.track = addressedClip(model, args);
    const auto n = AgentArgs::parse<Reordered>(args).by;
    // Only an integer part within the signed 64-bit range counts.
    const bool fits = !n || std::fabs(*n) < 9223372036854775808.0;
    change.by = fits && n ? base::num::sat_cast<int64_t>(*n) : 0;
    const int step = change.by < 0 ? -1 : 1;
    if (change.by == 0 || !canMoveDeviceTrack(model.extraTracks(), change.track.id, step))
        throw Refusal("BAD_REQUEST", "by is -1 (up) or 1 (down), within the devices.");
    change.name = "Move Device Track";
}

// The four cuts of a clip's own recording.
void readCut(const AppModel& model, const json::Value& args, ostrel::SubOp::Devices op, const EditedTrack& edited,
             Change& change) {
    using Op = ostrel::SubOp::Devices;
    const double t0 = model.query().trimStart();
    DeviceClipChange edit;
    if (op == Op::speed) {
        const double rate = AgentArgs::parse<Speed>(args).rate;
        change.name = "Speed Change";
        edit = [rate](ostrel::EditList& list, double s) {
            const auto i = list.segmentIndex(s);
            if (!i || list.segments[size_t(*i)].freeze) return false;
            list.setSpeed(rate, *i);
            return true;
        };
    } else if (op == Op::freeze) {
        const double seconds = AgentArgs::parse<Freeze>(args).seconds.value_or(1.0);
        change.name = "Freeze Frame";
        edit = [seconds](ostrel::EditList& list, double s) {
            list.freeze(s, seconds);
            return true;
        };
    } else if (op == Op::split) {
        change.name = "Split";
        edit = [](ostrel::EditList& list, double s) { return list.split(s); };
    } else {
        change.name = "Delete Clip";
        edit = [](ostrel::EditList& list, double s) {
            const auto i = list.segmentIndex(s);
            if (list.segments.size() < 2 || !i) return false;
            list.deleteSegment(*i);
            return true;
        };
    }
    const double t = storedTime(AgentArgs::parse<Cut>(args).time, "time", t0);
    const DeviceTrack clip = addressedClip(model, args);
    const double end = clip.start + clip.duration;
    if (!(t >= clip.start && t <= end))
        throw Refusal("BAD_REQUEST", ostrel::NumText::fixed(t - t0, 2) + " s is outside that clip (it shows from " +
                                         ostrel::NumText::fixed(clip.start - t0, 2) + " to " +
                                         ostrel::NumText::fixed(end - t0, 2) + " s).");
    auto result = edited(clip.id, t, change.name, edit);
    if (const auto* refusal = std::get_if<DeviceEditRefusal>(&result)) throw Refusal("BAD_REQUEST", refusal->message);
    change.track = std::get<DeviceTrack>(std::move(result));
}

void readMove(const AppModel& model, const json::Value& args, Change& change) {
    accepted(laneOpen(model, ostrel::TrackLane::device));
    std::optional<Uuid> device;
    if (const Clip named = AgentArgs::parse<Clip>(args); named.id.sent) {
        const DeviceTrack clip = addressedClip(model, named);
        if (clip.isFaceCam()) throw Refusal("BAD_REQUEST", "A face cam doesn't turn: give a device's id.");
        device = clip.id;
    }
    const Move asked = AgentArgs::parse<Move>(args);
    const double length = model.outputLength();
    // "start" decides whenever it is there, even holding no number.
    const std::optional<double> from = asked.start.sent ? asked.start.value : asked.time;
    const double start = std::min(std::max(from.value_or(0.0), 0.0), std::max(length - 0.5, 0.0));
    const double duration = std::min(std::max(asked.duration.value_or(2.0), 0.5), length - start);
    ostrel::CameraShot shot = ostrel::CameraShot::deviceMove(start, duration);
    shot.deviceTrack = device;
    shot.hold = asked.hold.value_or(true);
    ostrel::CameraKeyframe pose = ostrel::CameraKeyframe::make(1.0);
    pose.easing = ostrel::CameraEasing::smooth;
    pose.yaw = asked.yaw.value_or(0);
    pose.pitch = asked.pitch.value_or(0);
    pose.roll = asked.roll.value_or(0);
    pose.panX = asked.panX.value_or(0);
    pose.panY = asked.panY.value_or(0);
    pose.zoom = float(asked.zoom.value_or(1.0));
    if (shot.keys.size() >= 2)
        shot.keys[1] = pose;
    else
        shot.keys.push_back(pose);
    change.name = device ? "Add " + deviceMoveTitle(model, shot) : "Add Device Move";
    change.shot = std::move(shot);
}

json::Value standardReply(const AppModel& model, const std::optional<Uuid>& touched) {
    json::Value keys = {{"devices", DeviceListing::devices(model)}};
    if (touched) keys["touched"] = touched->string();
    return keys;
}

}  // namespace

const AgentArgs::Fields<Clip>& Clip::fields() {
    static const AgentArgs::Fields<Clip> all = {AgentArgs::field("id", &Clip::id)};
    return all;
}

const AgentArgs::Fields<Added>& Added::fields() {
    using AgentArgs::field;
    static const AgentArgs::Fields<Added> all = {
        field("paths", &Added::paths),
        field("path", &Added::path),
        field("after", &Added::after),
        field("layout", &Added::layout),
    };
    return all;
}

const AgentArgs::Fields<Named>& Named::fields() {
    static const AgentArgs::Fields<Named> all = {AgentArgs::field("name", &Named::name)};
    return all;
}

const AgentArgs::Fields<Arranged>& Arranged::fields() {
    static const AgentArgs::Fields<Arranged> all = {AgentArgs::field("layout", &Arranged::layout)};
    return all;
}

const AgentArgs::Fields<Removed>& Removed::fields() {
    static const AgentArgs::Fields<Removed> all = {AgentArgs::field("whole_device", &Removed::wholeDevice)};
    return all;
}

const AgentArgs::Fields<Reordered>& Reordered::fields() {
    static const AgentArgs::Fields<Reordered> all = {AgentArgs::field("by", &Reordered::by)};
    return all;
}

const AgentArgs::Fields<Cut>& Cut::fields() {
    static const AgentArgs::Fields<Cut> all = {AgentArgs::field("time", &Cut::time)};
    return all;
}

const AgentArgs::Fields<Speed>& Speed::fields() {
    static const AgentArgs::Fields<Speed> all = {AgentArgs::neededField("rate", &Speed::rate, AgentArgs::kAsRecorded)};
    return all;
}

const AgentArgs::Fields<Freeze>& Freeze::fields() {
    static const AgentArgs::Fields<Freeze> all = {AgentArgs::field("seconds", &Freeze::seconds)};
    return all;
}

const AgentArgs::Fields<Move>& Move::fields() {
    using AgentArgs::field;
    static const AgentArgs::Fields<Move> all = {
        field("start", &Move::start),
        field("time", &Move::time),
        field("duration", &Move::duration),
        field("hold", &Move::hold),
        field("yaw", &Move::yaw),
        field("pitch", &Move::pitch),
        field("roll", &Move::roll),
        field("pan_x", &Move::panX),
        field("pan_y", &Move::panY),
        field("zoom", &Move::zoom),
    };
    return all;
}

Change read(const AppModel& model, const json::Value& args, const EditedTrack& edited) {
    Change change;
    using Op = ostrel::SubOp::Devices;
    const auto op = AgentArgs::subOp<Op>(args);
    if (!op) throw AgentArgs::unknownSubOp<Op>();
    const double t0 = model.query().trimStart();
    switch (*op) {
    case Op::list: break;
    case Op::add: readAdd(model, args, change); break;
    case Op::set:
        change.kind = Change::Kind::set;
        change.name = "Device Track Change";
        change.track = addressedClip(model, args);
        DeviceListing::place(change.track, AgentArgs::parse<DeviceListing::Placement>(args), t0);
        change.rename = AgentArgs::parse<Named>(args).name;
        break;
    case Op::layout: {
        change.kind = Change::Kind::layout;
        change.name = "Device Layout";
        const auto name = AgentArgs::parse<Arranged>(args).layout;
        change.layout = name ? ostrel::fromRawValue<ostrel::MultiDeviceLayout>(*name) : std::nullopt;
        if (!change.layout) throw Refusal("BAD_REQUEST", "layout is " + layoutNames());
        if (deviceTracks(model.extraTracks()).empty())
            throw Refusal("BAD_REQUEST", "There's only one device: add one first.");
        break;
    }
    case Op::remove: {
        change.track = addressedClip(model, args);
        const bool row = AgentArgs::parse<Removed>(args).wholeDevice.value_or(false);
        change.kind = row ? Change::Kind::removeRow : Change::Kind::remove;
        change.name = row ? "Delete Device Track" : "Delete Clip";
        break;
    }
    case Op::reorder:
        change.kind = Change::Kind::reorder;
        readReorder(model, args, change);
        break;
    case Op::move:
        change.kind = Change::Kind::move;
        readMove(model, args, change);
        break;
    case Op::split:
    case Op::deletePart:
    case Op::speed:
    case Op::freeze:
        change.kind = Change::Kind::cut;
        readCut(model, args, *op, edited, change);
        break;
    }
    return change;
}

void addDevices(Features& window, const std::vector<DeviceTrack>& made, const Change& change,
                const DeviceListing::Placement& keys, double t0) {
    AppModel& model = window.model;
    const bool hadDevices = !deviceTracks(model.extraTracks()).empty();
    window.multiDevice.appendTracks(made);
    if (change.layout)
        applyLayoutWithoutCheckpoint(model, *change.layout);
    else if (!keys.x.sent)
        applyLayoutWithoutCheckpoint(
            model, hadDevices && model.activeLayout() ? *model.activeLayout() : ostrel::MultiDeviceLayout::angledPair);
    // The placement keys win over what the layout set; a refusal takes the whole step back.
    for (const DeviceTrack& m : made) {
        const DeviceTrack* laidOut = clipById(model, m.id);
        if (!laidOut) continue;
        DeviceTrack placed = *laidOut;
        DeviceListing::place(placed, keys, t0);
        accepted(window.multiDevice.replaceTrack(placed));
    }
}

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent) {
    AppModel& model = window.model;
    MultiDevice& devices = window.multiDevice;
    const EditedTrack edited = [&devices](const Uuid& id, double at, const std::string& verb,
                                          const DeviceClipChange& edit) {
        return devices.editedDeviceTrack(id, at, verb, edit);
    };
    const Change change = read(model, args, edited);
    if (change.kind == Change::Kind::list) co_return standardReply(model, std::nullopt);
    const double t0 = model.query().trimStart();
    const auto group = AgentArgs::group(args);
    const ostrel::CancelToken token = model.tasks().token();

    switch (change.kind) {
    case Change::Kind::add: {
        std::vector<DeviceTrack> made;
        for (const auto& file : change.files) {
            const int index = int(model.extraTracks().size() + made.size());
            auto track = co_await devices.makeDeviceTrack(file, index, token);
            if (!track.ok()) throw std::runtime_error(track.error().description());
            made.push_back(std::move(*track));
        }
        const auto keys = AgentArgs::parse<DeviceListing::Placement>(args);
        if (keys.start)
            for (DeviceTrack& t : made) t.start = t0 + std::max(*keys.start, 0.0);
        model.agentStep(change.name, agent, group, [&] { addDevices(window, made, change, keys, t0); });
        co_return standardReply(model, made.back().id);
    }
    case Change::Kind::addClips: {
        auto made = co_await devices.makeClips(change.files, *change.after, token);
        if (!made.ok()) throw std::runtime_error(made.error().description());
        if (made->empty()) throw Refusal("BAD_REQUEST", "A face cam plays one video: add clips to a device.");
        model.agentStep(change.name, agent, group, [&] { insertClips(model, *made); });
        co_return standardReply(model, made->back().id);
    }
    case Change::Kind::set:
        model.agentStep(change.name, agent, group, [&] {
            accepted(window.multiDevice.replaceTrack(change.track));
            if (change.rename) renameDeviceTrack(model, change.track.id, *change.rename);
        });
        co_return standardReply(model, change.track.id);
    case Change::Kind::layout:
        model.agentStep(change.name, agent, group, [&] { applyLayoutWithoutCheckpoint(model, *change.layout); });
        break;
    case Change::Kind::remove:
        model.agentStep(change.name, agent, group, [&] { removeDeviceTrack(model, change.track.id); });
        break;
    case Change::Kind::removeRow:
        model.agentStep(change.name, agent, group, [&] { removeDeviceRow(model, change.track.id); });
        break;
    case Change::Kind::reorder:
        model.agentStep(change.name, agent, group, [&] {
            const int step = change.by < 0 ? -1 : 1;
            const uint64_t most = change.by < 0 ? uint64_t(0) - uint64_t(change.by) : uint64_t(change.by);
            for (uint64_t i = 0; i < most && canMoveDeviceTrack(model.extraTracks(), change.track.id, step); ++i)
                moveDeviceTrack(model, change.track.id, step);
        });
        break;
    case Change::Kind::cut:
        model.agentStep(change.name, agent, group, [&] { accepted(window.multiDevice.replaceTrack(change.track)); });
        break;
    case Change::Kind::move: {
        model.agentStep(change.name, agent, group, [&] {
            accepted(window.items.editShots(ListEdit<ostrel::CameraShot>::adding(change.shot)));
        });
        json::Value move = CameraOp::move(change.shot);
        move["device"] = "Device 1";
        if (change.shot.deviceTrack) {
            const DeviceTrack* clip = clipById(model, *change.shot.deviceTrack);
            move["device"] = clip ? trackTitle(model.extraTracks(), *clip) : std::string();
        }
        co_return json::Value{{"device_move", std::move(move)}};
    }
    case Change::Kind::list: break;
    }
    co_return standardReply(model, std::nullopt);
}

}  // namespace nimbalo::DeviceTracksOp
