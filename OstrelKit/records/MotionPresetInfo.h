#pragma once
// The catalogue of the 40 device motion presets that pickers, cards, the
// command palette and agents show: one row per preset with its stored name,
// title, summary, the two moments previews use and the symbol pickers draw;
// and the default look.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

struct MotionPresetInfo {
    std::string name;     // kebab-case identifier, also the row's identity
    std::string title;
    std::string summary;
    MotionPreset preset = MotionPreset::tiltSlide;
    double heroTime = 0;     // seconds from the preset's start shown by a thumbnail
    double settledTime = 0;  // seconds at which the device has settled
    std::string symbol;

    const std::string& id() const { return name; }
    bool operator==(const MotionPresetInfo&) const = default;
};

// The 40 rows in menu order (not the engine's case order), made once.
const std::vector<MotionPresetInfo>& motionPresets();

// The first row of a preset; every preset has one.
const MotionPresetInfo& motionPresetInfo(MotionPreset preset);

// The preset whose row has exactly this name (case-sensitive); none otherwise.
std::optional<MotionPreset> motionPresetNamed(std::string_view name);

// The look new projects, default export options, the built-in looks and
// thumbnails start from: the engine's default look for a 16 x 9 output with
// screen aspect 0.5. Made once, on first use.
const Style& defaultStyle();

}  // namespace ostrel
