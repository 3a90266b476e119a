#pragma once
// The pictures of a project as the export draws them: one renderer kept per
// project while it is unchanged, the picture size for a shape, where a
// picture goes, the answer that carries it, and the times and labels of a
// contact sheet.
#include <nlohmann/json.hpp>

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OstrelKit/export/FrameStills.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The picture of `aspect` whose long side is `longSide` held to 64 ... 3840
// and made even; both sides even.
PictureSize pictureSize(ostrel::OutputAspect aspect, int64_t longSide);

// The folder the pictures go to when no path is given: "trevanta-mcp" in
// the temporary folder, the user's own and closed to others.
std::filesystem::path pictureFolder();

// Where the picture `name` is written: `path` when not empty, else `name`
// made one safe name in the picture folder; its folder is made. A path that
// is a folder or one of `projectReads` is refused (ToolError).
std::filesystem::path picturePath(const std::string& path, const std::string& name,
                                  const std::vector<std::filesystem::path>& projectReads = {});

// The files a picture must never be written over: what the project reads,
// and the project's own file.
std::vector<std::filesystem::path> projectFiles(const OpenedProject& project);

// Writes `picture` as PNG to `savedTo` and answers `info` with "path",
// "width" and "height" as a text item, then the picture itself when `inline_`.
// Throws ToolError.
Value imageResult(const QImage& picture, const std::filesystem::path& savedTo, Value info, bool inline_);

// "<name> 1.00s 16x9.png" and "<name> sheet 16x9.png".
std::string frameFileName(const std::string& name, double t, ostrel::OutputAspect aspect);
std::string sheetFileName(const std::string& name, ostrel::OutputAspect aspect);

// The times of a contact sheet, seconds of the video from its in point, and
// where its cells are drawn in the finished video.
struct SheetTimes {
    std::vector<double> times;
    std::vector<double> drawnAt;
};
inline constexpr int kMaxSheetCells = 48;
SheetTimes sheetTimes(const Value& args, const ostrel::CardTiming& timing);
// The columns asked for ("columns"), 6 for a tall shape and 4 otherwise by default, held to 1 ... 12.
int sheetColumns(const Value& args, ostrel::OutputAspect aspect);
// The label under a cell drawn at `drawnAt` of the finished video: "-1.00 s · intro card", "2.50 s".
std::string cellLabel(double drawnAt, const ostrel::CardTiming& timing);
// The sheet answer's own keys: "aspect", "videoLength", "times", "columns" and "note".
Value sheetInfo(const SheetTimes& times, ostrel::OutputAspect aspect, double videoLength, int columns);

// One renderer per project, kept while its stamp is unchanged; four
// projects at most. Lives on the interface thread; renderers load on a worker.
class StillsCache {
public:
    static constexpr size_t kMaxEntries = 4;
    // Builds the renderer of a project; throws ToolError.
    using Maker = std::function<std::shared_ptr<ostrel::FrameStills>(const OpenedProject&)>;

    explicit StillsCache(Maker maker = makeStills);

    ostrel::Task<std::shared_ptr<ostrel::FrameStills>> stills(const OpenedProject& project, ostrel::Workers& workers,
                                                              ostrel::CancelToken token);
    size_t size() const { return entries_.size(); }

    // The project's footage under its saved render options.
    static std::shared_ptr<ostrel::FrameStills> makeStills(const OpenedProject& project);
    // The live id, else the saved file's path, else the name.
    static std::string keyOf(const OpenedProject& project);

private:
    struct Entry {
        std::string stamp;
        std::shared_ptr<ostrel::FrameStills> stills;
    };
    Maker maker_;
    std::map<std::string, Entry> entries_;
};

}  // namespace mcp
