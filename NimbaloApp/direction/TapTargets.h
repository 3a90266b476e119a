#pragma once
// What the director asks of simulator control about a recorded tap: the
// control it hit and what changed on the screen after it. The application
// wires real readers once they exist; tests wire fakes. Unset: no control
// and no change is ever found.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/simulator/TapOutcomes.h"

namespace nimbalo {

using ostrel::TapOutcome;

using ScreenPicture = std::shared_ptr<const ostrel::VideoFrame>;

class TapTargets {
public:
    virtual ~TapTargets() = default;
    struct Located {
        ostrel::Rect rect;
        std::optional<std::string> text;
    };
    // The known control whose point lies within 0.01 of `point` on both axes, the nearest.
    virtual std::optional<ostrel::KnownControl> known(ostrel::Point point,
                                                      const std::vector<ostrel::KnownControl>& among) const;
    // The control under `point` in a picture; may block (called off the interface thread).
    virtual std::optional<Located> locate(const ostrel::VideoFrame& picture, ostrel::Point point) const = 0;
    // A short callout text from a control's label.
    virtual std::optional<std::string> calloutName(const std::optional<std::string>& label) const = 0;
};

class TapOutcomes {
public:
    virtual ~TapOutcomes() = default;
    struct Changed {
        ostrel::Rect rect;
        double share = 0;
    };
    // The region that changed between `before` and any later picture.
    virtual std::optional<Changed> changed(const ostrel::VideoFrame& before,
                                           const std::vector<ScreenPicture>& later) const = 0;
};

}  // namespace nimbalo
