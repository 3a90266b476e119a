// The Scene page over a model: its sixteen rows whatever the model holds,
// the effect switches, the focus pill and the reset button bound to the
// model, the tile pictures refreshed as their keys change, palette changes
// reaching its quiet texts, and an offscreen picture for a person to look
// at: build/shots/scene-page.png.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QImage>
#include <QLayout>
#include <QPalette>

#include "../../model/ModelTestKit.h"
#include "../../shell/KitEvents.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/features/RenderedSceneSection.h"
#include "NimbaloApp/inspector/widgets/multidevice/MultiDeviceSection.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePage.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/inspector/widgets/scene/StageSection.h"
#include "NimbaloApp/inspector/widgets/scene/StudioLightSection.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using ScenePageRules::Effect;

struct ScenePageWidgetRig : test::ModelRig {
    std::unique_ptr<ScenePage> page;
    int tilePictureRuns = 0;  // renderers made for the studio and stage tiles
    explicit ScenePageWidgetRig(bool footage = true) : ModelRig(footage) {
        ensureWidgetApplication();
        auto make = f().pictures.ports.makeThumbnailRenderer;
        f().pictures.ports.makeThumbnailRenderer = [this, make](int w, int h) {
            if (w == 168 && h == 112) ++tilePictureRuns;
            return make(w, h);
        };
    }
    ScenePage& make() {
        ScenePage::Parts parts;
        // No rooms listed here, so the section keeps itself hidden.
        parts.renderedSceneSection = [this](QWidget* parent) {
            renderedscene::Library none;
            none.installed = [] { return std::vector<ostrel::SceneLibrary::Shot>{}; };
            none.all = none.installed;
            return new RenderedSceneSection(m(), none, nullptr, parent);
        };
        page = std::make_unique<ScenePage>(f(), std::move(parts), nullptr, nullptr, clock);
        page->resize(340, 900);
        page->resize(340, page->sizeHint().height());
        return *page;
    }
    void style(const std::function<void(ostrel::Style&)>& edit) {
        auto s = m().style();
        edit(s);
        m().setStyle(s);
    }
};

// What each row shows: a heading's text, a section's title, else its class.
std::vector<std::string> scenePageRows(const ScenePage& page) {
    std::vector<std::string> out;
    for (QWidget* row : page.rows()) {
        if (auto* h = dynamic_cast<InspectorGroupHeader*>(row)) out.push_back(h->shownText().toStdString());
        else if (auto* s = dynamic_cast<InspectorSection*>(row)) out.push_back(s->title().toStdString());
        else if (auto* st = dynamic_cast<StageSection*>(row)) out.push_back(st->section()->title().toStdString());
        else out.push_back(row->objectName().isEmpty() ? "?" : row->objectName().toStdString());
    }
    return out;
}

TEST(ScenePageWidget, SixteenRowsWhateverTheModelHolds) {
    const std::vector<std::string> want{"multiDeviceSlot", "STAGE",       "Desk Stage", "renderedSceneSlot",
                                        "CAMERA",          "?",           "EFFECTS",    "Motion Blur",
                                        "Lens Blur",       "Bloom",       "Grain",      "Vignette",
                                        "Reflection",      "LIGHTING",    "Studio Light", "?"};
    for (int variant = 0; variant < 4; ++variant) {
        ScenePageWidgetRig r(variant != 1);  // 1: no recording
        if (variant == 2) r.style([](ostrel::Style& s) { s.flat = true; });
        if (variant == 3) r.m().setBackgroundMode(ostrel::BackgroundMode::transparent);
        auto& page = r.make();
        EXPECT_EQ(scenePageRows(page), want) << variant;
        // The slots hold the sections of their own owners.
        const auto held = [](QWidget* slot) {
            return slot->layout()->count() ? slot->layout()->itemAt(0)->widget() : nullptr;
        };
        EXPECT_NE(dynamic_cast<MultiDeviceSection*>(held(page.multiDeviceSlot())), nullptr) << variant;
        EXPECT_NE(dynamic_cast<RenderedSceneSection*>(held(page.renderedSceneSlot())), nullptr) << variant;
    }
}

TEST(ScenePageWidget, SwitchesFocusPillAndResetReachTheModel) {
    ScenePageWidgetRig r;
    auto& page = r.make();
    r.style([](ostrel::Style& s) { s.lensBlur = 0.7f; });
    page.effect(Effect::lensBlur)->sectionSwitch()->click();
    EXPECT_EQ(r.m().style().lensBlur, 0);
    page.effect(Effect::lensBlur)->sectionSwitch()->click();
    EXPECT_FLOAT_EQ(r.m().style().lensBlur, 0.3f);

    EXPECT_EQ(page.focusButton()->text(), "Click to Focus");
    page.focusButton()->click();
    EXPECT_TRUE(r.m().window().pickingFocus());
    EXPECT_EQ(page.focusButton()->text(), "Click a Device\u2026");

    r.m().setEnvironmentImage(std::filesystem::path("/p/pano.hdr"));
    r.style([](ostrel::Style& s) { s.vignette = 0.9f; });
    page.resetButton()->click();
    EXPECT_EQ(r.m().style(), r.m().restingStyle());
    EXPECT_TRUE(r.m().environmentImage().has_value());
}

TEST(ScenePageWidget, StudioTilesMarkNothingUnderALightingPicture) {
    ScenePageWidgetRig r;
    auto& page = r.make();
    InspectorTiles* lights = page.studioLightContent()->lights();
    ASSERT_EQ(lights->count(), 6u);
    EXPECT_TRUE(lights->tile(0)->selected());
    r.m().setEnvironmentImage(std::filesystem::path("/p/pano.hdr"));
    for (size_t i = 0; i < lights->count(); ++i) EXPECT_FALSE(lights->tile(i)->selected()) << i;
    lights->tile(4)->click();
    EXPECT_EQ(r.m().environmentImage(), std::nullopt);
    EXPECT_EQ(r.m().style().studio, ostrel::Studio::bright);
}

TEST(ScenePageWidget, TilePicturesRefreshInViewAndAsTheirKeysChange) {
    ScenePageWidgetRig r;
    auto& page = r.make();
    r.clock.turn();
    EXPECT_EQ(r.tilePictureRuns, 0);  // out of view
    page.show();
    EXPECT_EQ(r.tilePictureRuns, 0);  // never inside the showing
    r.clock.turn();
    EXPECT_EQ(r.tilePictureRuns, 2);  // the stage and the studio pictures
    const auto lightingKey = r.f().pictures.studioImagesKey();

    r.style([](ostrel::Style& s) { s.bloom = 0.7f; });  // in neither key
    r.clock.turn();
    EXPECT_EQ(r.tilePictureRuns, 2);
    r.style([](ostrel::Style& s) { s.stageProps = !s.stageProps; });
    r.clock.turn();
    EXPECT_EQ(r.tilePictureRuns, 3);  // the stage pictures only
    EXPECT_EQ(r.f().pictures.studioImagesKey(), lightingKey);

    // A recording's poster arrives without a style change; the load that
    // brings it starts the history afresh.
    QImage poster(40, 80, QImage::Format_ARGB32);
    poster.fill(Qt::red);
    r.preview->posterValue = poster;
    r.m().resetHistory();
    r.clock.turn();
    EXPECT_EQ(r.tilePictureRuns, 5);
    EXPECT_NE(r.f().pictures.studioImagesKey(), lightingKey);

    page.hide();
    r.style([](ostrel::Style& s) { s.stageProps = !s.stageProps; });
    r.clock.turn();
    EXPECT_EQ(r.tilePictureRuns, 5);  // hidden: until it is in view again
    page.show();
    r.clock.turn();
    EXPECT_EQ(r.tilePictureRuns, 6);
}

// The brightest ink the widget draws.
int brightestInk(QWidget* w) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 100) most = std::max(most, qGray(image.pixel(x, y)));
    return most;
}

TEST(ScenePageWidget, QuietTextFollowsALightOrDarkPalette) {
    ensureWidgetApplication();
    QWidget holder;
    auto* label = new ScenePageKit::QuietLabel("2 keyframes", 11, &holder);
    label->resize(label->sizeHint());
    QPalette light = holder.palette();
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Window, Qt::transparent);
    QPalette dark = light;
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    holder.setPalette(light);
    EXPECT_LT(brightestInk(label), 60);
    holder.setPalette(dark);  // only the text colour changes
    EXPECT_GT(brightestInk(label), 150);
}

TEST(ScenePageWidget, Shot) {
    ScenePageWidgetRig r;
    auto& page = r.make();
    page.show();
    r.clock.turn();
    EXPECT_TRUE(page.effect(Effect::motionBlur)->isOpen());
    EXPECT_FALSE(saveShot(page, "scene-page.png").empty());
}

}  // namespace
}  // namespace nimbalo
