#pragma once
// What the toolbar's export status, the saved-files list and the share mode
// show, worked out from model values without a widget: labels, progress
// texts, which file and which destination are shown, each destination's
// place in a batch, and the drawn shape of an output.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

namespace ExportStatusText {

// "Exporting · 37%", "2 of 5 · Website 1080p · 12 s left".
std::string runningLabel(const std::optional<std::string>& label, double progress, std::optional<double> remaining);
// The accessibility label of the running row: "Exporting, 37 percent".
std::string runningAccessible(double progress);
// The finished button: "Exported", or "Exported 3" for several files.
std::string doneTitle(size_t files);
// The whole per cent done, never rounded up to 100 before the end.
int percent(double progress);

}  // namespace ExportStatusText

namespace ExportedFilesText {

using Path = std::filesystem::path;

// The file the preview shows: the hovered one while it is among `files`,
// else the first, none for no files.
std::optional<Path> shownFile(const std::vector<Path>& files, const std::optional<Path>& hovered);
// A row is highlighted only when there is a choice to show.
bool highlighted(const std::vector<Path>& files, const Path& row, const std::optional<Path>& shown);
// "Exported" for one file, else "Exported 3 files".
std::string header(size_t files);
// "In Movies · took 4.2 s"; none without files.
std::optional<std::string> folderLine(const std::vector<Path>& files, double seconds);
// The first file's folder, written plainly.
std::string folderPath(const std::vector<Path>& files);
// The failure section's heading.
inline const char* kFailedTitle = "The export didn't finish";
// The width a GIF file says it is (its logical screen); none for a file that
// isn't a GIF or can't be read.
std::optional<int64_t> gifWidth(const Path& file);
// A GIF made narrower than `askedWidth` to stay under `maxBytes`: "GIF for a
// README · 336 px to stay under 15 MB" (`name` empty: "GIF"); none when it
// is as wide as asked.
std::optional<std::string> gifNote(const std::string& name, int64_t askedWidth, int64_t madeWidth,
                                   int64_t maxBytes);

}  // namespace ExportedFilesText

namespace ShareText {

// The destination whose shape the canvas shows: the focused card's, else the
// first selected in table order, else none.
const ExportPresetSpec* shown(const std::optional<std::string>& focused, const std::set<std::string>& selected);
// The focus after the pointer enters or leaves the card `id`, whatever order
// the events of two cards arrive in.
std::optional<std::string> focusEntered(const std::string& id);
std::optional<std::string> focusLeft(const std::optional<std::string>& focused, const std::string& id);

// The panel: "2 selected" or "Pick one or more"; "Export 1 File", "Export 3 Files".
std::string heading(size_t selected);
std::string exportButton(size_t selected);
// The shapes the review looks at: each selected movie or GIF's, repeats kept.
std::vector<ostrel::OutputAspect> reviewShapes(const std::set<std::string>& selected);
// "42%", "42% · about 12 s left".
std::string progressText(double progress, std::optional<double> remaining);
inline const char* kTitle = "Where is it going?";
inline const char* kInstruction =
    "Export your current edit. Select one or more destinations, then choose where to save the files.";

// A destination's place in the current or last batch.
struct CardStatus {
    enum class Kind : uint8_t { ready, exporting, waiting, saved, notExported };
    Kind kind = Kind::ready;
    double progress = 0;  // while exporting
    bool operator==(const CardStatus&) const = default;
};
struct BatchState {
    std::vector<std::string> jobIDs;
    ExportState state;
    std::set<std::string> failedIDs;
    int64_t jobIndex = 0;
    double jobProgress = 0;
};
CardStatus cardStatus(const std::string& id, const BatchState& batch);
// An App Store movie whose video is not 15 to 30 s long.
bool wrongLength(const ExportPresetSpec& spec, double length);
// "About 48.2 MB".
std::string estimate(double bytes);
std::string wrongLengthTip(double length);
// The preset's detail with the width its GIF will have ("16:9 · 600 px · 20 fps"
// once the size limit narrows it); other presets' as written.
std::string presetDetail(const ExportPresetSpec& spec, int64_t gifWidth);
// The card's accessibility label.
std::string cardAccessible(const ExportPresetSpec& spec, bool wrongLength);
// A detail ("16:9 · 3840×2160 · HEVC · 60 fps") as the card shows it in
// `room`: whole when it fits, else in two lines broken at the " · " that
// makes them most even ("16:9 · 3840×2160" over "HEVC · 60 fps"), so no
// part stands alone on the second; as given when no break fits both lines.
std::string cardDetail(const std::string& detail, double room, const std::function<double(const std::string&)>& width);

// The drawn shape of an output: 34 on its long side.
struct IconSize {
    double width = 0;
    double height = 0;
};
IconSize shapeIconSize(ostrel::OutputAspect aspect);

}  // namespace ShareText

}  // namespace nimbalo
