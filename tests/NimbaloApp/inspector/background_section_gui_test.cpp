// The background block on its own, over a model: the panel follows the kind,
// the follow-on sections follow the background, and two offscreen pictures
// for a person to look at: build/shots/background-gradient.png and
// build/shots/background-media.png.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <filesystem>
#include <unistd.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/documents/Wallpapers.h"
#include "NimbaloApp/inspector/widgets/DropZone.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/SwatchChip.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/BackgroundSection.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;
using Mode = ostrel::BackgroundMode;

struct SectionRig : test::ModelRig {
    fs::path root = fs::temp_directory_path() / ("background-section-" + std::to_string(getpid()));
    std::unique_ptr<Wallpapers> shelf;
    std::unique_ptr<BackgroundSection> section;

    SectionRig() {
        ensureWidgetApplication();
        fs::remove_all(root);
        fs::create_directories(root / "res" / "Wallpapers");
        const QColor colours[] = {QColor(90, 60, 200), QColor(240, 120, 60), QColor(30, 160, 150)};
        int i = 0;
        for (const char* n : {"Aurora", "Dusk", "Lagoon"}) {
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(colours[i++]);
            img.save(QString::fromStdString((root / "res" / "Wallpapers" / (std::string(n) + ".jpg")).string()));
        }
        shelf = std::make_unique<Wallpapers>(root / "res", root / "support");
        preview->paletteValue = {{0.3f, 0.4f, 0.9f}, {0.1f, 0.05f, 0.3f}};
    }
    ~SectionRig() {
        section.reset();
        fs::remove_all(root);
    }
    BackgroundBlock& block() { return section->block(); }
    BackgroundSection& make() {
        section = std::make_unique<BackgroundSection>(f(), *shelf, nullptr, nullptr, clock);
        section->resize(340, 800);
        section->resize(340, section->sizeHint().height());
        return *section;
    }
    template <class T>
    T* in(QWidget* w, const QString& name) {
        for (auto* c : w->findChildren<T*>())
            if (c->accessibleName() == name || c->objectName() == name) return c;
        return nullptr;
    }
};

// The kit's widgets have no meta-object of their own, so findChildren<T>
// cannot tell them apart.
template <class T>
std::vector<T*> all(QWidget* w) {
    std::vector<T*> out;
    for (auto* c : w->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

std::vector<QString> segmentTitles(InspectorSegmented* s) {
    std::vector<QString> out;
    for (size_t i = 0; i < s->count(); ++i) out.push_back(s->segment(i)->face().title);
    return out;
}

InspectorTiles* tilesIn(QWidget* w, size_t count) {
    for (auto* t : all<InspectorTiles>(w))
        if (t->count() == count) return t;
    return nullptr;
}

TEST(BackgroundSectionShot, GradientPanelWithItsFollowOns) {
    SectionRig r;
    r.m().setBackgroundMode(Mode::gradient);
    BackgroundSection& s = r.make();
    EXPECT_EQ(segmentTitles(s.kinds()), (std::vector<QString>{"Media", "Colour", "Gradient", "Clear"}));
    EXPECT_EQ(s.kinds()->marked(), (std::vector<bool>{false, false, true, false}));
    InspectorTiles* gradients = tilesIn(s.panel(), 12);
    ASSERT_TRUE(gradients);
    EXPECT_EQ(gradients->tile(0)->face().title, "From Video");
    EXPECT_TRUE(gradients->tile(1)->selected());  // the model starts on Indigo's colours
    ValueSlider* angle = nullptr;
    for (auto* v : all<ValueSlider>(s.panel()))
        if (v->kitName() == "Angle") angle = v;
    ASSERT_TRUE(angle);
    EXPECT_EQ(angle->kitValue(), QString::fromUtf8("10\u00b0"));
    ASSERT_TRUE(s.pattern() && s.motion() && s.depth());
    EXPECT_FALSE(s.pattern()->state().isOn());
    EXPECT_FALSE(s.blend());
    EXPECT_FALSE(saveShot(s, "background-gradient.png").empty());

    // Radial hides the angle and keeps its value.
    r.m().updateStyle([](ostrel::Style& st) { st.bgGradient = ostrel::GradientKind::radial; });
    bool shown = false;
    for (auto* v : all<ValueSlider>(s.panel())) shown |= v->kitName() == "Angle";
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(r.m().style().bgGradientAngleDeg, 10);
}

TEST(BackgroundSectionShot, MediaPanelWithWallpapersAndTheDropZone) {
    SectionRig r;
    r.m().setBackgroundMode(Mode::blur);
    BackgroundSection& s = r.make();
    InspectorTiles* media = tilesIn(s.panel(), 3);
    ASSERT_TRUE(media);
    EXPECT_EQ(media->tile(0)->face().title, "Blurred");
    EXPECT_EQ(media->tile(1)->face().title, "Image");
    EXPECT_EQ(media->tile(2)->face().title, "Video");
    EXPECT_TRUE(media->tile(0)->selected());
    EXPECT_TRUE(tilesIn(s.panel(), 3) != nullptr);
    EXPECT_EQ(all<InspectorTiles>(s.panel()).size(), 2u);  // the wallpapers too
    auto zones = all<DropZone>(s.panel());
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->text(), "Drop image or video");
    ASSERT_TRUE(s.blend() && s.motion());
    EXPECT_FALSE(s.pattern());
    EXPECT_FALSE(saveShot(s, "background-media.png").empty());
}

TEST(BackgroundSection, TheSegmentsSwapThePanelAndClearShowsTheNoteAlone) {
    SectionRig r;
    r.m().setBackgroundMode(Mode::gradient);
    BackgroundSection& s = r.make();
    s.kinds()->segment(1)->click();
    EXPECT_EQ(r.m().backgroundMode(), Mode::solid);
    EXPECT_EQ(all<InspectorTiles>(s.panel()).size(), 0u);
    EXPECT_TRUE(r.in<QWidget>(s.panel(), "Colours"));
    // The swatches: arrows move the focus, Space chooses.
    s.show();
    QApplication::setActiveWindow(&s);
    auto chips = all<SwatchChip>(r.in<QWidget>(s.panel(), "Colours"));
    ASSERT_EQ(chips.size(), 14u);
    chips[0]->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(chips[0], &right);
    EXPECT_TRUE(chips[1]->hasFocus());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(chips[1], &down);
    EXPECT_TRUE(chips[8]->hasFocus());  // seven to a row
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(chips[8], &press);
    QApplication::sendEvent(chips[8], &release);
    EXPECT_EQ(r.block().solid(), "Indigo");
    EXPECT_TRUE(chips[8]->selected());
    EXPECT_FALSE(chips[0]->selected());

    s.kinds()->segment(3)->click();
    EXPECT_EQ(r.m().backgroundMode(), Mode::transparent);
    EXPECT_FALSE(s.pattern() || s.motion() || s.blend() || s.depth());
    s.kinds()->segment(1)->click();
    EXPECT_TRUE(s.pattern() && s.motion());
}

}  // namespace
}  // namespace nimbalo
