#pragma once
// The picture title's page without its widgets: the file it shows (its name,
// whether it can still be read, a small upright thumbnail made on a worker),
// and where a Top, Middle or Bottom choice puts a picture of its height in
// the output shape. Timing and the place bands are the text title's
// (TitleFields): a picture is a title with a file instead of words.
#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/inspector/TitleFields.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo::picturepage {

inline constexpr const char* kMissingNote = "Can't find this picture. Replace it, or put the file back.";
inline constexpr const char* kReplaceHelp = "Show another picture here, keeping its place, size, timing and look";
inline constexpr const char* kLayeringHelp =
    "Front: over the device. Back: behind it. 3D: beside the device in the scene, moving with the camera";
inline constexpr const char* kPositionHelp = "Or drag the picture on the canvas";
inline constexpr const char* kSizeHelp = "The picture's height, as a share of the frame's shorter side";
inline constexpr int kThumbnailSide = 128;

// The file's last path component, or "Picture" without a file.
std::string fileName(const ostrel::Title& title);
// Whether the title names a file that can be read now (asked on every update).
bool readable(const ostrel::Title& title);
// Upright (the file's own orientation applied) and at most kThumbnailSide
// pixels on its longer side; null when the file is no picture Qt reads.
QImage thumbnail(const std::filesystem::path& file);

// Where a place choice puts the picture's centre: Top and Bottom keep 0.04 of
// the frame between the picture's edge and the frame's, the centre held
// within 0.1-0.5 (Top) or 0.5-0.87 (Bottom). None for "custom".
std::optional<float> placedY(const ostrel::Title& title, ostrel::OutputAspect aspect, TitlePlace place);

// The page's thumbnail: made off the interface thread for the file shown
// now; a file changed meanwhile outdates the one being made.
class Thumbnail {
public:
    explicit Thumbnail(ostrel::Workers& workers);
    ~Thumbnail();
    Thumbnail(const Thumbnail&) = delete;
    Thumbnail& operator=(const Thumbnail&) = delete;

    // Called when the image changed.
    std::function<void()> changed;

    // Makes the thumbnail of `file` (none clears it), unless it is the file
    // loaded or being loaded already.
    void load(const std::optional<std::filesystem::path>& file);
    const QImage& image() const { return image_; }

private:
    ostrel::Workers& workers_;
    ostrel::TaskScope tasks_;
    ostrel::LatestWork latest_{tasks_};
    std::optional<std::optional<std::filesystem::path>> asked_;
    QImage image_;

    ostrel::Task<> loadTask(ostrel::LatestWork::Ticket ticket, std::filesystem::path file);
};

}  // namespace nimbalo::picturepage
