#pragma once
// The frame the export job draws of a project at one output time, as a
// picture, and the largest difference of two pictures: what tests hold a
// paused preview's frame to.
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/media/SurfacePool.h"

namespace exported_frame {

// A surface as the engine wrote it (premultiplied BGRA), as a picture.
inline QImage imageOf(const ostrel::Surface& s) {
    const QImage view(reinterpret_cast<const uchar*>(s.base()), int(s.width()), int(s.height()),
                      qsizetype(s.bytesPerRow()), QImage::Format_ARGB32_Premultiplied);
    return view.convertToFormat(QImage::Format_RGBA8888);
}

// The frame the export job draws of `footage` at output time t; a null
// picture, with `failure` saying why, when a step fails.
inline QImage exportedFrame(const ostrel::Footage& footage, const ostrel::ExportOptions& options, int width,
                            int height, double t, double frameDuration, std::string& failure) {
    auto fail = [&failure](std::string why) {
        failure = std::move(why);
        return QImage();
    };
    auto scene = ostrel::Exporter::load(footage, options);
    if (!scene.ok()) return fail(scene.error().description());
    ostrel::ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    auto renderer = job.renderer(uint32_t(width), uint32_t(height), false);
    auto source = job.mainSource();
    if (!source.ok()) return fail(source.error().description());
    auto input = (*source)->frame(job.videoTime(t));
    if (!input.ok()) return fail(input.error().description());
    ostrel::SurfacePool pool(ostrel::Surface::BGRA, ostrel::SurfacePool::kMinimumKept);
    auto output = pool.take(uint32_t(width), uint32_t(height));
    if (!output) return fail("no output surface");
    auto drawn = job.draw(*renderer, t, frameDuration, *input, {}, *output);
    (*source)->finish();
    if (!drawn.ok()) return fail(drawn.error().description());
    return imageOf(*output);
}

// The largest difference of any channel of two pictures of one size.
inline int worstDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

}  // namespace exported_frame
