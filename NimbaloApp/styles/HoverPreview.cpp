#include "NimbaloApp/styles/HoverPreview.h"

namespace nimbalo {

HoverPreview::HoverPreview(Scheduler& scheduler, std::function<void()> start, std::function<void()> stop)
    : scheduler_(scheduler), start_(std::move(start)), stop_(std::move(stop)) {}

HoverPreview::~HoverPreview() {
    if (pending_) pending_->cancel();
    if (active_ && stop_) stop_();
}

void HoverPreview::hovered(bool inside) {
    if (pending_) {
        pending_->cancel();
        pending_.reset();
    }
    if (!inside) {
        if (!active_) return;
        active_ = false;
        if (stop_) stop_();
        return;
    }
    // A second enter while previewing waits again without a stop, as the
    // card's own hover reports only changes.
    pending_ = scheduler_.after(kDelay, [this] {
        pending_.reset();
        active_ = true;
        if (start_) start_();
    });
}

}  // namespace nimbalo
