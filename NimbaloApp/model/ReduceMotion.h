#pragma once
// The desktop's wish for less motion on screen, and news when it changes.
// The application reads its own setting or the desktop's; tests force it.
#include <functional>
#include <memory>

namespace nimbalo {

class ReduceMotion {
public:
    virtual ~ReduceMotion() = default;
    virtual bool enabled() const = 0;
    // `changed` runs on the interface thread after each change for as long
    // as the returned token is held.
    virtual std::shared_ptr<void> watch(std::function<void()> changed) = 0;
};

}  // namespace nimbalo
