#pragma once
// A brand: its name, logo, colours and typeface, and whether a small logo is
// shown in a corner of the video. The kit is application-wide (kept with the
// presets, not in a project) and is put into a project in one step.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace ostrel {

// The parts of a project that a brand recolours.
struct BrandedSettings {
    std::vector<Title> titles;
    CardSettings cards;
    std::vector<Callout> callouts;
    CaptionStyle captions;
    Style style;
    std::vector<DeviceTrack> extraTracks;
    BackgroundMode background = BackgroundMode::auto_;
    CardColors gradient;  // the project's color1 (top) and color2 (bottom)

    bool operator==(const BrandedSettings&) const = default;
};

struct BrandKit {
    static constexpr std::string_view cornerLogoText = "Brand logo";

    // The size of a title's box as fractions of a frame (width, height), as
    // the title renderer measures it; (0, 0) for a frame without area.
    using TitleBox = std::function<Size(const Title& title, Size frame)>;

    std::string name;
    std::optional<std::filesystem::path> logo;
    Rgb primary{0.36f, 0.42f, 0.98f};
    std::optional<Rgb> accent;
    std::string font = "SF Pro";
    bool logoInCorner = false;

    // `accent`, or `primary` when there is none.
    Rgb accentColor() const { return accent.value_or(primary); }
    // The brand gradient: `primary` over a darkened `primary`.
    CardColors gradient() const;
    bool isEmpty() const { return *this == BrandKit(); }

    // A copy of `settings` in the brand's colours, typeface, logo and name.
    // A corner logo lasts `length` seconds (at least 0.5). Left- and
    // right-aligned titles whose typeface changes keep their outer edge in a
    // `frame` of that pixel size, measured with `box`; without a frame (or a
    // measure) no title moves.
    BrandedSettings apply(const BrandedSettings& settings, double length, std::optional<Size> frame,
                          const TitleBox& box = {}) const;

    bool operator==(const BrandKit&) const = default;
};

// "name", "primary", "font" and "logoInCorner" are required; "logo" and
// "accent" are optional and written only when set.
void fromJson(const json::Value& v, BrandKit& out);
json::Value toJson(const BrandKit& kit);

}  // namespace ostrel
