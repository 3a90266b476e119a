#pragma once

#include <functional>
#include <optional>

#include "foldcast/AxRuntime.h"
#include "foldcast/fake/FakeLog.h"

namespace foldcast::fake {

// An accessibility runtime that shows `app` and logs the switches it is given.
class FakeAccessibility final : public AxRuntime {
public:
    explicit FakeAccessibility(FakeLog& log) : log_(log) {}

    int failingLoads = 0;               // loads that fail before one succeeds
    bool runtime = true;                // false: no load ever succeeds
    bool settingsLibrary = true;        // false: the library and its functions are missing
    std::optional<bool> enabled = true; // application accessibility; nothing: no such function
    std::optional<AxApplication> app;   // the front app, if any
    // When set, asked for the front app in place of `app`.
    std::function<std::optional<AxApplication>()> front;

    int loads() const { return loads_; }

    bool load() override;
    AxSettings settings() override;
    std::optional<AxApplication> frontApplication() override { return front ? front() : app; }

private:
    FakeLog& log_;
    int loads_ = 0;
};

}  // namespace foldcast::fake
