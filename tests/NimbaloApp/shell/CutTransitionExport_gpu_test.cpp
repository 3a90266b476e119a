// A cut given a transition in the window draws the same frames in the
// paused preview as in the export: the window's own split and transition
// commands over the real preview on the engine, against the export job's
// frame of the options the window exports with.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <optional>
#include <cstdlib>
#include <string>
#include <utility>

#include "EngineWindow.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/media/SurfacePool.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

// The largest difference of any channel of two pictures of one size.
int worstDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// The frame the export job draws at output time t of `footage` with `options`.
QImage exportedFrame(const ostrel::Footage& footage, const ostrel::ExportOptions& options, int width, int height,
                     double t, std::string& failure) {
    auto scene = ostrel::Exporter::load(footage, options);
    if (!scene.ok()) {
        failure = scene.error().description();
        return {};
    }
    ostrel::ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    auto renderer = job.renderer(uint32_t(width), uint32_t(height), false);
    auto source = job.mainSource();
    if (!source.ok()) {
        failure = source.error().description();
        return {};
    }
    auto input = (*source)->frame(job.videoTime(t));
    if (!input.ok()) {
        failure = input.error().description();
        return {};
    }
    ostrel::SurfacePool pool(ostrel::Surface::BGRA, ostrel::SurfacePool::kMinimumKept);
    auto output = pool.take(uint32_t(width), uint32_t(height));
    // The paused preview's frame: a sixtieth of a second.
    auto drawn = job.draw(*renderer, t, 1.0 / 60, *input, {}, *output);
    (*source)->finish();
    if (!drawn.ok()) {
        failure = drawn.error().description();
        return {};
    }
    const ostrel::Surface& s = *output;
    const QImage view(reinterpret_cast<const uchar*>(s.base()), int(s.width()), int(s.height()),
                      qsizetype(s.bytesPerRow()), QImage::Format_ARGB32_Premultiplied);
    return view.convertToFormat(QImage::Format_RGBA8888);
}

TEST(CutTransitionExport, ThePausedPreviewDrawsTheExportsFramesAcrossATransition) {
    test::EngineWindow w(40);  // 4 s, each frame its own colour
    ASSERT_EQ(w.failure, "");
    AppModel& m = *w.model;
    Features& f = *w.features;
    m.setSourceDuration(4);
    w.settle();
    const double g = 2.0;
    m.preview().pause();
    m.preview().seek(g);
    w.settle();
    splitAtPlayhead(f);
    w.settle();
    ASSERT_TRUE(m.edits().has_value());
    ASSERT_EQ(m.edits()->segments.size(), 2u);

    struct Case {
        ostrel::TransitionKind kind;
        double at;
        const char* shot;
    };
    for (const Case c : {Case{ostrel::TransitionKind::flip, g - 0.2, "cut-flip-before"},
                         Case{ostrel::TransitionKind::flip, g + 0.15, "cut-flip-after"},
                         Case{ostrel::TransitionKind::push, g + 0.2, "cut-push-after"}}) {
        SCOPED_TRACE(c.shot);
        f.clips.setTransition(c.kind, 1);
        m.preview().pause();
        m.preview().seek(c.at);
        w.settle();
        ASSERT_EQ(w.controller->error(), std::nullopt);
        const QImage shown = w.controller->frames().lastFrameImage();
        ASSERT_FALSE(shown.isNull());
        shown.save(QString::fromStdString((shotsFolder() / (std::string(c.shot) + ".png")).string()), "PNG");

        std::string failure;
        const QImage exported = exportedFrame(*m.footage(), f.exports.baseOptions(), shown.width(), shown.height(),
                                              m.preview().outputTime(c.at), failure);
        ASSERT_FALSE(exported.isNull()) << failure;
        EXPECT_EQ(worstDifference(shown, exported), 0);

        // Without the transition the same moment draws another picture: the
        // comparison sees the transition.
        if (c.kind == ostrel::TransitionKind::push) {
            ostrel::ExportOptions plain = f.exports.baseOptions();
            ASSERT_TRUE(plain.edits.has_value());
            plain.edits->segments[1].transition = std::nullopt;
            const QImage without = exportedFrame(*m.footage(), plain, shown.width(), shown.height(),
                                                 m.preview().outputTime(c.at), failure);
            ASSERT_FALSE(without.isNull()) << failure;
            EXPECT_GT(worstDifference(shown, without), 40);
        }
    }
}

}  // namespace
}  // namespace nimbalo
