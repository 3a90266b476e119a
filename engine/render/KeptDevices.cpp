#include "engine/render/KeptDevices.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/gpu/HostHeap.h"
#include "engine/gpu/detail/State.h"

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
    if (use_ == DeviceUse::shared) {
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
