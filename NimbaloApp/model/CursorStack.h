#pragma once
// The application's cursor stack: a control pushes its cursor while the
// pointer is over it and pops it when the pointer leaves. A control that
// goes away under the pointer must still pop, or the cursor stays stuck;
// `CursorClaim` keeps that promise for it.
#include <Qt>

namespace nimbalo {

class CursorStack {
public:
    virtual ~CursorStack() = default;
    virtual void push(Qt::CursorShape shape) = 0;
    // Takes the top cursor off; the caller pushed it.
    virtual void pop() = 0;
};

// One control's share of the stack: at most one push owed, popped when the
// control sets it off, and at the latest when the claim goes.
class CursorClaim {
public:
    // No stack: the claim only remembers what it would have shown.
    CursorClaim(CursorStack* stack, Qt::CursorShape shape) : stack_(stack), shape_(shape) {}
    ~CursorClaim() { set(false); }
    CursorClaim(const CursorClaim&) = delete;
    CursorClaim& operator=(const CursorClaim&) = delete;

    // Pushes on the first `true`, pops on the first `false` after it; an
    // equal call does nothing, so a pop is never one the control did not push.
    void set(bool on) {
        if (on == pushed_) return;
        if (stack_) {
            if (on) {
                stack_->push(shape_);
            } else {
                stack_->pop();
            }
        }
        pushed_ = on;
    }
    bool pushed() const { return pushed_; }

private:
    CursorStack* stack_;
    Qt::CursorShape shape_;
    bool pushed_ = false;
};

}  // namespace nimbalo
