#pragma once
// What the export sheet, its batch form and its review notice show, worked
// out from a few model values without a widget: titles, the rows of the
// one-file form and its height, notes and warnings, the Export button, the
// review's key and label.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

struct Features;

// The model values the sheet's layout and texts follow.
struct ExportSheetInputs {
    ExportMode mode = ExportMode::single;
    ostrel::OutputKind kind = ostrel::OutputKind::mp4;
    ostrel::OutputCodec codec = ostrel::OutputCodec::hevc;
    ostrel::OutputAspect aspect = ostrel::OutputAspect::landscape;
    ostrel::BackgroundMode background = ostrel::BackgroundMode::auto_;
    std::set<std::string> batchPresets;
    bool running = false;
    double length = 0;  // the video with its cards, in seconds
    bool operator==(const ExportSheetInputs&) const = default;
};

ExportSheetInputs readExportSheet(Features& window);

// A row of the one-file form's first section.
enum class ExportRow : uint8_t {
    exportAs,
    codec,
    transparencyNote,
    tenBit,
    resolution,
    frameRate,
    gifWidth,
    gifFrameRate,
    frame,
    aspect,
};

struct ExportRowState {
    ExportRow row = ExportRow::exportAs;
    bool enabled = true;
    bool operator==(const ExportRowState&) const = default;
};

// A note under the first section; a warning draws in orange with a triangle.
struct ExportNote {
    std::string text;
    bool warning = false;
    bool operator==(const ExportNote&) const = default;
};

struct ExportButtonState {
    std::string title;
    bool enabled = true;
    bool operator==(const ExportButtonState&) const = default;
};

namespace ExportSheetText {

inline constexpr int kSheetWidth = 480;
inline constexpr int kBatchFormHeight = 520;

// The codec the movie is written with: an App Store shape takes H.264
// whatever the Codec picker still shows.
ostrel::OutputCodec effectiveCodec(ostrel::OutputAspect aspect, ostrel::OutputCodec codec);
bool losesTransparency(const ExportSheetInputs& in);
std::vector<ExportRowState> rows(const ExportSheetInputs& in);
std::vector<ExportNote> notes(const ExportSheetInputs& in);
int formHeight(const ExportSheetInputs& in);

std::string title(const ExportSheetInputs& in);
std::string subtitle(const std::string& fileName, ostrel::MotionPreset motion);
ExportButtonState exportButton(const ExportSheetInputs& in);
inline const char* kRunningNote = "An export is running. You can start the next one when it finishes.";
inline const char* kFooter = "Keeps exporting while you edit.";

// The rows of the table that `ids` chooses, in table order; ids naming no row count for nothing.
std::vector<const ExportPresetSpec*> chosenPresets(const std::set<std::string>& ids);
// The App Store length warning of a batch row, when it applies.
std::optional<std::string> presetWarning(const ExportPresetSpec& row, double length);
inline const char* kBatchFooter = "App Store previews use H.264 at 30 fps, as App Store Connect requires.";

// "3840 × 2160".
std::string sizeText(ostrel::PixelSize size);
// The still's "Frame" entry at the playhead: "At playhead (0:03.25)".
std::string atPlayhead(double outputTime);

// The review runs again whenever this text changes.
std::string reviewKey(ostrel::OutputAspect aspect, bool batch, const std::set<std::string>& ids,
                      const std::vector<ostrel::OutputAspect>& shapes);
std::string reviewLabel(size_t count);

}  // namespace ExportSheetText

}  // namespace nimbalo
