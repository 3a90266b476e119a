#include "NimbaloApp/recording/RecordingControls.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "NimbaloApp/editing/recording/Recording.h"
#include "NimbaloApp/model/KeyMap.h"
#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo {

namespace {

Q_LOGGING_CATEGORY(recordingControlsLog, "com.quillane.kestrune.recording")

}  // namespace

RecordingControls::~RecordingControls() { ticker_.cancel(); }

RecordingControls& RecordingControls::shared() {
    static RecordingControls controls;
    return controls;
}

Scheduler& RecordingControls::scheduler() const {
    return ports_.scheduler ? *ports_.scheduler : static_cast<Scheduler&>(QtScheduler::shared());
}

double RecordingControls::now() const {
    return ports_.now ? ports_.now() : double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

Recording* RecordingControls::live(const Watched& take) { return take.isAlive() ? take.recording : nullptr; }

RecordingControls::Watched RecordingControls::watchedOf(Recording* recording) const {
    for (const auto& w : watched_)
        if (w.recording == recording && w.isAlive()) return w;
    return {};
}

void RecordingControls::update(Recording& recording) {
    std::erase_if(watched_, [&](const Watched& w) { return !w.isAlive() || w.recording == &recording; });
    if (recording.screenRecording()) watched_.push_back({&recording, recording.windowToken()});
    if (!recordings().empty())
        putUp();
    else
        takeDown();
}

std::vector<Recording*> RecordingControls::recordings() const {
    std::vector<Recording*> out;
    for (const auto& w : watched_)
        if (Recording* r = live(w); r && r->screenRecording()) out.push_back(r);
    const auto startOf = [](const Recording* r) {
        return r->recordingStarted().value_or(std::numeric_limits<double>::infinity());
    };
    std::stable_sort(out.begin(), out.end(), [&](Recording* a, Recording* b) { return startOf(a) < startOf(b); });
    return out;
}

void RecordingControls::putUp() {
    if (!up_) {
        up_ = true;
        if (ports_.item) ports_.item->show();
        scheduleTick();
        qCInfo(recordingControlsLog, "menu bar timer shown");
    }
    registerHotKey();
    tick();
}

void RecordingControls::takeDown() {
    ticker_.cancel();
    ticker_ = {};
    if (up_) {
        if (ports_.item) ports_.item->remove();
        qCInfo(recordingControlsLog, "menu bar timer removed");
    }
    up_ = false;
    unregisterHotKey();
}

void RecordingControls::scheduleTick() {
    ticker_ = scheduler().after(1.0, [this] {
        scheduleTick();
        tick();
    });
}

void RecordingControls::tick() {
    if (!up_ || !ports_.item) return;
    const auto takes = recordings();
    if (takes.empty()) return;
    Recording& first = *takes.front();
    const double t = now();
    const std::string text = elapsed(first.recordingStarted().value_or(t), t);
    ports_.item->setTitle(" " + text, "Recording, " + text,
                          "Recording " + first.screenRecording()->deviceName() +
                              ". " + KeyMap::text(KeyMap::kStopFromAnyApp) + " stops it from any app.");
}

std::string RecordingControls::elapsed(double since, double now) {
    const double between = now - since;
    // Negative (a start ahead of now) or unreadable shows as 0; capped far beyond any take.
    const long long seconds = between > 0 ? (long long)std::min(std::trunc(between), 1e15) : 0;
    char text[48];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void RecordingControls::registerHotKey() {
    if (hotKey_ || !ports_.hotKey) return;
    if (!hotKeyHandler_) {
        const int status = ports_.hotKey->installHandler([this] { scheduler().after(0, [this] { hotKeyPressed(); }); });
        if (status != 0) {
            // A key without its handler would swallow presses and stop nothing.
            qCCritical(recordingControlsLog, "hot key handler not installed: %d", status);
            return;
        }
        hotKeyHandler_ = true;
    }
    const int status = ports_.hotKey->registerKey();
    if (status == 0) {
        hotKey_ = true;
        qCInfo(recordingControlsLog, "the stop key registered");
    } else {
        qCCritical(recordingControlsLog, "the stop key not registered: %d", status);
    }
}

void RecordingControls::unregisterHotKey() {
    if (!hotKey_) return;
    if (ports_.hotKey) ports_.hotKey->unregisterKey();
    hotKey_ = false;
    qCInfo(recordingControlsLog, "the stop key unregistered");
}

void RecordingControls::hotKeyPressed() {
    const auto takes = recordings();
    if (!takes.empty()) stopAndOpen(watchedOf(takes.front()), "the stop key");
}

void RecordingControls::stopAndOpen(const Watched& take, const char* source) {
    Recording* r = live(take);
    // A stale entry of a take that already ended brings nothing forward.
    if (!r || !r->screenRecording()) return;
    qCInfo(recordingControlsLog, "stop from %s", source);
    if (ports_.bringToFront) ports_.bringToFront(*r);
    r->stopRecording();
}

std::vector<ControlsMenuItem> RecordingControls::menu() {
    using Kind = ControlsMenuItem::Kind;
    std::vector<ControlsMenuItem> items;
    const auto takes = recordings();
    for (size_t i = 0; i < takes.size(); ++i) {
        const Watched take = watchedOf(takes[i]);
        const auto& recorder = takes[i]->screenRecording();
        if (i > 0) items.push_back({Kind::separator, {}, {}, {}, {}});
        items.push_back({Kind::label, "Recording " + recorder->deviceName(), {}, {}, {}});
        if (recorder->isDuo()) {
            ControlsMenuItem poses{Kind::submenu, "Record Foldcast", {}, {}, {}};
            for (const ostrel::Foldcast pose : ostrel::FoldcastInfo::allCases()) {
                const std::string title = std::string(ostrel::FoldcastInfo::title(pose)) + " (" +
                                          std::to_string(std::lround(ostrel::FoldcastInfo::defaultFoldDeg(pose))) + "\u00B0)";
                poses.submenu.push_back({Kind::action, title, {}, {}, [take, pose] {
                                             Recording* r = live(take);
                                             if (r && r->screenRecording()) r->screenRecording()->triggerFoldcast(pose);
                                         }});
            }
            items.push_back(std::move(poses));
        }
        items.push_back({Kind::action, "Stop and Open", i == 0 ? KeyMap::text(KeyMap::kStopFromAnyApp) : "", {},
                         [this, take] { stopAndOpen(take, "menu bar"); }});
        items.push_back({Kind::action, "Cancel Recording", {}, {}, [take] {
                             Recording* r = live(take);
                             if (!r || !r->screenRecording()) return;
                             qCInfo(recordingControlsLog, "cancel from menu bar");
                             r->cancelRecording();
                         }});
    }
    return items;
}

}  // namespace nimbalo
