// A cut given a transition in the window draws the same frames in the
// paused preview as in the export: the window's own split and transition
// commands over the real preview on the engine, against the export job's
// frame of the options the window exports with.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <optional>
#include <string>

#include "EngineWindow.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "support/ExportedFrame.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using exported_frame::exportedFrame;
using exported_frame::worstDifference;

TEST(CutTransitionExport, ThePausedPreviewDrawsTheExportsFramesAcrossATransition) {
    test::EngineWindow w(40);  // 4 s, each frame its own colour
    ASSERT_EQ(w.failure, "");
    AppModel& m = *w.model;
    Features& f = *w.features;
    m.setSourceDuration(4);
    w.settle();
    const double g = 2.0;
    m.transport().pause();
    m.transport().seek(g);
    w.settle();
    ASSERT_TRUE(splitAtPlayhead(f));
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
        ASSERT_TRUE(f.clips.setTransition(c.kind, 1));
        m.transport().pause();
        m.transport().seek(c.at);
        w.settle();
        ASSERT_EQ(w.controller->error(), std::nullopt);
        const QImage shown = w.controller->frames().lastFrameImage();
        ASSERT_FALSE(shown.isNull());
        shown.save(QString::fromStdString((shotsFolder() / (std::string(c.shot) + ".png")).string()), "PNG");

        std::string failure;
        // The paused preview's frame: a sixtieth of a second.
        const QImage exported = exportedFrame(*m.footage(), f.exports.baseOptions(), shown.width(), shown.height(),
                                              m.query().outputTime(c.at), 1.0 / 60, failure);
        ASSERT_FALSE(exported.isNull()) << failure;
        EXPECT_EQ(worstDifference(shown, exported), 0);

        // Without the transition the same moment draws another picture: the
        // comparison sees the transition.
        if (c.kind == ostrel::TransitionKind::push) {
            ostrel::ExportOptions plain = f.exports.baseOptions();
            ASSERT_TRUE(plain.edits.has_value());
            plain.edits->segments[1].transition = std::nullopt;
            const QImage without = exportedFrame(*m.footage(), plain, shown.width(), shown.height(),
                                                 m.query().outputTime(c.at), 1.0 / 60, failure);
            ASSERT_FALSE(without.isNull()) << failure;
            EXPECT_GT(worstDifference(shown, without), 40);
        }
    }
}

}  // namespace
}  // namespace nimbalo
