#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foldcast/Clock.h"
#include "foldcast/HidPlatform.h"
#include "foldcast/KeyTable.h"

namespace foldcast {

enum class Phase { down = 0, move = 1, lift = 2 };

inline constexpr Micros serviceOpenLimit{3'000'000};
inline constexpr Micros serviceSettle{250'000};
inline constexpr Micros keyHold{12'000};
inline constexpr Micros shiftSettle{8'000};

// The tool's virtual HID devices: the pose service opened at start-up, one
// touchscreen per display and a keyboard, both made on first use and kept
// until the process ends. Everything runs on the main thread.
class Hid {
public:
    Hid(HidPlatform& platform, Clock& clock) : platform_(platform), clock_(clock) {}

    // The start-up check: pose events need these; touches and keys are
    // checked when they are used.
    bool canPose() const;
    bool openPoseService();

    VirtualService* touchscreen(const std::string& screen);
    bool finger(VirtualService& touchscreen, Phase phase, double x, double y);
    bool draw(VirtualService& touchscreen, bool flick, double x1, double y1, double x2, double y2,
              double seconds);

    bool key(uint32_t usage, bool down);
    bool pressKey(uint32_t usage);
    bool typeKeys(const std::vector<KeyStroke>& keys, Micros interval);

    bool post(std::string source, std::string type, std::variant<double, std::string> value);

    const std::vector<std::shared_ptr<RuviService>>& delegates() const { return delegates_; }

private:
    std::unique_ptr<VirtualService> openService(ServiceProperties properties, std::string_view queueLabel);
    bool canTouch() const;

    HidPlatform& platform_;
    Clock& clock_;
    std::unique_ptr<VirtualService> service_;
    std::vector<std::shared_ptr<RuviService>> delegates_;  // kept alive, opened or not
    std::map<std::string, std::unique_ptr<VirtualService>, std::less<>> touchscreens_;
    std::unique_ptr<VirtualService> keyboard_;
};

}  // namespace foldcast
