#pragma once
// The director's tap ports over the screen readers: the control under a tap
// from the picture's words, and the part of the screen a tap changed from
// the pictures after it. Stateless; shared by every window.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/direction/TapTargets.h"

namespace nimbalo {

class ScreenTapTargets final : public TapTargets {
public:
    static ScreenTapTargets& shared();
    std::optional<Located> locate(const ostrel::VideoFrame& picture, ostrel::Point point) const override;
    std::optional<std::string> calloutName(const std::optional<std::string>& label) const override;
};

class PictureTapOutcomes final : public TapOutcomes {
public:
    static PictureTapOutcomes& shared();
    std::optional<Changed> changed(const ostrel::VideoFrame& before,
                                   const std::vector<ScreenPicture>& later) const override;
};

}  // namespace nimbalo
