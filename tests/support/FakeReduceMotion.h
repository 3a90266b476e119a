#pragma once
// The desktop's reduce-motion wish as a test sets it: on or off, and a flip
// that tells whoever watches.
#include <functional>
#include <memory>

#include "NimbaloApp/model/ReduceMotion.h"

namespace fakes {

class FakeReduceMotion final : public nimbalo::ReduceMotion {
public:
    explicit FakeReduceMotion(bool on = true) : on(on) {}
    bool on;
    bool enabled() const override { return on; }
    std::shared_ptr<void> watch(std::function<void()> changed) override {
        auto held = std::make_shared<std::function<void()>>(std::move(changed));
        listener_ = held;
        return held;
    }
    void flip() {
        on = !on;
        if (auto l = listener_.lock()) (*l)();
    }

private:
    std::weak_ptr<std::function<void()>> listener_;
};

}  // namespace fakes
