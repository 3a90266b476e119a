#pragma once

#include <string>
#include <vector>

#include "foldcast/Hid.h"
#include "foldcast/fake/FakeAccessibility.h"
#include "foldcast/fake/FakeClock.h"
#include "foldcast/fake/FakeHid.h"
#include "foldcast/fake/FakeLog.h"

namespace foldcast::testing {

// The tool's HID state over recording fakes, with one log for everything.
struct Rig {
    fake::FakeLog log;
    fake::FakeClock clock{log};
    fake::FakeHid platform{log};
    Hid hid{platform, clock};

    // The log from here on, without what came before.
    std::vector<std::string> take() {
        std::vector<std::string> lines = log.lines();
        log.clear();
        return lines;
    }
};

using Lines = std::vector<std::string>;

// "wait N" repeated.
inline Lines waits(int count, long long micros) {
    return Lines(static_cast<size_t>(count), "wait " + std::to_string(micros));
}

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace foldcast::testing
