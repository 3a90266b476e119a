#pragma once
// The desktop's side of the cursor stack and the modifier keys: Qt's
// override cursors and the keyboard state of the last input event.
// Interface thread only.
#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/model/Modifiers.h"

namespace nimbalo {

// Qt's override-cursor stack. Pops beyond this object's own pushes are
// ignored, so a stray pop never takes off a cursor pushed by others (a
// dialog's busy cursor); whatever it still holds goes when it goes.
class DesktopCursorStack final : public CursorStack {
public:
    DesktopCursorStack() = default;
    ~DesktopCursorStack() override;
    DesktopCursorStack(const DesktopCursorStack&) = delete;
    DesktopCursorStack& operator=(const DesktopCursorStack&) = delete;

    void push(Qt::CursorShape shape) override;
    void pop() override;
    int depth() const { return depth_; }

private:
    int depth_ = 0;
};

// The keys held at the last input event, with the logical Option key read
// from the settings at each call, so a change in Settings counts at once.
class DesktopModifiers final : public Modifiers {
public:
    // No settings: Option is Alt.
    explicit DesktopModifiers(const Defaults* defaults = nullptr) : defaults_(defaults) {}
    ModifierState current() const override;

private:
    const Defaults* defaults_;
};

}  // namespace nimbalo
