#pragma once
// Keeps a built menu tree in step with what it was built from: the build runs
// inside a property binding, so every observed value it reads is remembered,
// and the first change of any of them marks the tree stale and tells the
// owner on a later turn of the scheduler (once per build, however many values
// change). The owner builds again when it draws or when a key or the pointer
// needs the menu, so a title or an enabled state is never stale when used.
// Interface thread only.
#include <QProperty>
#include <functional>
#include <optional>

#include "NimbaloApp/kit/MenuSpec.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

class MenuTracker {
public:
    using Build = std::function<MenuSpec()>;

    // `changed` runs on a later turn after the tree went stale.
    MenuTracker(Build build, Scheduler& scheduler, std::function<void()> changed);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // The tree, built again first when stale.
    const MenuSpec& current();
    // Marks the tree stale for a change it could not observe (a setting).
    void invalidate() { wentStale(); }
    bool stale() const { return stale_; }
    // How many times the tree was built.
    int builds() const { return builds_; }

private:
    Build build_;
    Scheduler& scheduler_;
    std::function<void()> changed_;
    QProperty<quint64> probe_;
    QPropertyNotifier notifier_;
    MenuSpec tree_;
    bool built_ = false;       // the binding has built; a later evaluation means a change
    bool rebuilding_ = false;  // setting the binding notifies too: not a change
    bool stale_ = true;
    quint64 changes_ = 0;
    int builds_ = 0;
    std::optional<TaskHandle> pending_;

    void rebuild();
    void wentStale();
};

}  // namespace nimbalo
