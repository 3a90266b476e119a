#pragma once
// The face cam: a picture-in-picture bubble of the presenter over a corner of
// the output frame. Positions are shares of the output frame, y from the top;
// sizes are shares of its height.
#include <cstdint>
#include <string_view>
#include <utility>

#include "OstrelBindings/DeviceLayerConfig.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"

namespace ostrel {

struct FaceCam {
    enum class Corner : uint8_t { bottomRight, bottomLeft, topRight, topLeft };

    // The sizes the editor offers, and the sizes the bubble is drawn at.
    static constexpr float kMinSize = 0.12f;
    static constexpr float kMaxSize = 0.5f;
    // The ring's width as a share of the bubble's diameter.
    static constexpr float kRingWidth = 0.025f;

    Corner corner = Corner::bottomRight;
    float size = 0.28f;
    bool rounded = false;
    Rgb ring{1, 1, 1};
    bool operator==(const FaceCam&) const = default;

    // `size` held to kMinSize ... kMaxSize (NaN gives the smallest).
    float drawnSize() const;
    // The bubble's centre (x, y) for an output of width / height `aspect`
    // (aspects below 0.2 count as 0.2).
    std::pair<float, float> centre(float aspect) const;
    // The engine's bubble for an output of width / height `aspect`.
    FaceCamLayout layout(float aspect) const;
};

// "Bottom Right", "Top Left" ...
std::string_view name(FaceCam::Corner corner);

// Strict: all four keys are required; nothing is clamped.
void fromJson(const json::Value& v, FaceCam& out);
json::Value toJson(const FaceCam& face);

}  // namespace ostrel

OSTREL_RAW_ENUM(FaceCam::Corner, {"bottomRight", bottomRight}, {"bottomLeft", bottomLeft},
                {"topRight", topRight}, {"topLeft", topLeft});
