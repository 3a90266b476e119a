#pragma once
// The crop of a recording and its blurred regions.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

// Fractions of the recorded frame cut from each edge; a default crop removes nothing.
struct CropSettings {
    // Insets that take off a phone's status bar and its home indicator.
    static constexpr float statusBar = 0.06f;
    static constexpr float homeIndicator = 0.03f;

    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    bool operator==(const CropSettings&) const = default;

    // Nothing is cut: all four insets exactly 0.
    bool isNone() const { return top == 0 && bottom == 0 && left == 0 && right == 0; }

    // The kept part as x, y, w, h: at least 0.05 on each side, moved in
    // where needed so that it stays inside the frame.
    std::array<float, 4> rect() const;
};

// A blurred region over a time span of the recording.
struct Censor {
    Uuid id = Uuid::random();
    std::vector<float> rect;  // x, y, width, height as fractions; given by the maker
    double start = 0;         // source seconds; given by the maker
    double end = 0;           // given by the maker
    std::string label;        // given by the maker
    bool wholeVideo = false;

    bool operator==(const Censor&) const = default;

    // The engine's region over the censor's own span (-1e9 to 1e9 s for the
    // whole video); none when `rect` holds fewer than four numbers.
    std::optional<CensorRegion> region() const;
};

// Strict: every key of both records is required.
void fromJson(const json::Value& v, CropSettings& out);
void fromJson(const json::Value& v, Censor& out);
json::Value toJson(const CropSettings& crop);
json::Value toJson(const Censor& censor);

// The edited-time spans (start, end) in which the list shows the source span
// [sourceStart, sourceEnd], in segment order.
std::vector<std::pair<double, double>> editedSpans(const EditList& edits, double sourceStart, double sourceEnd);

// The engine's blur regions of the censors, in order: a whole-video censor
// spans -1e9 to 1e9 s; without an edit list a censor keeps its own span; with
// one it gives one region per edited span that shows it, none when cut out.
// A censor whose rect holds fewer than four numbers gives none.
std::vector<CensorRegion> censorRegions(const std::vector<Censor>& censors, const std::optional<EditList>& edits);

}  // namespace ostrel
