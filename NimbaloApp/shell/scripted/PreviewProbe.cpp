#include "NimbaloApp/shell/scripted/PreviewProbe.h"


#include <algorithm>
#include <cstddef>
#include <utility>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/ShotRun.h"
#include "OstrelKit/media/PictureFile.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo::ShotScript {

PreviewProbe::PreviewProbe(const ostrel::PreviewFaces& preview) : preview_(preview) {}

QImage PreviewProbe::lastFrame() const {
    const QImage frame = preview_.readBack->lastFrame();
    return frame.isNull() ? frame : frame.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

bool PreviewProbe::writeFrame(const std::filesystem::path& file) const {
    const QImage frame = preview_.readBack->lastFrame();
    return !frame.isNull() && ostrel::PictureFile::save(frame, file);
}

std::optional<ostrel::Point> PreviewProbe::framePoint(float x, float y) const {
    return preview_.query->framePointAtPlayhead(x, y);
}

std::optional<ostrel::Point> PreviewProbe::framePointAt(double t, float x, float y) const {
    return preview_.query->framePoint(t, x, y);
}

int PreviewProbe::width() const { return rendering() ? preview_.watch->bindableWidth().value() : 0; }

int PreviewProbe::height() const { return rendering() ? preview_.watch->bindableHeight().value() : 0; }

bool PreviewProbe::rendering() const { return preview_.readBack->drawsFrames(); }

uint64_t PreviewProbe::framesRendered() const { return preview_.readBack->framesRendered(); }

double PreviewProbe::renderMs() const { return preview_.readBack->renderMs(); }

std::vector<uint8_t> rgbaBytes(const QImage& image) {
    if (image.isNull()) return {};
    const QImage frame = image.format() == QImage::Format_RGBA8888_Premultiplied
                             ? image
                             : image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    std::vector<uint8_t> bytes(size_t(frame.width()) * size_t(frame.height()) * 4);
    const size_t row = size_t(frame.width()) * 4;
    for (int y = 0; y < frame.height(); ++y) {
        const uchar* line = frame.constScanLine(y);
        std::copy(line, line + row, bytes.begin() + ptrdiff_t(row * size_t(y)));
    }
    return bytes;
}

namespace {

// What tells a preview at work from a hung one.
struct Signs {
    uint64_t rendered = 0;
    bool drawing = false;
    bool fetching = false;
    bool current = false;
    bool onTheWay = false;
    bool operator==(const Signs&) const = default;
};

Signs signsOf(const AppModel& model) {
    const ostrel::PreviewReadBack& preview = model.readBack();
    return {preview.framesRendered(), preview.isDrawing(), preview.isFetchingPicture(), preview.showsCurrent(),
            model.previewPushesPending()};
}

}  // namespace

ostrel::Task<> currentFrame(ShotRun& run) {
    AppModel& m = run.model;
    if (!m.readBack().drawsFrames()) co_return;
    Signs last = signsOf(m);
    double since = m.scheduler().now();
    while (!run.ended()) {
        if (!m.previewPushesPending() && m.readBack().showsCurrent()) co_return;
        const Signs now = signsOf(m);
        if (!(now == last)) {
            last = now;
            since = m.scheduler().now();
        } else if (m.scheduler().now() - since >= ShotRun::kLongWorkBound) {
            run.print("timed out: a frame of the state now");
            run.fail("");
            co_return;
        }
        co_await run.wait(0.05);
    }
}

ostrel::Task<> pausedShot(ShotRun& run, std::string name, double t) {
    run.model.transport().pause();
    run.model.transport().seek(t);
    // Named first: GCC 12 destroys the temporaries of a co_await expression
    // twice, the shot's task among them while it still runs.
    ostrel::Task<> shooting = run.shot(std::move(name));
    co_await std::move(shooting);
}

}  // namespace nimbalo::ShotScript
