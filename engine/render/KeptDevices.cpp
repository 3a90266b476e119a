#include "engine/render/KeptDevices.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/gpu/HostHeap.h"
#include "engine/gpu/detail/State.h"
#include "engine/render/GpuMesh.h"

namespace engine::render {

namespace {

struct Kept {
    std::string settings;
    OpenDevice open;
};

struct Shelf {
    std::mutex mutex;
    std::deque<Kept> devices;  // oldest first
};

// Never destroyed: devices still kept when the process ends are not closed
// on the way out, after the driver may have gone.
Shelf& shelf() {
    static Shelf* kept = new Shelf;
    return *kept;
}

std::atomic<bool> keeping{true};

struct Shared {
    std::mutex mutex;
    std::vector<Kept> devices;  // one for each settings asked under
    int holds = 0;              // PipelineHolds alive
};

// Never destroyed, as the shelf.
Shared& shared() {
    static Shared* held = new Shared;
    return *held;
}

OpenDevice another_queue(const OpenDevice& open) { return OpenDevice{open.instance, open.device.share()}; }

void let_go(OpenDevice open) {
    // The kept pipelines hold the device: without them it closes with its last user.
    open.device.core()->forget_kept_pipelines();
}

using Clock = std::chrono::steady_clock;

struct PicturesDevice {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Kept> kept;
    int engines = 0;  // on the kept device
    int exports = 0;  // ExportUnderways alive
    Clock::time_point idle_since;
    std::chrono::milliseconds idle{std::chrono::seconds(10)};
    bool watching = false;  // the thread that lets an idle device go runs
};

// Never destroyed, as the shelf.
PicturesDevice& pictures() {
    static PicturesDevice* held = new PicturesDevice;
    return *held;
}

// The kept pictures' device, if it is to go now (idle, and its time is up or an export runs).
std::optional<Kept> idle_pictures_device(PicturesDevice& p) {
    if (!p.kept || p.engines > 0) return std::nullopt;
    if (p.exports == 0 && Clock::now() < p.idle_since + p.idle) return std::nullopt;
    std::optional<Kept> out = std::move(p.kept);
    p.kept.reset();
    return out;
}

void let_pictures_device_go(std::optional<Kept> idle) {
    if (!idle) return;
    let_go(std::move(idle->open));
    // The phone's meshes uploaded on it hold it too.
    forget_unused_meshes();
    gpu::return_kept_heap();
}

// Lets the pictures' device go once it has stood idle long enough; runs for
// the rest of the process once started, as the shelf lives.
void watch_pictures_device() {
    PicturesDevice& p = pictures();
    std::unique_lock lock(p.mutex);
    for (;;) {
        if (!p.kept || p.engines > 0) {
            p.changed.wait(lock);
            continue;
        }
        if (std::optional<Kept> idle = idle_pictures_device(p)) {
            lock.unlock();
            let_pictures_device_go(std::move(idle));
            lock.lock();
            continue;
        }
        p.changed.wait_until(lock, p.idle_since + p.idle);
    }
}

// Called with the lock held, once the device stands idle.
void start_watching(PicturesDevice& p) {
    if (p.watching) return;
    try {
        std::thread(watch_pictures_device).detach();
        p.watching = true;
    } catch (const std::system_error&) {
        // No thread to be had: the device stays until the next engine's close tries again.
    }
}

struct Watched {
    std::mutex mutex;
    std::condition_variable changed;
    int drawn = 0;    // watched frames being drawn
    int waiting = 0;  // threads waiting for them
    // Of those waiting when the last watched frame ended, the ones yet to
    // pass: the next watched frame waits for them (for their submission, not
    // their work), so frames drawn back to back never shut them out.
    int owed = 0;
};

// Never destroyed, as the shelf.
Watched& watched() {
    static Watched* held = new Watched;
    return *held;
}

thread_local int watching = 0;  // watched frames this thread draws

}  // namespace

WatchedFrame::WatchedFrame() {
    Watched& w = watched();
    std::unique_lock lock(w.mutex);
    w.changed.wait(lock, [&] { return w.owed == 0; });
    ++w.drawn;
    ++watching;
}

WatchedFrame::~WatchedFrame() {
    Watched& w = watched();
    {
        std::lock_guard lock(w.mutex);
        --watching;
        if (--w.drawn > 0) return;
        w.owed = w.waiting;
    }
    w.changed.notify_all();
}

bool gives_way() { return watching == 0; }

void give_way() {
    if (!gives_way()) return;
    Watched& w = watched();
    {
        std::unique_lock lock(w.mutex);
        ++w.waiting;
        w.changed.wait(lock, [&] { return w.drawn == 0; });
        --w.waiting;
        if (w.owed == 0) return;
        --w.owed;
    }
    w.changed.notify_all();
}

int frames_giving_way() {
    Watched& w = watched();
    std::lock_guard lock(w.mutex);
    return w.waiting;
}

void keep_closed_devices(bool on) { keeping = on; }

void keep_pipelines_on(const gpu::Device& device) { device.core()->keeps_pipelines = keeping; }

std::string device_settings() {
    std::string out;
    for (const char* name : {"KESTRUNE_GPU", "KESTRUNE_VK_VALIDATION"}) {
        const char* value = std::getenv(name);
        out += value ? value : "";
        out += '\n';
    }
    return out;
}

std::optional<OpenDevice> take_kept_device(const std::string& settings) {
    std::optional<OpenDevice> found;
    if (!keeping) return found;
    std::deque<Kept> lost;
    {
        Shelf& s = shelf();
        std::lock_guard lock(s.mutex);
        for (auto it = s.devices.end(); it != s.devices.begin();) {
            --it;
            if (it->open.device.lost()) {
                lost.push_back(std::move(*it));
                it = s.devices.erase(it);
            } else if (!found && it->settings == settings) {
                found = std::move(it->open);
                it = s.devices.erase(it);
            }
        }
    }
    for (Kept& k : lost) let_go(std::move(k.open));
    return found;
}

std::optional<OpenDevice> take_shared_device(const std::string& settings) {
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    for (const Kept& k : s.devices) {
        if (k.settings == settings && !k.open.device.lost()) return another_queue(k.open);
    }
    return std::nullopt;
}

OpenDevice share_device(const std::string& settings, OpenDevice opened) {
    // Pipelines made on the shared device stay with it for every engine after.
    opened.device.core()->keeps_pipelines = true;
    opened.device.core()->shared = true;
    opened.device.core()->gives_way = true;
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    opened.device.core()->hold_pipelines(s.holds > 0);
    for (Kept& k : s.devices) {
        if (k.settings != settings) continue;
        if (!k.open.device.lost()) return another_queue(k.open);
        // A lost device is let go once the engines on it have gone.
        let_go(std::exchange(k.open, opened));
        return another_queue(k.open);
    }
    s.devices.push_back({settings, opened});
    return another_queue(opened);
}

namespace {

// A queue on the kept pictures' device, counting the caller's engine, if one
// is open under `settings`; called with its lock held.
std::optional<OpenDevice> queue_on_pictures_device(PicturesDevice& p, const std::string& settings) {
    if (!p.kept || p.kept->settings != settings || p.kept->open.device.lost()) return std::nullopt;
    OpenDevice queue = another_queue(p.kept->open);
    ++p.engines;
    return queue;
}

}  // namespace

std::optional<OpenDevice> take_pictures_device(const std::string& settings) {
    PicturesDevice& p = pictures();
    std::lock_guard lock(p.mutex);
    return queue_on_pictures_device(p, settings);
}

OpenDevice keep_pictures_device(const std::string& settings, OpenDevice opened) {
    // Several engines at once, each with a queue of its own, every pipeline
    // kept while the device is.
    opened.device.core()->keeps_pipelines = true;
    opened.device.core()->shared = true;
    opened.device.core()->hold_pipelines(true);
    std::optional<Kept> replaced;
    std::optional<OpenDevice> out;
    {
        PicturesDevice& p = pictures();
        std::lock_guard lock(p.mutex);
        if (std::optional<OpenDevice> queue = queue_on_pictures_device(p, settings)) return std::move(*queue);
        out = another_queue(opened);
        // A lost one (or one opened under other settings) goes once the engines on it have.
        replaced = std::exchange(p.kept, Kept{settings, opened});
        ++p.engines;
    }
    if (replaced) let_go(std::move(replaced->open));
    return std::move(*out);
}

DeviceUse device_use(DeviceUse use) {
    if (use != DeviceUse::pictures) return use;
    PicturesDevice& p = pictures();
    std::lock_guard lock(p.mutex);
    return p.exports > 0 ? DeviceUse::shared : use;
}

void let_idle_pictures_device_go() {
    PicturesDevice& p = pictures();
    std::optional<Kept> idle;
    {
        std::lock_guard lock(p.mutex);
        if (p.kept && p.engines == 0) idle = std::exchange(p.kept, std::nullopt);
    }
    let_pictures_device_go(std::move(idle));
}

bool pictures_device_open() {
    PicturesDevice& p = pictures();
    std::lock_guard lock(p.mutex);
    return p.kept.has_value();
}

std::chrono::milliseconds pictures_idle() {
    PicturesDevice& p = pictures();
    std::lock_guard lock(p.mutex);
    return p.idle;
}

void set_pictures_idle(std::chrono::milliseconds idle) {
    PicturesDevice& p = pictures();
    {
        std::lock_guard lock(p.mutex);
        p.idle = idle;
    }
    p.changed.notify_all();
}

ExportUnderway::ExportUnderway() {
    PicturesDevice& p = pictures();
    std::optional<Kept> idle;
    {
        std::lock_guard lock(p.mutex);
        ++p.exports;
        idle = idle_pictures_device(p);
    }
    let_pictures_device_go(std::move(idle));
}

ExportUnderway::~ExportUnderway() {
    PicturesDevice& p = pictures();
    std::lock_guard lock(p.mutex);
    --p.exports;
}

PipelineHold::PipelineHold() {
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    if (s.holds++ == 0)
        for (Kept& k : s.devices) k.open.device.core()->hold_pipelines(true);
}

PipelineHold::~PipelineHold() {
    std::vector<std::shared_ptr<gpu::detail::DeviceCore>> cores;
    {
        Shared& s = shared();
        std::lock_guard lock(s.mutex);
        if (--s.holds > 0) return;
        for (Kept& k : s.devices) {
            k.open.device.core()->hold_pipelines(false);
            cores.push_back(k.open.device.core());
        }
    }
    for (const auto& core : cores) core->free_destroyed_pipelines();
    // What the pipelines no engine holds took goes back to the system.
    gpu::return_kept_heap();
}

DeviceLease::DeviceLease(std::string settings, OpenDevice open, DeviceUse use)
    : settings_(std::move(settings)), open_(std::move(open)), use_(use) {
    if (use_ != DeviceUse::own) {
        gpu::shared_engine_opened();
    } else {
        gpu::own_engine_opened();
    }
}

DeviceLease::~DeviceLease() {
    if (!open_) return;
    if (use_ == DeviceUse::own) gpu::own_engine_closed();
    std::optional<Kept> dropped;
    if (use_ == DeviceUse::shared) {
        // Its queue goes; the device and the pipelines others hold stay shared.
        open_->device.core()->free_destroyed_pipelines();
        open_.reset();
        gpu::return_kept_heap();
        return;
    }
    if (use_ == DeviceUse::pictures) {
        open_->device.core()->free_destroyed_pipelines();
        open_.reset();
        PicturesDevice& p = pictures();
        std::optional<Kept> idle;
        {
            std::lock_guard lock(p.mutex);
            if (--p.engines == 0) {
                p.idle_since = Clock::now();
                idle = idle_pictures_device(p);
                if (!idle) start_watching(p);
            }
        }
        p.changed.notify_all();
        let_pictures_device_go(std::move(idle));
        gpu::return_kept_heap();
        return;
    }
    if (open_->device.lost() || !keeping) {
        dropped = Kept{settings_, std::move(*open_)};
    } else {
        Shelf& s = shelf();
        std::lock_guard lock(s.mutex);
        s.devices.push_back({std::move(settings_), std::move(*open_)});
        if (s.devices.size() > kKeptDevices) {
            dropped = std::move(s.devices.front());
            s.devices.pop_front();
        }
    }
    open_.reset();
    if (dropped) let_go(std::move(dropped->open));
    gpu::return_kept_heap();
}

}  // namespace engine::render
