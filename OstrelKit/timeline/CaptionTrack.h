#pragma once
// The captions of a project: whether they show, the cues and one style for all.
#include <cstdint>
#include <string>
#include <vector>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/project/InterfaceTypes.h"
#include "OstrelKit/project/RawEnum.h"
#include "OstrelKit/timeline/Title.h"

namespace ostrel {

enum class CaptionPreset : uint8_t { boldPop, cleanPill, editorial, outline, minimal };
enum class CaptionPosition : uint8_t { bottom, lowerThird, middle, top };

struct CaptionWord {
    std::string text;
    double start = 0;
    double end = 0;
    bool operator==(const CaptionWord&) const = default;
};

struct CaptionCue {
    Uuid id = Uuid::random();
    double start = 0;  // no initial value: given by the maker
    double end = 0;    // no initial value: given by the maker
    std::string text;  // no initial value: given by the maker
    std::vector<CaptionWord> words;
    bool operator==(const CaptionCue&) const = default;
};

struct CaptionStyle {
    CaptionPreset preset = CaptionPreset::cleanPill;
    std::string font = "SF Pro";
    TitleWeight weight = TitleWeight::semibold;
    float size = 0.042f;
    CaptionPosition position = CaptionPosition::lowerThird;
    Rgb textColor{1, 1, 1};
    Rgb highlightColor{1.0f, 0.84f, 0.18f};
    bool highlightWords = true;
    TitleBackground background = TitleBackground::pill;
    Rgb backgroundColor{0.06f, 0.06f, 0.08f};
    bool stroke = false;
    bool shadow = true;
    TextAnim anim = TextAnim::fade;
    bool uppercase = false;
    int64_t maxWordsPerCue = 5;

    bool operator==(const CaptionStyle&) const = default;
};

struct CaptionTrack {
    // A track's own starting style: CaptionStyle() with a light blue highlight and no shadow.
    static CaptionStyle defaultStyle() {
        CaptionStyle s;
        s.highlightColor = {0.45f, 0.78f, 1.0f};
        s.shadow = false;
        return s;
    }

    bool enabled = true;
    std::vector<CaptionCue> cues;
    CaptionStyle style = defaultStyle();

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
