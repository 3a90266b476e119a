#pragma once
// The captions of a project: whether they show, the cues and one style for all.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/Title.h"

namespace ostrel {

enum class CaptionPreset : uint8_t { boldPop, cleanPill, editorial, outline, minimal };
enum class CaptionPosition : uint8_t { bottom, lowerThird, middle, top };

std::string_view title(CaptionPreset preset);
std::string_view title(CaptionPosition position);
// Vertical centre of the caption picture, fraction of the frame height from the top.
float captionY(CaptionPosition position);

// Times are seconds of the timeline, before the trim start is cut off.
struct CaptionWord {
    std::string text;
    double start = 0;
    double end = 0;

    // A word lasting at least 0.04 s; a start that is not finite becomes 0.
    static CaptionWord make(std::string text, double start, double end);
    bool operator==(const CaptionWord&) const = default;
};

struct CaptionCue {
    Uuid id = Uuid::random();
    double start = 0;  // no initial value: given by the maker
    double end = 0;    // no initial value: given by the maker
    std::string text;  // no initial value: given by the maker
    std::vector<CaptionWord> words;

    // A cue starting at 0 or later and lasting at least 0.1 s (NaN starts at
    // 0, an end that is not finite gives the shortest cue).
    static CaptionCue make(Uuid id, double start, double end, std::string text, std::vector<CaptionWord> words = {});
    double duration() const;
    // Moves the cue to new times, stretching its words along; no clamps, but
    // times that are not finite leave the cue as it was.
    void retime(double newStart, double newEnd);
    bool operator==(const CaptionCue&) const = default;
};

struct CaptionStyle {
    CaptionPreset preset = CaptionPreset::cleanPill;
    std::string font = "SF Pro";
    TitleWeight weight = TitleWeight::semibold;
    float size = 0.042f;
    CaptionPosition position = CaptionPosition::lowerThird;
    Rgb textColor{1, 1, 1};
    Rgb highlightColor{0.45f, 0.78f, 1.0f};
    bool highlightWords = true;
    TitleBackground background = TitleBackground::pill;
    Rgb backgroundColor{0.06f, 0.06f, 0.08f};
    bool stroke = false;
    bool shadow = false;
    TextAnim anim = TextAnim::fade;
    bool uppercase = false;
    int64_t maxWordsPerCue = 5;

    bool operator==(const CaptionStyle&) const = default;
};

// Sets the look of a preset on `style` and records the preset; the place and
// the word limit stay.
void apply(CaptionPreset preset, CaptionStyle& style);

struct CaptionTrack {
    bool enabled = true;
    std::vector<CaptionCue> cues;  // stored order; file readers and writers sort
    CaptionStyle style;

    bool isEmpty() const { return cues.empty(); }

    bool operator==(const CaptionTrack&) const = default;
};

// Strict: every key required, values taken as stored.
void fromJson(const json::Value& v, CaptionWord& out);
void fromJson(const json::Value& v, CaptionCue& out);
void fromJson(const json::Value& v, CaptionStyle& out);
void fromJson(const json::Value& v, CaptionTrack& out);
json::Value toJson(const CaptionWord& word);
json::Value toJson(const CaptionCue& cue);
json::Value toJson(const CaptionStyle& style);
json::Value toJson(const CaptionTrack& track);

}  // namespace ostrel

OSTREL_RAW_ENUM(CaptionPreset, {"boldPop", boldPop}, {"cleanPill", cleanPill}, {"editorial", editorial},
                {"outline", outline}, {"minimal", minimal});
OSTREL_RAW_ENUM(CaptionPosition, {"bottom", bottom}, {"lowerThird", lowerThird}, {"middle", middle},
                {"top", top});
