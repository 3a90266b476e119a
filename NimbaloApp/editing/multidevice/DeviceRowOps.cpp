#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <memory>

#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::DeviceTrack;
using Tracks = std::vector<DeviceTrack>;

namespace {

const DeviceTrack* rowClip(const Tracks& tracks, const ostrel::Uuid& id) {
    const auto at = std::find_if(tracks.begin(), tracks.end(), [&](const DeviceTrack& t) { return t.id == id; });
    return at == tracks.end() ? nullptr : &*at;
}

// The list with the first entry of `id` replaced; unchanged when it has gone.
template <class T>
bool replaceById(std::vector<T>& list, const T& value) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.id == value.id; });
    if (at == list.end()) return false;
    *at = value;
    return true;
}

template <class T>
std::optional<T> entryWithId(const std::vector<T>& list, const ostrel::Uuid& id) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.id == id; });
    if (at == list.end()) return std::nullopt;
    return *at;
}

// A handle over one entry of an observed list of the model.
template <class T>
Binding<T> entryBinding(QBindable<std::vector<T>> list, std::function<void(std::vector<T>)> write, T kept) {
    const auto copy = std::make_shared<const T>(std::move(kept));
    return Binding<T>(
        [list, copy] { return entryWithId(list.value(), copy->id).value_or(*copy); },
        [list, copy, write](const T& v) {
            auto now = list.value();
            T placed = v;
            placed.id = copy->id;
            if (replaceById(now, placed)) write(now);
        },
        [list](std::function<void()> changed) mutable -> std::shared_ptr<void> {
            return std::make_shared<QPropertyNotifier>(list.addNotifier(std::move(changed)));
        });
}

// Once no device is left the main device takes the whole stage again.
void resetWithoutDevices(AppModel& m) {
    if (!deviceTracks(m.extraTracks()).empty()) return;
    m.setPrimaryPlacement(ostrel::PrimaryPlacement{});
    m.setPrimaryVisibleEnd(std::nullopt);
    if (m.activeLayout()) m.setActiveLayout(std::nullopt);
}

void dropSelections(AppModel& m, const std::function<bool(const ostrel::Uuid&)>& gone) {
    if (const auto s = m.selection(); s && s->kind == Selection::Kind::deviceTrack && gone(s->id))
        m.select(std::nullopt);
    auto also = m.alsoSelected();
    std::erase_if(also, [&](const Selection& s) { return s.kind == Selection::Kind::deviceTrack && gone(s.id); });
    if (also != m.alsoSelected()) m.setAlsoSelected(also);
}

}  // namespace

std::string firstGraphemes(const std::string& text, int count) {
    const QString s = QString::fromStdString(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) return text;
        end = next;
    }
    return s.left(end).toStdString();
}

int deviceNumber(const Tracks& tracks, const ostrel::Uuid& id) {
    const auto* clip = rowClip(tracks, id);
    const ostrel::Uuid key = clip ? clip->row() : id;
    int number = 2;
    for (const auto& row : deviceRows(tracks)) {
        if (row.front().isFaceCam()) continue;
        if (row.front().row() == key) return number;
        ++number;
    }
    return 2;
}

bool allDevicesLinked(const Tracks& tracks) {
    const auto devices = deviceTracks(tracks);
    return !devices.empty() && std::all_of(devices.begin(), devices.end(), [](const auto& t) { return t.linked; });
}

void setAllDevicesLinked(AppModel& m, bool linked) {
    if (m.extraTracks().empty()) return;
    m.checkpoint();
    // One write per entry, as the row sync expects one changed clip at a time.
    for (size_t i = 0; i < m.extraTracks().size(); ++i) {
        auto tracks = m.extraTracks();
        tracks[i].linked = linked;
        m.setExtraTracks(tracks);
    }
}

void toggleDeviceTrackLinked(AppModel& m, const ostrel::Uuid& id) {
    auto tracks = m.extraTracks();
    const auto at = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == id; });
    if (at == tracks.end()) return;
    m.checkpoint();
    at->linked = !at->linked;
    m.setExtraTracks(tracks);
}

void applyLayoutWithoutCheckpoint(AppModel& m, ostrel::MultiDeviceLayout layout) {
    ostrel::Style style = m.style();
    ostrel::PrimaryPlacement placement = m.primaryPlacement();
    Tracks leaders;
    for (const auto& t : deviceTracks(m.extraTracks()))
        if (!t.lane) leaders.push_back(t);
    const double primary = m.query().primaryDuration();
    const double length = primary > 0 ? primary : m.query().duration();
    const auto visibleEnd = ostrel::MultiDeviceLayouts::apply(layout, length, style, placement, leaders);
    m.setStyle(style);
    m.setPrimaryPlacement(placement);
    m.setPrimaryVisibleEnd(visibleEnd);
    auto tracks = m.extraTracks();
    for (const auto& arranged : leaders) replaceById(tracks, arranged);
    m.setExtraTracks(tracks);
    m.setActiveLayout(layout);
}

std::optional<Binding<DeviceTrack>> deviceTrackBinding(AppModel& m, const ostrel::Uuid& id) {
    auto found = entryWithId(m.extraTracks(), id);
    if (!found) return std::nullopt;
    AppModel* model = &m;
    return entryBinding<DeviceTrack>(m.bindableExtraTracks(), [model](Tracks l) { model->setExtraTracks(l); },
                                     std::move(*found));
}

std::optional<Binding<ostrel::DeviceRotation>> rotationBinding(AppModel& m, const ostrel::Uuid& id) {
    auto found = entryWithId(m.rotationMarkers(), id);
    if (!found) return std::nullopt;
    AppModel* model = &m;
    return entryBinding<ostrel::DeviceRotation>(
        m.bindableRotationMarkers(), [model](std::vector<ostrel::DeviceRotation> l) { model->setRotationMarkers(l); },
        std::move(*found));
}

std::optional<Binding<ostrel::DeviceFold>> foldBinding(AppModel& m, const ostrel::Uuid& id) {
    auto found = entryWithId(m.foldMarkers(), id);
    if (!found) return std::nullopt;
    AppModel* model = &m;
    return entryBinding<ostrel::DeviceFold>(
        m.bindableFoldMarkers(), [model](std::vector<ostrel::DeviceFold> l) { model->setFoldMarkers(l); },
        std::move(*found));
}

void removeDeviceTrack(AppModel& m, const ostrel::Uuid& id) {
    if (!rowClip(m.extraTracks(), id)) return;
    m.checkpoint();
    removeDeviceTrackWithoutCheckpoint(m, id);
}

void removeDeviceTrackWithoutCheckpoint(AppModel& m, const ostrel::Uuid& id) {
    const auto* found = rowClip(m.extraTracks(), id);
    if (!found) return;
    const DeviceTrack gone = *found;
    if (!gone.lane) {
        const auto tracks = m.extraTracks();
        const DeviceTrack* heir = nullptr;
        for (const auto& t : tracks)
            if (t.lane == id && (!heir || t.start < heir->start)) heir = &t;
        if (heir) {
            const ostrel::Uuid next = heir->id;
            for (size_t i = 0; i < m.extraTracks().size(); ++i) {
                auto now = m.extraTracks();
                if (now[i].lane != id) continue;
                if (now[i].id == next) {
                    now[i].lane.reset();
                    now[i].label = gone.label;
                } else {
                    now[i].lane = next;
                }
                m.setExtraTracks(now);
            }
            auto locked = m.lockedDeviceTracks();
            if (locked.erase(id)) locked.insert(next);
            m.setLockedDeviceTracks(locked);
        }
    }
    auto tracks = m.extraTracks();
    std::erase_if(tracks, [&](const DeviceTrack& t) { return t.id == id; });
    m.setExtraTracks(tracks);
    auto shots = m.shots();
    std::erase_if(shots, [&](const ostrel::CameraShot& s) { return s.moves(id); });
    m.setShots(shots);
    m.push().setCameraShots(m.liveShots());
    dropSelections(m, [&](const ostrel::Uuid& x) { return x == id; });
    resetWithoutDevices(m);
    m.updateSummary();
}

void removeDeviceRow(AppModel& m, const ostrel::Uuid& id) {
    const auto* found = rowClip(m.extraTracks(), id);
    if (!found) return;
    const ostrel::Uuid key = found->row();
    std::set<ostrel::Uuid> row;
    for (const auto& t : m.extraTracks())
        if (t.row() == key) row.insert(t.id);
    m.checkpoint();
    auto tracks = m.extraTracks();
    std::erase_if(tracks, [&](const DeviceTrack& t) { return row.contains(t.id); });
    m.setExtraTracks(tracks);
    auto shots = m.shots();
    std::erase_if(shots, [&](const ostrel::CameraShot& s) { return s.deviceTrack && row.contains(*s.deviceTrack); });
    m.setShots(shots);
    m.push().setCameraShots(m.liveShots());
    dropSelections(m, [&](const ostrel::Uuid& x) { return row.contains(x); });
    auto locked = m.lockedDeviceTracks();
    for (const auto& x : row) locked.erase(x);
    m.setLockedDeviceTracks(locked);
    resetWithoutDevices(m);
    m.updateSummary();
}

std::string deviceMoveTitle(const AppModel& m, const ostrel::CameraShot& shot) {
    if (shot.deviceTrack)
        if (const auto* t = rowClip(m.extraTracks(), *shot.deviceTrack))
            return trackTitle(m.extraTracks(), *t) + " Move";
    if (shot.isDevice()) return "Device Move";
    return std::string(ostrel::title(shot.kind));
}

void duplicateDeviceTrack(AppModel& m, const ostrel::Uuid& id) {
    const auto* found = rowClip(m.extraTracks(), id);
    if (!found) return;
    DeviceTrack copy = *found;
    m.checkpoint();
    copy.id = ostrel::Uuid::random();
    copy.lane.reset();
    copy.label.reset();
    // Only one face cam may exist: the copy is a device.
    copy.face.reset();
    copy.name += " Copy";
    copy.posX = std::min(copy.posX + 0.25f, 1.2f);
    copy.posZ = std::max(copy.posZ - 0.1f, -1.0f);
    auto tracks = m.extraTracks();
    tracks.push_back(copy);
    m.setExtraTracks(tracks);
    m.select(Selection::deviceTrack(copy.id));
    m.updateSummary();
}

void insertClips(AppModel& m, const Tracks& clips) {
    if (clips.empty()) return;
    const ostrel::Uuid key = clips.front().row();
    auto tracks = m.extraTracks();
    auto after = tracks.end();
    for (auto it = tracks.end(); it != tracks.begin();) {
        --it;
        if (it->row() == key) {
            after = it + 1;
            break;
        }
    }
    tracks.insert(after, clips.begin(), clips.end());
    m.setExtraTracks(tracks);
}

}  // namespace nimbalo
