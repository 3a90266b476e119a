// The video page over a model: its groups in order for a phone recording
// (and an offscreen picture of it, build/shots/video-page.png), the finish
// hover, the edge switch of the transition tiles, the sound and delete rows
// that come and go, and the taps group of a still.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorSwatches.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/SwatchChip.h"
#include "NimbaloApp/inspector/widgets/scene/ClipPrivacyAndTaps.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceFinishSwatches.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceLookSection.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceTransitionSection.h"
#include "NimbaloApp/inspector/widgets/scene/TransitionTiles.h"
#include "NimbaloApp/inspector/widgets/scene/VideoPage.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

template <class T>
std::vector<T*> pageWidgets(QWidget* w) {
    std::vector<T*> out;
    for (auto* c : w->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(c); t && t->isVisibleTo(w)) out.push_back(t);
    return out;
}

struct PageRig : test::ModelRig {
    std::unique_ptr<VideoPage> page;
    PageRig() {
        ensureWidgetApplication();
        setenv("KESTRUNE_BEZELS_FOLDER", (std::filesystem::temp_directory_path() / "video-page-no-bezels").c_str(), 1);
        preview->videoSizeValue = {1179, 2556};
        preview->deviceNameValue = "Phone";
        preview->hasRecordingAudioValue = true;
        m().setSourceDuration(10);
    }
    VideoPage& make(std::optional<int64_t> index = std::nullopt) {
        page = std::make_unique<VideoPage>(f(), PanelMakers{}, index, nullptr, nullptr, nullptr, clock);
        page->resize(340, 900);
        page->resize(340, page->sizeHint().height());
        return *page;
    }
};

std::vector<QString> headers(QWidget* w) {
    std::vector<QString> out;
    for (auto* h : pageWidgets<InspectorGroupHeader>(w)) out.push_back(h->shownText());
    return out;
}

std::vector<QString> segmentTitlesOf(InspectorSegmented* s) {
    std::vector<QString> out;
    for (size_t i = 0; i < s->count(); ++i) out.push_back(s->segment(i)->face().title);
    return out;
}

TEST(VideoPageGui, APhoneRecordingShowsEveryGroupInOrder) {
    PageRig r;
    VideoPage& page = r.make();
    EXPECT_EQ(headers(&page), (std::vector<QString>{"LOOK", "TRANSFORM", "LIGHTING", "ANIMATION", "AUDIO", "PRIVACY",
                                                     "TAPS"}));
    EXPECT_TRUE(page.autoBlur()->isEnabled());
    EXPECT_TRUE(page.blurArea()->isEnabled());

    DeviceLookSection* look = page.look();
    ASSERT_TRUE(look->picker());
    EXPECT_FALSE(look->foldable());
    EXPECT_FALSE(look->corners());
    ASSERT_TRUE(look->logo());
    std::vector<InspectorSegmented*> strips = pageWidgets<InspectorSegmented>(look);
    ASSERT_GE(strips.size(), 2u);
    EXPECT_EQ(segmentTitlesOf(strips[0]), (std::vector<QString>{"Realistic", "Flat", "Screen"}));
    EXPECT_EQ(segmentTitlesOf(strips[1]),
              (std::vector<QString>{"Upright", "Turned Right", "Upside Down", "Turned Left"}));
    ASSERT_TRUE(look->finish());
    InspectorSwatches* finish = look->finish()->swatches();
    std::vector<QString> names;
    for (size_t i = 0; i < finish->count(); ++i) names.push_back(finish->chip(i)->accessibleName());
    EXPECT_EQ(names, (std::vector<QString>{"Silver", "Black", "Glacier", "Burgundy", "Clay"}));
    EXPECT_TRUE(finish->chip(0)->selected());
    EXPECT_TRUE(finish->well());

    EXPECT_EQ(page.transition()->tiles()->tiles()->count(), 6u);
    ASSERT_TRUE(page.sound());
    EXPECT_FALSE(page.privacy()->edges()->isOpen());
    EXPECT_TRUE(page.privacy()->crop()->isOpen());
    EXPECT_FALSE(page.deleteButton());
    saveShot(page, "video-page.png");
}

TEST(VideoPageGui, AFinishHoverPreviewsThenTheCommittedLookReturns) {
    PageRig r;
    VideoPage& page = r.make();
    const ostrel::Style committed = r.m().style();
    SwatchChip* black = page.look()->finish()->swatches()->chip(1);
    ASSERT_TRUE(black->onHover);
    black->onHover(true);
    EXPECT_EQ(r.f().hover.livePreviewName(), "Finish");
    EXPECT_EQ(r.preview->style.deviceColor, ostrel::DeviceColor::black);
    black->onHover(false);
    r.clock.advance(0.2);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::nullopt);
    EXPECT_EQ(r.preview->style, committed);
    black->click();
    EXPECT_EQ(r.m().style().deviceColor, ostrel::DeviceColor::black);
}

TEST(VideoPageGui, OutSwapsTheTilesToTheExit) {
    PageRig r;
    VideoPage& page = r.make();
    DeviceTransitionSection* section = page.transition();
    EXPECT_EQ(section->tiles()->tiles()->tile(0)->face().title, "With Motion");
    EXPECT_TRUE(section->tiles()->tiles()->tile(0)->selected());
    section->edge()->segment(1)->click();
    EXPECT_EQ(section->tiles()->tiles()->tile(0)->face().title, "Stay");
    section->tiles()->tiles()->tile(1)->click();
    ASSERT_TRUE(r.m().edits());
    EXPECT_EQ(r.m().edits()->exit, ostrel::TransitionKind::slide);
    EXPECT_TRUE(section->tiles()->tiles()->tile(1)->selected());
}

TEST(VideoPageGui, SoundAndDeleteFollowTheRecordingAndTheClip) {
    PageRig r;
    r.preview->hasRecordingAudioValue = false;
    ostrel::EditList two;
    for (const auto& [from, to] : {std::pair{0.0, 4.0}, std::pair{4.0, 10.0}}) {
        ostrel::EditSegment piece;
        piece.sourceStart = from;
        piece.sourceEnd = to;
        two.segments.push_back(piece);
    }
    r.m().setEdits(two);
    VideoPage& page = r.make(1);
    EXPECT_FALSE(page.sound());
    EXPECT_EQ(headers(&page).size(), 6u);  // no AUDIO
    ASSERT_TRUE(page.deleteButton());
    static_cast<QAbstractButton*>(page.deleteButton())->click();
    ASSERT_TRUE(r.m().edits());
    EXPECT_EQ(r.m().edits()->segments.size(), 1u);
    r.m().setEdits(std::nullopt);
    EXPECT_FALSE(r.make(0).deleteButton());
}

TEST(VideoPageGui, AStillWithoutTapsHasNoTapsGroupAndRemoveAllKeepsThePointer) {
    PageRig r;
    r.preview->still = true;
    VideoPage& still = r.make();
    EXPECT_FALSE(still.privacy()->taps());

    ostrel::TouchSet set;
    set.tracks.push_back(ostrel::TouchSet::tap(1, 0.5f, 0.5f));
    set.source = ostrel::TouchSource::imported;
    set.pointer = ostrel::PointerPath{};
    r.m().setTouches(set);
    ClipPrivacyAndTaps* privacy = still.privacy();
    ASSERT_TRUE(privacy->taps());
    QToolButton* menu = privacy->tapMenu();
    ASSERT_TRUE(menu);
    std::vector<QString> items;
    for (auto* a : menu->menu()->actions())
        if (!a->isSeparator()) items.push_back(a->text());
    EXPECT_EQ(items, (std::vector<QString>{"Import Tap Log\u2026", "Remove All Taps"}));
    menu->menu()->actions().back()->trigger();
    EXPECT_TRUE(r.m().touches().isEmpty());
    EXPECT_TRUE(r.m().touches().pointer);
    EXPECT_FALSE(privacy->taps());  // a still with no taps left
}

}  // namespace
}  // namespace nimbalo
