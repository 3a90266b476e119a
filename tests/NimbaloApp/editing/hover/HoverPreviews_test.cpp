// Hover previews and the timeline skim: what each preview pushes into the
// preview, how leaving it puts the committed project back, and the one
// resume point shared by every kind that replays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../model/ModelTestKit.h"

namespace nimbalo {
namespace {

using test::ModelRig;
using fakes::FakePreview;
using Log = std::vector<std::string>;
using Resume = HoverPreviews::HoverResume;

// A window showing a recording trimmed to 1-9 s, paused at 3 s.
struct HoverRig : ModelRig {
    explicit HoverRig(bool withFootage = true) : ModelRig(withFootage) {
        preview->trimStartValue = 1;
        preview->trimEndValue = 9;
        preview->timeValue = 3;
        preview->playing = false;
        clearLog();
    }
    void clearLog() {
        clock.turn();
        preview->log.clear();
        preview->seeks.clear();
    }
    // What the preview was told since the last look, background tasks run.
    Log calls() {
        clock.turn();
        Log out = preview->log;
        clearLog();
        return out;
    }
};

ostrel::Title titleSpan(double start, double duration) {
    ostrel::Title t;
    t.start = start;
    t.duration = duration;
    return t;
}

ostrel::DeviceTrack trackAt(double start, double duration) {
    ostrel::DeviceTrack t;
    t.start = start;
    t.duration = duration;
    return t;
}

Look look(ostrel::BackgroundMode mode) {
    Look l;
    l.name = "Ocean";
    l.background = mode;
    l.colors = {ostrel::Rgb{0.1f, 0.2f, 0.3f}, ostrel::Rgb{0.4f, 0.5f, 0.6f}};
    l.adjust = [](ostrel::Style& s) { s.reflection = 0.75f; };
    return l;
}

// A headline template over the look "Ocean", with a floor reflection of its own.
Template sunrise() {
    Template t;
    t.name = "Sunrise";
    t.look = "Ocean";
    t.motion = ostrel::MotionPreset::float_;
    t.headline = true;
    t.reflection = 0.5f;
    return t;
}

TEST(HoverPreviews, MotionReplaysAndLeavingPutsThePlayheadBack) {
    HoverRig r;
    r.f().hover.previewMotion(ostrel::MotionPreset::float_, "Float");
    EXPECT_EQ(r.preview->log, (Log{"setMotion", "seek", "play"}));
    EXPECT_EQ(r.preview->seeks, (std::vector<double>{1}));
    EXPECT_EQ(r.preview->motion, ostrel::MotionPreset::float_);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::optional<std::string>("Float"));
    EXPECT_EQ(r.f().hover.hoverResume(), (Resume{3, false}));
    r.clearLog();

    r.f().hover.previewMotion(std::nullopt);
    EXPECT_EQ(r.preview->log, (Log{"setMotion", "seek", "pause"}));
    EXPECT_EQ(r.preview->seeks, (std::vector<double>{3}));
    EXPECT_EQ(r.preview->motion, r.m().motion());
    EXPECT_FALSE(r.f().hover.livePreviewName());
    EXPECT_FALSE(r.f().hover.hoverResume());
    EXPECT_EQ(r.m().motion(), ostrel::MotionPreset::tiltSlide);  // the project never changed
}

TEST(HoverPreviews, TheResumePointSpansKinds) {
    HoverRig r;
    r.f().hover.previewMotion(ostrel::MotionPreset::float_, "Float");
    r.preview->timeValue = 5;  // the replay moved on
    r.preview->playing = true;
    r.f().hover.previewTemplate(sunrise());
    EXPECT_EQ(r.f().hover.hoverResume(), (Resume{3, false}));  // the first one is kept
    r.clearLog();

    r.f().hover.previewTemplate(std::nullopt);
    EXPECT_EQ(r.calls(), (Log{"setStyle", "setMotion", "setTitles", "setCameraShots", "seek", "pause",
                              "setBackground"}));
    EXPECT_DOUBLE_EQ(r.preview->timeValue, 3);
    EXPECT_FALSE(r.f().hover.hoverResume());

    r.f().hover.previewMotion(std::nullopt);
    EXPECT_EQ(r.preview->log, (Log{"setMotion"}));  // the resume point is already gone
}

TEST(HoverPreviews, LookShowsItsStyleAndBackgroundWithoutReplaying) {
    using B = ostrel::BackgroundChoice;
    const struct {
        ostrel::BackgroundMode mode;
        B shown;
    } cases[] = {
        {ostrel::BackgroundMode::gradient, B::Gradient{{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}}},
        {ostrel::BackgroundMode::solid, B::Solid{{0.1f, 0.2f, 0.3f}}},
        {ostrel::BackgroundMode::image, B::Auto{}},
        {ostrel::BackgroundMode::blur, B::Auto{}},
    };
    for (const auto& c : cases) {
        HoverRig r;
        r.f().hover.previewLook(look(c.mode));
        EXPECT_EQ(r.calls(), (Log{"setStyle", "setBackground"}));
        EXPECT_EQ(r.preview->backgrounds.back(), c.shown) << int(c.mode);
        EXPECT_FLOAT_EQ(r.preview->style.reflection, 0.75f);
        EXPECT_EQ(r.f().hover.livePreviewName(), std::optional<std::string>("Ocean"));
        EXPECT_FALSE(r.f().hover.hoverResume());

        r.f().hover.previewLook(std::nullopt);
        EXPECT_EQ(r.calls(), (Log{"setStyle", "setBackground"}));
        EXPECT_EQ(r.preview->style, r.m().style());
        EXPECT_EQ(r.preview->backgrounds.back(), r.m().background());
        EXPECT_FALSE(r.f().hover.livePreviewName());
    }
}

TEST(HoverPreviews, TemplateShowsEverythingItBringsAndTheTitlesLaneStaysOff) {
    for (const bool titlesOff : {false, true}) {
        HoverRig r;
        r.m().setTitles({titleSpan(2, 3)});
        if (titlesOff) r.m().setOffLanes({ostrel::TrackLane::titles});
        r.f().hover.setBuiltInLooks({look(ostrel::BackgroundMode::solid)});
        r.clearLog();
        r.f().hover.previewTemplate(sunrise());
        EXPECT_EQ(r.calls(), (Log{"setStyle", "setMotion", "setTitles", "setCameraShots", "seek", "play",
                                  "setBackground"}));
        EXPECT_FLOAT_EQ(r.preview->style.reflection, 0.5f);
        EXPECT_EQ(r.preview->motion, ostrel::MotionPreset::float_);
        EXPECT_EQ(r.preview->backgrounds.back(), (ostrel::BackgroundChoice{ostrel::BackgroundChoice::Solid{{0.1f, 0.2f, 0.3f}}}));
        // The template's titles are made from the project's, none while the lane is off.
        ASSERT_EQ(r.preview->titles.size(), 2u);  // the headline and its ending copy
        EXPECT_EQ(r.preview->titles.front().id == r.m().titles().front().id, !titlesOff);
        EXPECT_DOUBLE_EQ(r.preview->titles.back().start, 5.6);  // timed for the trimmed length of 8 s
        EXPECT_DOUBLE_EQ(r.preview->timeValue, 1);
        EXPECT_EQ(r.f().hover.livePreviewName(), std::optional<std::string>("Sunrise"));

        // Applying the template forgets the preview without seeking back.
        r.f().hover.endTemplatePreview();
        EXPECT_EQ(r.calls(), Log{});
        EXPECT_FALSE(r.f().hover.hoverResume());
        EXPECT_FALSE(r.f().hover.livePreviewName());
    }
}

TEST(HoverPreviews, ATemplateNamingNoKnownLookShowsTheAutomaticBackground) {
    HoverRig r;
    r.f().hover.previewTemplate(sunrise());
    r.clock.turn();
    EXPECT_EQ(r.preview->backgrounds.back(), (ostrel::BackgroundChoice{ostrel::BackgroundChoice::Auto{}}));
}

TEST(HoverPreviews, WithoutARecordingMotionLookAndTemplateDoNothing) {
    HoverRig r(false);
    r.f().hover.setHoverResume(Resume{2, true});
    r.f().hover.previewMotion(ostrel::MotionPreset::float_, "Float");
    r.f().hover.previewLook(look(ostrel::BackgroundMode::solid));
    r.f().hover.previewTemplate(sunrise());
    r.f().hover.previewMotion(std::nullopt);
    r.f().hover.previewLook(std::nullopt);
    r.f().hover.previewTemplate(std::nullopt);
    EXPECT_EQ(r.calls(), Log{});
    EXPECT_EQ(r.f().hover.hoverResume(), (Resume{2, true}));
    EXPECT_FALSE(r.f().hover.livePreviewName());
}

TEST(HoverPreviews, BackgroundAndStyleNeitherReplayNorTakeTheResumePoint) {
    HoverRig r;
    const ostrel::BackgroundChoice red = ostrel::BackgroundChoice::Solid{{1, 0, 0}};
    r.f().hover.previewBackground(red, "Red");
    EXPECT_EQ(r.calls(), Log{"setBackground"});
    EXPECT_EQ(r.preview->backgrounds.back(), red);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::optional<std::string>("Red"));
    r.f().hover.previewBackground(std::nullopt, "ignored");
    EXPECT_EQ(r.calls(), Log{"setBackground"});
    EXPECT_EQ(r.preview->backgrounds.back(), r.m().background());
    EXPECT_FALSE(r.f().hover.livePreviewName());

    ostrel::Style shown = r.m().style();
    shown.reflection = 0.9f;
    r.f().hover.previewStyle(shown, "Shiny");
    EXPECT_EQ(r.calls(), Log{"setStyle"});
    EXPECT_EQ(r.preview->style, shown);
    r.f().hover.previewStyle(std::nullopt);
    EXPECT_EQ(r.preview->style, r.m().style());
    EXPECT_FALSE(r.f().hover.hoverResume());
    EXPECT_FALSE(r.f().hover.livePreviewName());
}

TEST(HoverPreviews, TransitionsReplayTheirEnd) {
    const struct {
        bool leaving;
        double trimStart, trimEnd;
        double from;
    } cases[] = {
        {false, 1, 9, 1},
        {true, 1, 9, 7.4},
        {true, 2, 3, 2},  // a 1 s video plays whole
    };
    for (const auto& c : cases) {
        HoverRig r;
        r.m().setSourceDuration(10);
        r.preview->trimStartValue = c.trimStart;
        r.preview->trimEndValue = c.trimEnd;
        r.f().hover.previewTransition(std::optional<ostrel::TransitionKind>(ostrel::TransitionKind::flip), c.leaving,
                                      "Slide");
        EXPECT_EQ(r.calls(), (Log{"setEdits", "seek", "play"}));
        EXPECT_DOUBLE_EQ(r.preview->timeValue, c.from);
        ASSERT_TRUE(r.preview->edits);
        const auto& shown = *r.preview->edits;
        EXPECT_EQ(c.leaving ? shown.exit : shown.segments.front().transition, ostrel::TransitionKind::flip);
        EXPECT_FALSE(r.m().edits());  // the project keeps its cut

        r.f().hover.previewTransition(std::nullopt, c.leaving);
        EXPECT_EQ(r.calls(), (Log{"setEdits", "seek", "pause"}));
        EXPECT_FALSE(r.preview->edits);
        EXPECT_DOUBLE_EQ(r.preview->timeValue, 3);
    }
}

TEST(HoverPreviews, AnInnerNoneShowsNoTransitionAndAnEmptyCutIsIgnored) {
    HoverRig r;
    r.m().setSourceDuration(10);
    ostrel::EditList cut = ostrel::EditList::identity(10);
    cut.exit = ostrel::TransitionKind::flip;
    r.m().setEdits(cut);
    r.clearLog();
    r.f().hover.previewTransition(std::optional<ostrel::TransitionKind>(), true, "None");
    ASSERT_TRUE(r.preview->edits);
    EXPECT_FALSE(r.preview->edits->exit);

    HoverRig empty;
    empty.m().setEdits(ostrel::EditList{});
    empty.clearLog();
    empty.f().hover.previewTransition(std::optional<ostrel::TransitionKind>(ostrel::TransitionKind::flip), false, "S");
    EXPECT_EQ(empty.calls(), Log{});
    EXPECT_FALSE(empty.f().hover.hoverResume());
    EXPECT_FALSE(empty.f().hover.livePreviewName());
}

TEST(HoverPreviews, DeviceTrackPreviews) {
    using Play = HoverPreviews::TrackPreviewPlay;
    const auto grow = [](ostrel::DeviceTrack& t) { t.duration = 2; };
    const struct {
        std::optional<Play> play;
        bool reduceMotion;
        Log calls;
        double time;
    } cases[] = {
        {Play::enter, false, {"setExtraTracks", "seek", "play"}, 4},
        {Play::leave, false, {"setExtraTracks", "seek", "play"}, 4 + 6 - 1.6},
        {Play::enter, true, {"setExtraTracks"}, 3},  // no replay, no settled frame either
        {std::nullopt, false, {"setExtraTracks"}, 3},
    };
    for (const auto& c : cases) {
        HoverRig r;
        r.m().setExtraTracks({trackAt(4, 6)});
        r.preview->reduceMotionValue = c.reduceMotion;
        r.clearLog();
        const ostrel::Uuid id = r.m().extraTracks()[0].id;
        r.f().hover.previewDeviceTrack(id, "Grow", c.play, grow);
        EXPECT_EQ(r.calls(), c.calls);
        EXPECT_DOUBLE_EQ(r.preview->timeValue, c.time);
        EXPECT_DOUBLE_EQ(r.preview->extraTracks.at(0).duration, 2);
        EXPECT_DOUBLE_EQ(r.m().extraTracks()[0].duration, 6);
        EXPECT_EQ(r.f().hover.hoverResume().has_value(), c.calls.size() > 1);

        r.f().hover.previewDeviceTrack(id, std::nullopt, std::nullopt, nullptr);
        EXPECT_EQ(r.preview->extraTracks, r.m().extraTracks());
        EXPECT_DOUBLE_EQ(r.preview->timeValue, 3);
        EXPECT_FALSE(r.f().hover.livePreviewName());
    }
    HoverRig r;
    r.f().hover.setLivePreviewName("Before");
    r.clearLog();
    r.f().hover.previewDeviceTrack(ostrel::Uuid::random(), "Grow", Play::enter, grow);  // no such track
    EXPECT_EQ(r.calls(), Log{});
    EXPECT_EQ(r.f().hover.livePreviewName(), std::optional<std::string>("Before"));
}

TEST(HoverPreviews, TextAnimationsReplayAroundTheirTitle) {
    const struct {
        double start, duration;
        bool leaving;
        double from;
    } cases[] = {
        {0.1, 3, false, 1},  // the lead stops at the trimmed start
        {2, 3, false, 1 + 1.85},
        {2, 3, true, 1 + 2 + 1.8},
        {2, 1, true, 1 + 2},
    };
    for (const auto& c : cases) {
        HoverRig r;
        r.m().setTitles({titleSpan(c.start, c.duration)});
        r.clearLog();
        const ostrel::Uuid id = r.m().titles()[0].id;
        r.f().hover.previewTitleAnim(ostrel::TextAnim::pop, id, c.leaving, "Pop");
        EXPECT_EQ(r.calls(), (Log{"setTitles", "seek", "play"}));
        EXPECT_DOUBLE_EQ(r.preview->timeValue, c.from);
        ASSERT_EQ(r.preview->titles.size(), 1u);
        EXPECT_EQ(c.leaving ? r.preview->titles[0].animOut : r.preview->titles[0].animIn, ostrel::TextAnim::pop);
        EXPECT_EQ(r.f().hover.livePreviewName(), std::optional<std::string>("Pop"));

        r.f().hover.previewTitleAnim(std::nullopt, id, c.leaving);
        EXPECT_EQ(r.calls(), (Log{"setTitles", "seek", "pause"}));
        EXPECT_EQ(r.preview->titles, r.m().titles());
        EXPECT_FALSE(r.f().hover.livePreviewName());
    }
    // A title that is not there restores the committed titles.
    HoverRig r;
    r.m().setTitles({titleSpan(2, 3)});
    r.f().hover.previewMotion(ostrel::MotionPreset::float_, "Float");
    r.clearLog();
    r.f().hover.previewTitleAnim(ostrel::TextAnim::pop, ostrel::Uuid::random(), false, "Pop");
    EXPECT_EQ(r.calls(), (Log{"setTitles", "seek", "pause"}));
    EXPECT_FALSE(r.f().hover.livePreviewName());
}

TEST(HoverPreviews, ApplyingAMotionReplaysEvenTheCommittedOne) {
    for (const auto preset : {ostrel::MotionPreset::tiltSlide, ostrel::MotionPreset::float_}) {
        HoverRig r;
        r.f().hover.previewMotion(preset, "Preset");
        r.preview->timeValue = 4;
        r.clearLog();
        r.f().hover.applyMotion(preset);
        EXPECT_EQ(r.calls(), (Log{"setMotion", "seek", "play"}));
        EXPECT_EQ(r.m().motion(), preset);
        EXPECT_FALSE(r.f().hover.hoverResume());  // the playhead stays where the preview left it
        EXPECT_FALSE(r.f().hover.livePreviewName());
        r.f().hover.previewMotion(std::nullopt);
        EXPECT_EQ(r.preview->log, Log{"setMotion"});
    }
}

TEST(HoverPreviews, ReplaysShowTheSettledFrameWhileMotionIsReduced) {
    HoverRig r;
    r.preview->reduceMotionValue = true;
    r.f().hover.previewMotion(ostrel::MotionPreset::float_, "Float");
    EXPECT_EQ(r.calls(), (Log{"setMotion", "showSettled"}));
    r.f().hover.previewMotion(std::nullopt);
    EXPECT_EQ(r.calls(), (Log{"setMotion", "seek", "pause"}));
}

TEST(HoverPreviews, Skim) {
    HoverRig r;
    r.f().hover.skim(std::nullopt);  // no skim runs
    EXPECT_EQ(r.calls(), Log{});

    r.preview->playing = true;
    r.f().hover.skim(5);
    r.f().hover.skim(6);
    EXPECT_EQ(r.calls(), (Log{"pause", "seek", "seek"}));
    EXPECT_EQ(r.f().hover.skimAnchor(), std::optional<double>(3));
    r.f().hover.skim(std::nullopt);
    EXPECT_EQ(r.calls(), (Log{"seek", "play"}));
    EXPECT_DOUBLE_EQ(r.preview->timeValue, 3);
    EXPECT_FALSE(r.f().hover.skimAnchor());
    EXPECT_TRUE(r.f().hover.skimWasPlaying());

    r.f().hover.skim(7);
    r.f().hover.commitSkim();
    r.f().hover.skim(std::nullopt);
    EXPECT_EQ(r.calls(), (Log{"pause", "seek"}));
    EXPECT_DOUBLE_EQ(r.preview->timeValue, 7);
    EXPECT_FALSE(r.preview->playing);
    EXPECT_FALSE(r.f().hover.skimWasPlaying());
}

class FakeReduceMotion final : public ReduceMotion {
public:
    bool on = true;
    std::weak_ptr<std::function<void()>> listener;
    bool enabled() const override { return on; }
    std::shared_ptr<void> watch(std::function<void()> changed) override {
        auto held = std::make_shared<std::function<void()>>(std::move(changed));
        listener = held;
        return held;
    }
    void flip() {
        on = !on;
        if (auto l = listener.lock()) (*l)();
    }
};

TEST(HoverPreviews, ThePreviewFollowsTheDesktopsReduceMotionUntilTearDown) {
    FakeReduceMotion desktop;
    test::VirtualScheduler clock;
    auto preview = std::make_unique<fakes::FakePreview>();
    fakes::FakePreview* p = preview.get();
    AppModel m(AppModel::Services{std::move(preview), &clock, nullptr, nullptr, &desktop, &test::inlineWorkers()});
    EXPECT_TRUE(p->reduceMotionValue);
    desktop.flip();
    EXPECT_FALSE(p->reduceMotionValue);
    m.tearDown();
    desktop.flip();
    EXPECT_FALSE(p->reduceMotionValue);
}

}  // namespace
}  // namespace nimbalo
