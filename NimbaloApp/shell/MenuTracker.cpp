#include "NimbaloApp/shell/MenuTracker.h"

namespace nimbalo {

MenuTracker::MenuTracker(Build build, Scheduler& scheduler, std::function<void()> changed)
    : build_(std::move(build)), scheduler_(scheduler), changed_(std::move(changed)) {
    notifier_ = probe_.addNotifier([this] {
        if (!rebuilding_) wentStale();
    });
}

MenuTracker::~MenuTracker() {
    *alive_ = false;
    if (pending_) pending_->cancel();
    // No binding may run into a half-gone tracker.
    probe_.takeBinding();
}

void MenuTracker::rebuild() {
    built_ = false;
    rebuilding_ = true;
    // The binding builds once, reading what the tree depends on; evaluated
    // again (something it read changed) it only counts, reading nothing, so
    // a burst of changes costs one build.
    probe_.setBinding([this] {
        if (built_) return ++changes_;
        built_ = true;
        tree_ = build_();
        ++builds_;
        return changes_;
    });
    rebuilding_ = false;
    stale_ = false;
}

const MenuSpec& MenuTracker::current() {
    if (stale_) rebuild();
    return tree_;
}

void MenuTracker::wentStale() {
    if (stale_) return;
    stale_ = true;
    if (pending_) pending_->cancel();
    std::weak_ptr<bool> alive = alive_;
    pending_ = scheduler_.after(0, [this, alive] {
        const auto live = alive.lock();
        if (!live || !*live) return;
        pending_.reset();
        if (changed_) changed_();
    });
}

}  // namespace nimbalo
