#include "NimbaloApp/canvas/RecentThumbCache.h"

#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cctype>

#include "OstrelKit/media/FrameReader.h"
#include "OstrelKit/platform/FileTypes.h"

namespace nimbalo {

namespace {

std::optional<QImage> thumbFitted(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    return image.scaled(RecentThumbCache::kPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> thumbFirstFrame(const std::filesystem::path& file) {
    auto reader = ostrel::FrameReader::open(file);
    if (!reader.ok()) return std::nullopt;
    auto frame = (*reader)->frameAt(0);
    if (!frame.ok() || !*frame) return std::nullopt;
    const ostrel::VideoFrame& f = **frame;
    if (f.width() <= 0 || f.height() <= 0) return std::nullopt;
    // BGRA bytes are ARGB32 words on this little-endian machine; copied
    // before the frame goes.
    const QImage view(f.row(0), f.width(), f.height(), f.bytesPerRow(), QImage::Format_ARGB32);
    return thumbFitted(view.copy());
}

}  // namespace

RecentThumbCache& RecentThumbCache::shared() {
    static RecentThumbCache cache(ostrel::Workers::shared());
    return cache;
}

RecentThumbCache::RecentThumbCache(ostrel::Workers& workers, Thumbnailer make)
    : workers_(workers), make_(std::move(make)) {}

bool RecentThumbCache::isProjectFile(const Path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".kestrune" || ext == ".nimbalo";
}

std::optional<QImage> RecentThumbCache::cached(const Path& file) const {
    const auto it = images_.find(file.string());
    if (it == images_.end()) return std::nullopt;
    return it->second;
}

ostrel::Task<std::optional<QImage>> RecentThumbCache::load(Path file, ostrel::CancelToken token) {
    if (auto kept = cached(file)) co_return kept;
    if (isProjectFile(file)) co_return std::nullopt;
    ++requests_;
    auto job = [file, make = make_] { return make ? make(file) : thumbnail(file); };
    std::optional<QImage> picture = co_await ostrel::onWorker(workers_, token, job);
    // Two overlapping loads of one file both ask; the last to finish stays.
    if (picture) images_[file.string()] = *picture;
    co_return picture;
}

std::optional<QImage> RecentThumbCache::thumbnail(const Path& file) {
    if (ostrel::FileTypes::isMovie(file)) return thumbFirstFrame(file);
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setAutoTransform(true);
    return thumbFitted(reader.read());
}

}  // namespace nimbalo
