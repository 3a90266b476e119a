#include "NimbaloApp/shell/MenuTracker.h"

namespace nimbalo {

MenuTracker::MenuTracker(Build build, Scheduler& scheduler, std::function<void()> changed)
    : build_(std::move(build)), scheduler_(scheduler), changed_(std::move(changed)) {
    notifier_ = probe_.addNotifier([this] {
        if (!rebuilding_) wentStale();
    });
}

MenuTracker::~MenuTracker() {
    // No binding may run into a half-gone tracker; taking it can still find
    // the tree stale, so the block is cancelled after, never to run into a
    // gone tracker.
    probe_.takeBinding();
    if (pending_) pending_->cancel();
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
    pending_ = scheduler_.after(0, [this] {
        pending_.reset();
        if (changed_) changed_();
    });
}

}  // namespace nimbalo
