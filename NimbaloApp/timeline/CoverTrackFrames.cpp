#include "NimbaloApp/timeline/CoverTrackFrames.h"

#include <QImageReader>
#include <cmath>

#include "NimbaloApp/timeline/RowGeometry.h"
#include "OstrelKit/media/FrameReader.h"
#include "OstrelKit/media/MediaInput.h"

namespace nimbalo {

namespace {

QImage shrunk(QImage image, int maxSide) {
    if (image.isNull() || (image.width() <= maxSide && image.height() <= maxSide)) return image;
    return image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

std::optional<QImage> readRowPicture(const std::filesystem::path& file, double time, int maxSide) {
    if (ostrel::MediaInput::isImage(file)) {
        QImageReader reader(QString::fromStdString(file.string()));
        reader.setAutoTransform(true);
        QImage image = reader.read();
        if (image.isNull()) return std::nullopt;
        return shrunk(std::move(image), maxSide);
    }
    auto reader = ostrel::FrameReader::open(file);
    if (!reader) return std::nullopt;
    auto frame = (*reader)->frameAt(std::max(time, 0.0));
    if (!frame || !*frame || (*frame)->width() <= 0 || (*frame)->height() <= 0) return std::nullopt;
    const ostrel::VideoFrame& f = **frame;
    // The frame's rows are BGRA, which is ARGB32 in a little-endian word.
    const QImage view(f.row(0), f.width(), f.height(), f.bytesPerRow(), QImage::Format_RGB32);
    return shrunk(view.copy(), maxSide);
}

namespace coverrow {

std::vector<RowPictures<double>::Want> pictureWants(const std::filesystem::path& cover, double offset,
                                                    const std::vector<CoverSpan>& spans,
                                                    const std::optional<ostrel::EditList>& edits,
                                                    double sourceDuration) {
    const ostrel::EditList list = edits ? *edits : ostrel::EditList::identity(sourceDuration);
    std::vector<RowPictures<double>::Want> wants;
    for (const auto& [a, b] : spans)
        wants.push_back({key(a), cover, wanted(list.sourceTime(a), offset) + 0.3});
    return wants;
}

}  // namespace coverrow

namespace devicerow {

std::vector<RowPictures<ostrel::Uuid>::Want> posterWants(const std::vector<ostrel::DeviceTrack>& tracks) {
    std::vector<RowPictures<ostrel::Uuid>::Want> wants;
    for (const auto& t : tracks) wants.push_back({t.id, t.url, t.sourceIn});
    return wants;
}

}  // namespace devicerow

}  // namespace nimbalo
