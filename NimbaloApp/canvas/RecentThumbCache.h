#pragma once
// The small pictures of recently opened files in the welcome window's list:
// a movie's first frame or the picture itself, scaled into 192 x 128 pixels
// (96 x 64 points at scale 2) on a worker, kept for the rest of the process
// by the path exactly as the caller passes it. Project files get none.
// Interface thread only; the pictures are made off it.
#include <QImage>
#include <QSize>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class RecentThumbCache {
public:
    using Path = std::filesystem::path;
    // Makes one picture (blocking, on a worker); none when the file has none.
    using Thumbnailer = std::function<std::optional<QImage>(const Path&)>;

    static constexpr QSize kPixels{192, 128};

    // The application's cache, over the shared workers.
    static RecentThumbCache& shared();

    // `make` none: thumbnail() below.
    explicit RecentThumbCache(ostrel::Workers& workers, Thumbnailer make = {});

    // The picture of `file`: at once from the cache when it holds one, none
    // at once for a project file, else made on a worker and kept when there
    // is one (a failure keeps nothing, so the next call asks again). Throws
    // Cancelled once `token` is. The caller keeps the task (its TaskScope)
    // and applies the answer only while it still shows that file.
    ostrel::Task<std::optional<QImage>> load(Path file, ostrel::CancelToken token);
    // The kept picture of `file`, if any.
    std::optional<QImage> cached(const Path& file) const;
    // Pictures made so far (cache hits and project files not counted).
    int requests() const { return requests_; }

    // A movie's first frame (the framework's frame reader) or a picture
    // (QImageReader), scaled to fit kPixels keeping its proportions.
    static std::optional<QImage> thumbnail(const Path& file);
    static bool isProjectFile(const Path& file);

private:
    ostrel::Workers& workers_;
    Thumbnailer make_;
    std::map<std::string, QImage> images_;
    int requests_ = 0;
};

}  // namespace nimbalo
