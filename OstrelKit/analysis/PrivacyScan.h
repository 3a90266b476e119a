#pragma once
// Private text on a recorded screen (e-mail addresses, IBANs, card and phone
// numbers, access keys), read about three times a second by text
// recognition and proposed as blurred regions over time. Blocks; call it off
// the interface thread.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/analysis/TextRecognition.h"
#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/timeline/Censor.h"

namespace ostrel::PrivacyScan {

// Called after every sample with the fraction done (0 to 1), on the
// caller's thread.
using Progress = std::function<void(double)>;

// Proposed censors in the order they were made. A picture gives whole-video
// censors; a movie censors over time. Fails with the footage's reader
// errors, recognition errors, or `cancelled` once `cancel` is set.
Result<std::vector<Censor>, ExportError> scan(const Footage& footage, const Progress& progress = {},
                                              const std::atomic<bool>* cancel = nullptr);
// One file as a footage of one clip.
Result<std::vector<Censor>, ExportError> scan(const std::filesystem::path& file, const Progress& progress = {},
                                              const std::atomic<bool>* cancel = nullptr);

// The steps, open for tests.
struct TextHit {
    std::string label;  // "Key", "Email", "IBAN", "Card" or "Phone"
    size_t from = 0;    // UTF-16 range in the line
    size_t length = 0;
    bool operator==(const TextHit&) const = default;
};
struct Hit {
    std::string label;
    Rect4 rect{};  // fractions, origin top left; may reach past the picture
    bool operator==(const Hit&) const = default;
};

std::vector<TextHit> privateText(const std::string& line);
bool isIBAN(const std::string& text);
bool isCardNumber(const std::string& text);
// The hits of recognised lines, padded around their characters.
std::vector<Hit> find(const std::vector<TextRecognition::Line>& lines);
float iou(const Rect4& a, const Rect4& b);
Rect4 unite(const Rect4& a, const Rect4& b);

// Samples t = 0, 1/3, 2/3 ... while below `duration`; `hitsAt` gives the
// hits of the frame at t, or none when no frame can be read there.
using HitsAt = std::function<Result<std::optional<std::vector<Hit>>, ExportError>(double t)>;
Result<std::vector<Censor>, ExportError> sample(double duration, const HitsAt& hitsAt, const Progress& progress = {},
                                                const std::atomic<bool>* cancel = nullptr);

}  // namespace ostrel::PrivacyScan
