#include "NimbaloApp/shell/scripted/PreviewProbe.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/ShotRun.h"
#include "OstrelKit/preview/IPreview.h"

namespace nimbalo::ShotScript {

PreviewProbe::PreviewProbe(ostrel::IPreview& preview) : preview_(preview) {}

QImage PreviewProbe::lastFrame() const {
    const QImage frame = preview_.lastFrame();
    return frame.isNull() ? frame : frame.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

bool PreviewProbe::writeFrame(const std::filesystem::path& file) const {
    const QImage frame = preview_.lastFrame();
    return !frame.isNull() && frame.save(QString::fromStdString(file.string()), "PNG");
}

std::optional<ostrel::Point> PreviewProbe::framePoint(float x, float y) const {
    return preview_.framePointAtPlayhead(x, y);
}

std::optional<ostrel::Point> PreviewProbe::framePointAt(double t, float x, float y) const {
    return preview_.framePoint(t, x, y);
}

int PreviewProbe::width() const { return rendering() ? preview_.bindableWidth().value() : 0; }

int PreviewProbe::height() const { return rendering() ? preview_.bindableHeight().value() : 0; }

bool PreviewProbe::rendering() const { return preview_.drawsFrames(); }

uint64_t PreviewProbe::framesRendered() const { return preview_.framesRendered(); }

double PreviewProbe::renderMs() const { return preview_.renderMs(); }

PreviewProbe::Mark PreviewProbe::mark() const {
    if (!rendering()) return {};
    return {preview_.framesRendered(), preview_.isDrawing(), preview_.isFetchingPicture()};
}

bool PreviewProbe::freshSince(const Mark& mark) const {
    // A frame in flight at the mark shows the state before it; the one after it the state now.
    return !rendering() || preview_.framesRendered() >= mark.rendered + (mark.drawing ? 2 : 1);
}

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

ostrel::Task<> freshFrame(ShotRun& run, const PreviewProbe& probe, PreviewProbe::Mark mark, bool settled,
                          double bound) {
    if (!probe.rendering()) co_return;
    // The recording's picture for a new time may come a frame or two after
    // the change, or later when the workers are busy: settled is fresh, the
    // picture read, and then no frame for three tests in a row.
    const double start = run.model.scheduler().now();
    int quiet = 0;
    PreviewProbe::Mark last = probe.mark();
    while (run.model.scheduler().now() - start < bound) {
        const PreviewProbe::Mark now = probe.mark();
        quiet = now.rendered == last.rendered && !now.drawing && !now.fetching ? quiet + 1 : 0;
        last = now;
        if (probe.freshSince(mark) && (!settled || quiet >= 3)) co_return;
        co_await run.wait(0.1);
    }
}

ostrel::Task<> shotFrame(ShotRun& run, const PreviewProbe& probe, PreviewProbe::Mark mark) {
    co_await freshFrame(run, probe, mark, true, ShotRun::kShotFrameBound);
}

ostrel::Task<> pausedShot(ShotRun& run, std::string name, double t) {
    const PreviewProbe probe(run.model.preview());
    const PreviewProbe::Mark mark = probe.mark();
    run.model.preview().pause();
    run.model.preview().seek(t);
    // A seek's frame may take long: waited for longer than a shot waits,
    // and the shot then waits for nothing newer than it.
    co_await freshFrame(run, probe, mark);
    co_await run.shotSince(std::move(name), mark);
}

}  // namespace nimbalo::ShotScript
