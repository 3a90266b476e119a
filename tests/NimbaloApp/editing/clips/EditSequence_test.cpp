// Random sequences of clip edits keep the cut playable, and each edit is one
// undo step that undo and redo restore exactly.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "NimbaloApp/editing/EditRefusal.h"
#include "../EditingRig.h"

namespace nimbalo {
namespace {

using ostrel::EditList;
using test::EditingRig;

constexpr double kLength = EditingRig::kLength;

// What every cut must keep: pieces of at least 0.1 s inside the recording, and
// as played,
// that never show the same recording twice, and speeds and holds in range.
std::string brokenRule(const EditList& list) {
    if (list.segments.empty()) return "no segments";
    for (size_t i = 0; i < list.segments.size(); ++i) {
        const auto& a = list.segments[i];
        if (a.freeze) {
            if (a.hold < 0.1 - 1e-9) return "short hold at " + std::to_string(i);
            continue;
        }
        if (a.sourceStart < -1e-9 || a.sourceEnd > kLength + 1e-9) return "outside at " + std::to_string(i);
        if (a.sourceEnd - a.sourceStart < 0.1 - 1e-9) return "short piece at " + std::to_string(i);
        if (a.duration() < 0.1 - 1e-9) return "short as played at " + std::to_string(i);
        if (a.speed < 0.1 - 1e-12 || a.speed > 8 + 1e-12) return "speed at " + std::to_string(i);
        for (size_t k = i + 1; k < list.segments.size(); ++k) {
            const auto& b = list.segments[k];
            if (!b.freeze && a.sourceStart < b.sourceEnd - 1e-6 && b.sourceStart < a.sourceEnd - 1e-6)
                return "overlap of " + std::to_string(i) + " and " + std::to_string(k);
        }
    }
    return {};
}

TEST(EditSequence, RandomEditsKeepTheCutValidAndUndoExactly) {
    EditingRig rig;
    rig.preview->durationValue = 1000;  // the In and Out points stay unset unless a step sets them
    rig.preview->trimEndValue = 1000;
    rig.installCut({{0, 6}, {6, 12}, {12, 18}, {18, 24}, {24, 30}});
    rig.preview->durationValue = 1000;
    rig.preview->trimEndValue = 1000;
    ostrel::Title a, b;
    a.start = 3;
    b.start = 17;
    rig.m().setTitles({a, b});
    rig.m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 8, 4)});
    auto captions = rig.m().captions();
    captions.cues = {ostrel::CaptionCue::make(ostrel::Uuid::random(), 11, 13, "hello")};
    rig.m().setCaptions(captions);
    rig.settle();

    std::mt19937 random(38);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };

    int changed = 0;
    for (int step = 0; step < 300; ++step) {
        const EditList cut = rig.m().workingEdits();
        const int clips = int(cut.segments.size());
        const double length = cut.duration();
        const int op = pick(11);
        rig.preview->timeValue = uniform(0, length);
        if (op == 6) {
            rig.preview->trimTo(uniform(0, length / 2), uniform(length / 2, length));
            rig.settle();
        }
        const Snapshot before = rig.m().snapshot();
        const auto steps = rig.m().historyPosition();
        switch (op) {
            case 0: refused(rig.m(), rig.f().clips.trimClip(pick(clips), pick(2) == 0, uniform(-1, length + 1))); break;
            case 1: refused(rig.m(), rig.f().clips.slip(pick(clips), uniform(-5, 5))); break;
            case 2: refused(rig.m(), rig.f().clips.rollCut(pick(clips), uniform(0, length))); break;
            case 3: refused(rig.m(), rig.f().clips.moveClip(pick(clips), pick(clips + 1))); break;
            case 4: refused(rig.m(), rig.f().clips.setClipSpeed(uniform(0, 10))); break;
            case 5: refused(rig.m(), rig.f().clips.freezeAtPlayhead(uniform(0, 2))); break;
            case 6: refused(rig.m(), rig.f().clips.cutTrimmedRange()); break;
            case 7: refused(rig.m(), rig.f().clips.deleteClipAtPlayhead()); break;
            case 8: {
                const double start = uniform(0, kLength - 2);
                rig.f().timing.setPauses(std::vector<ostrel::Pause>{{start, start + uniform(0.5, 4)}});
                rig.settle();
                rig.f().timing.trimPauses(uniform(0.3, 2));
                break;
            }
            case 9: refused(rig.m(), rig.f().clips.setTransition(ostrel::TransitionKind::drop, pick(clips))); break;
            default: rig.m().setSelectedClip(pick(clips)); break;
        }
        rig.settle();
        const Snapshot after = rig.m().snapshot();
        const std::string broken = brokenRule(rig.m().workingEdits());
        ASSERT_TRUE(broken.empty()) << "step " << step << " op " << op << ": " << broken;
        if (after == before) {
            EXPECT_EQ(rig.m().historyPosition(), steps) << "step " << step << " op " << op;
            continue;
        }
        ++changed;
        ASSERT_EQ(rig.m().historyPosition(), steps + 1) << "step " << step << " op " << op;
        rig.m().undo();
        rig.settle();
        ASSERT_EQ(rig.m().snapshot(), before) << "step " << step << " op " << op;
        rig.m().redo();
        rig.settle();
        ASSERT_EQ(rig.m().snapshot(), after) << "step " << step << " op " << op;
    }
    EXPECT_GT(changed, 100);  // most steps really edit
}

}  // namespace
}  // namespace nimbalo
