// The caption views as a person meets them: the canvas section's buttons,
// file row and status line as cues come and go, the style controls'
// highlight row, the cue inspector's sliders, and the section's screenshot.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/SwatchRow.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/features/CaptionCueInspector.h"
#include "NimbaloApp/inspector/widgets/features/CaptionStyleControls.h"
#include "NimbaloApp/inspector/widgets/features/CaptionsCanvasSection.h"
#include "support/Shots.h"

namespace nimbalo::caption_views_gui_test {

using ostrel::CaptionCue;
using test::ModelRig;

void showAt340(QWidget& w) {
    w.resize(340, w.sizeHint().height());
    w.show();
    QApplication::processEvents();
    w.resize(340, w.sizeHint().height());
    QApplication::processEvents();
}

void setCues(AppModel& m, std::vector<CaptionCue> cues) {
    auto track = m.captions();
    track.cues = std::move(cues);
    m.setCaptions(track);
}

CaptionCue cue(double start, double end, const std::string& text) {
    return CaptionCue::make(ostrel::Uuid::random(), start, end, text);
}

class CaptionViewsGui : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(CaptionViewsGui, WithoutCuesTheSectionOffersToMakeThem) {
    ModelRig r;
    CaptionsCanvasSection s(r.f(), nullptr);
    showAt340(s);
    EXPECT_EQ(s.section()->title(), "Captions");
    ASSERT_TRUE(s.section()->sectionSwitch());
    EXPECT_TRUE(s.generate()->isEnabled());
    EXPECT_EQ(s.generate()->accessibleName(), "Auto-Generate");
    EXPECT_EQ(s.add()->accessibleName(), "Add");
    EXPECT_TRUE(s.importButton()->isVisible());
    EXPECT_FALSE(s.exportButton()->isVisible());
    EXPECT_FALSE(s.clearButton()->isVisible());
    EXPECT_EQ(s.status()->text(), "Transcribed locally on Apple Silicon \u2014 nothing leaves your Mac.");
    EXPECT_FALSE(s.style()->isVisible());

    r.m().setCaptionStatus("Stopped.");
    EXPECT_EQ(s.status()->text(), "Stopped.");
    r.m().setTranscribingCaptions(true);
    EXPECT_FALSE(s.generate()->isEnabled());
    EXPECT_EQ(s.generate()->accessibleName(), "Transcribing\u2026");
    EXPECT_TRUE(s.add()->isEnabled());

    s.section()->sectionSwitch()->click();  // the header switch turns the captions off
    EXPECT_FALSE(r.m().captions().enabled);
}

TEST_F(CaptionViewsGui, AddFromTheSectionSelectsTheNewCue) {
    ModelRig r;
    CaptionsCanvasSection s(r.f(), nullptr);
    showAt340(s);
    r.preview->timeValue = 2;
    s.add()->click();
    ASSERT_EQ(r.m().captions().cues.size(), 1u);
    EXPECT_TRUE(s.exportButton()->isVisible());
    EXPECT_TRUE(s.clearButton()->isVisible());
    EXPECT_FALSE(s.status()->isVisible());  // cues and no status: no line
    EXPECT_TRUE(s.style()->isVisible());
    s.clearButton()->click();
    EXPECT_TRUE(r.m().captions().cues.empty());
}

TEST_F(CaptionViewsGui, TheHighlightColourRowFollowsItsSwitchAndKeepsTheColour) {
    ModelRig r;
    CaptionStyleControls c(r.f());
    showAt340(c);
    ASSERT_TRUE(r.m().captions().style.highlightWords);
    EXPECT_TRUE(c.highlightColour()->isVisible());
    const auto colour = r.m().captions().style.highlightColor;
    c.highlightWords()->toggle()->click();
    EXPECT_FALSE(r.m().captions().style.highlightWords);
    EXPECT_FALSE(c.highlightColour()->isVisible());
    EXPECT_EQ(r.m().captions().style.highlightColor, colour);
    EXPECT_TRUE(c.textColour()->isVisible());

    QStringList presets;
    for (int i = 0; i < c.style()->menu()->count(); ++i) presets << c.style()->menu()->itemText(i);
    EXPECT_EQ(presets, (QStringList{"Bold Pop", "Clean Pill", "Editorial", "Outline", "Minimal"}));
    auto track = r.m().captions();
    track.style.position = ostrel::CaptionPosition::top;
    r.m().setCaptions(track);
    c.style()->menu()->setCurrentIndex(2);
    emit c.style()->menu()->activated(2);
    EXPECT_EQ(r.m().captions().style.preset, ostrel::CaptionPreset::editorial);
    EXPECT_EQ(r.m().captions().style.position, ostrel::CaptionPosition::top);
}

TEST_F(CaptionViewsGui, TheCueInspectorsSlidersWorkOnTheOutputClock) {
    const struct {
        double recording;
        double upper;
    } lengths[] = {{8, 8}, {30, 12}};
    for (const auto& l : lengths) {
        ModelRig r;
        setCues(r.m(), {cue(3, 4, "hello")});
        CaptionCueInspector page(r.f(), *r.f().captions.binding(r.m().captions().cues[0].id), l.recording);
        const auto range = page.lasts()->kitAdjustable();
        ASSERT_TRUE(range);
        EXPECT_FLOAT_EQ(float(range->lower), 0.15f);
        EXPECT_FLOAT_EQ(float(range->upper), float(l.upper));
    }
    ModelRig r;
    r.preview->cardTimingValue = ostrel::CardTiming(10, 2);
    setCues(r.m(), {cue(3, 4, "hello there")});
    const auto id = r.m().captions().cues[0].id;
    r.m().select(Selection::caption(id));
    CaptionCueInspector page(r.f(), *r.f().captions.binding(id), 10);
    showAt340(page);
    EXPECT_EQ(page.starts()->kitValue(), "4.5 s");
    page.starts()->kitAdjust(0);  // below the range: its lowest, 1.5
    EXPECT_DOUBLE_EQ(r.m().captions().cues[0].start, 0);
    EXPECT_DOUBLE_EQ(r.m().captions().cues[0].end, 1);
    EXPECT_EQ(page.text()->toPlainText(), "hello there");
    page.text()->setPlainText("new words here");
    EXPECT_EQ(r.m().captions().cues[0].text, "new words here");
    EXPECT_EQ(r.m().captions().cues[0].words.size(), 3u);
    EXPECT_EQ(page.deleteButton()->text(), "Delete Caption");
    page.deleteButton()->click();
    EXPECT_TRUE(r.m().captions().cues.empty());
}

TEST_F(CaptionViewsGui, SectionScreenshot) {
    ModelRig r;
    auto track = r.m().captions();
    ostrel::apply(ostrel::CaptionPreset::boldPop, track.style);
    track.style.position = ostrel::CaptionPosition::bottom;
    track.style.highlightWords = true;
    track.cues = {cue(1, 3, "Welcome to the app"), cue(3.5, 5, "Tap to start")};
    r.m().setCaptions(track);
    r.m().setCaptionStatus("Generated 2 captions on device.");
    CaptionsCanvasSection s(r.f(), nullptr);
    showAt340(s);
    EXPECT_EQ(s.style()->style()->menu()->currentText(), "Bold Pop");
    EXPECT_EQ(s.style()->position()->menu()->currentText(), "Bottom");
    EXPECT_TRUE(s.style()->highlightColour()->isVisible());
    EXPECT_FALSE(saveShot(s, "captions-section.png").empty());
}

}  // namespace nimbalo::caption_views_gui_test
