#pragma once
// Caption files: SRT and WebVTT text read into cues, cues written as SRT,
// and timed words grouped into cues.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/timeline/CaptionTrack.h"

namespace ostrel::CaptionSRT {

// Longest time a caption file may give: 100 000 hours. Larger times are not
// read as times, and the writer holds times to it.
inline constexpr double maxSeconds = 360'000'000.0;

// The cues of an SRT or WebVTT text, sorted by start (stable). Blocks that
// are not cues are skipped; never fails. Each cue's words are spread evenly
// over its time.
std::vector<CaptionCue> parse(std::string_view text);

// The cues as SRT text, sorted by start (stable); "" for no cues.
std::string format(const std::vector<CaptionCue>& cues);

// Groups timed words into cues in word order. The word limit is held to 1...12;
// words whose times are not finite are left out.
std::vector<CaptionCue> groupWords(const std::vector<CaptionWord>& words, int64_t maxWords,
                                   double maxGap, int64_t maxChars);

// One side of a time line in seconds ("01:02:03,500", "02:03.5", "1:5"):
// none when it is not a time, or the time is not finite or beyond maxSeconds.
std::optional<double> parseTimestamp(std::string_view piece);

// Seconds as an SRT time, "HH:MM:SS,mmm" (negative and not-a-number as 0).
std::string formatTimestamp(double seconds);

// The text with every "<...>" tag (one or more characters inside) removed.
std::string stripTags(std::string_view text);

}  // namespace ostrel::CaptionSRT
