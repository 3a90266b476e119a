#include "NimbaloApp/direction/ScreenTapReaders.h"

#include <QImage>

#include "OstrelKit/simulator/TapOutcomes.h"
#include "OstrelKit/simulator/TapTargets.h"

namespace nimbalo {

namespace {

// The frame's own rows seen as a picture, without a copy: BGRA in memory is
// what QImage calls ARGB32 on this little-endian machine.
QImage viewOf(const ostrel::VideoFrame& frame) {
    if (frame.width() <= 0 || frame.height() <= 0) return {};
    return QImage(frame.row(0), frame.width(), frame.height(), frame.bytesPerRow(), QImage::Format_ARGB32);
}

}  // namespace

ScreenTapTargets& ScreenTapTargets::shared() {
    static ScreenTapTargets reader;
    return reader;
}

std::optional<TapTargets::Located> ScreenTapTargets::locate(const ostrel::VideoFrame& picture,
                                                            ostrel::Point point) const {
    auto found = ostrel::TapTargets::locate(picture, point);
    if (!found) return std::nullopt;
    return Located{found->rect, std::move(found->text)};
}

std::optional<std::string> ScreenTapTargets::calloutName(const std::optional<std::string>& label) const {
    return ostrel::TapTargets::calloutName(label);
}

PictureTapOutcomes& PictureTapOutcomes::shared() {
    static PictureTapOutcomes reader;
    return reader;
}

std::optional<TapOutcomes::Changed> PictureTapOutcomes::changed(const ostrel::VideoFrame& before,
                                                                const std::vector<ScreenPicture>& later) const {
    std::vector<QImage> after;
    after.reserve(later.size());
    for (const auto& picture : later)
        if (picture) after.push_back(viewOf(*picture));
    const auto change = ostrel::TapOutcomes::changed(viewOf(before), after);
    if (!change) return std::nullopt;
    return Changed{change->rect, change->share};
}

}  // namespace nimbalo
