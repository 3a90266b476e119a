#include "NimbaloApp/inspector/features/PictureInspectorRules.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

#include "OstrelKit/overlay/TitleRenderer.h"

namespace nimbalo::picturepage {

std::string fileName(const ostrel::Title& title) {
    if (!title.image) return "Picture";
    const std::string name = title.image->filename().string();
    return name.empty() ? "Picture" : name;
}

bool readable(const ostrel::Title& title) {
    if (!title.image) return false;
    const QFileInfo info(QString::fromStdString(title.image->string()));
    return info.exists() && info.isReadable();
}

QImage thumbnail(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setAutoTransform(true);
    // A quarter turn swaps the sides, not the longer one's length, so the
    // stored size fits the upright picture as well.
    const QSize stored = reader.size();
    if (stored.isValid() && std::max(stored.width(), stored.height()) > kThumbnailSide)
        reader.setScaledSize(stored.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Readers that ignore the scaled size still give a thumbnail.
    if (std::max(image.width(), image.height()) > kThumbnailSide)
        image = image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<float> placedY(const ostrel::Title& title, ostrel::OutputAspect aspect, TitlePlace place) {
    if (place == TitlePlace::custom) return std::nullopt;
    if (place == TitlePlace::middle) return 0.5f;
    const auto px = ostrel::size(aspect, ostrel::OutputPreset::hd1080);
    const ostrel::Size frame{double(px.width), double(px.height)};
    // A picture's height is its size of the short side, whatever its file:
    // nothing is read for it here.
    const double height = title.image ? double(title.size) * std::min(frame.width, frame.height) / frame.height
                                      : ostrel::TitleRenderer::box(title, frame, std::nullopt).height;
    const float half = std::isfinite(height) ? float(height * 0.5) : 0.0f;
    if (place == TitlePlace::top) return std::min(std::max(half + 0.04f, 0.1f), 0.5f);
    return std::max(std::min(1 - half - 0.04f, 0.87f), 0.5f);
}

Thumbnail::Thumbnail(ostrel::Workers& workers) : workers_(workers) {}

Thumbnail::~Thumbnail() { tasks_.cancel(); }

void Thumbnail::load(const std::optional<std::filesystem::path>& file) {
    if (asked_ && *asked_ == file) return;
    asked_ = file;
    if (!file) {
        latest_.cancel();
        const bool had = !image_.isNull();
        image_ = {};
        if (had && changed) changed();
        return;
    }
    tasks_.keep(loadTask(latest_.begin(), *file));
}

ostrel::Task<> Thumbnail::loadTask(ostrel::LatestWork::Ticket ticket, std::filesystem::path file) {
    auto make = [file] { return thumbnail(file); };
    QImage made = co_await ostrel::onWorker(workers_, ticket.token, make);
    if (!latest_.isCurrent(ticket)) co_return;
    image_ = std::move(made);
    if (changed) changed();
}

}  // namespace nimbalo::picturepage
