#pragma once
// A preview that starts only once the pointer has rested on a card for
// 0.12 s and ends when it leaves: sweeping across a row of cards pushes no
// preview per card. The delay runs on the injected scheduler. Interface
// thread only.
#include <functional>
#include <optional>

#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

class HoverPreview {
public:
    static constexpr double kDelay = 0.12;

    HoverPreview(Scheduler& scheduler, std::function<void()> start, std::function<void()> stop);
    // A card that goes while previewing ends its preview.
    ~HoverPreview();
    HoverPreview(const HoverPreview&) = delete;
    HoverPreview& operator=(const HoverPreview&) = delete;

    void hovered(bool inside);
    bool active() const { return active_; }
    bool waiting() const { return pending_ && !pending_->isCancelled(); }

private:
    Scheduler& scheduler_;
    std::function<void()> start_;
    std::function<void()> stop_;
    std::optional<TaskHandle> pending_;
    bool active_ = false;
};

}  // namespace nimbalo
