#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foldcast/AccessibilityReport.h"
#include "foldcast/AxRuntime.h"
#include "foldcast/Clock.h"
#include "foldcast/Hid.h"
#include "foldcast/HidPlatform.h"

namespace foldcast {

inline constexpr std::string_view usageText =
    "usage: foldcast hinge <0-180> | orient <orientation> | tap <screen> <x> <y> | "
    "swipe <screen> <x1> <y1> <x2> <y2> <seconds> [flick] | hold <screen> <x> <y> <seconds> | serve";

// Serve mode reads lines as a fixed buffer of this size would: longer lines
// come in pieces of at most one byte less, each handled as a line.
inline constexpr size_t lineBufferSize = 8192;
inline constexpr Micros exitWait{200'000};

enum class StartUpError { cantPose, poseServiceNotTaken };
std::string_view message(StartUpError error);

inline constexpr std::string_view nothingToRead = "nothing to read";
inline constexpr std::string_view notSent = "not sent";

struct ToolIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// What the tool runs on: the simulator's own services, or fakes.
struct Backends {
    // Resolves the HID functions and service class; called only by start-up.
    std::function<std::unique_ptr<HidPlatform>()> loadHid;
    AxRuntime& accessibility;
    Clock& clock;
    bool debug = false;  // accessibility diagnostics on standard error
};

// The whole program: arguments (without the program name) in, exit status out.
int toolMain(const std::vector<std::string>& args, Backends& backends, ToolIo& io);

// The serve loop after start-up: "ready", then one answer per command line.
int serve(Hid& hid, AccessibilityReport& report, Clock& clock, ToolIo& io);

// Reads up to the next line feed (kept) or `lineBufferSize` - 1 bytes.
bool readPiece(std::istream& in, std::string& piece);

}  // namespace foldcast
