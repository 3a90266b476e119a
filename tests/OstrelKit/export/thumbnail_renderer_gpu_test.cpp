// Thumbnails drawn by the engine on the software renderer, at the size the
// editing window asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "OstrelKit/export/ThumbnailRenderer.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

struct Counts {
    size_t colours = 0;  // distinct colours, at 5 bits a channel
    size_t red = 0;      // pixels of the red poster
    size_t light = 0;    // pixels as light as the placeholder screen's cards
};

Counts count(const QImage& image) {
    Counts c;
    std::set<int> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p(image.pixel(x, y));
            colours.insert((p.red() >> 3) << 10 | (p.green() >> 3) << 5 | (p.blue() >> 3));
            if (p.red() > 150 && p.green() < 90 && p.blue() < 90) ++c.red;
            if (p.red() > 215 && p.green() > 215 && p.blue() > 215) ++c.light;
        }
    c.colours = colours.size();
    return c;
}

}  // namespace

TEST(ThumbnailRendererGpu, ShowsThePosterOnTheDevice) {
    ensureGuiApplication();
    ThumbnailRenderer thumbnails(320, 240);
    QImage poster(390, 844, QImage::Format_RGB32);
    poster.fill(QColor(255, 0, 0));
    thumbnails.configure(poster, {}, defaultStyle());
    const auto picture = thumbnails.image(MotionPreset::static_, 1, true);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->size(), QSize(320, 240));
    const Counts c = count(*picture);
    EXPECT_GT(c.colours, 20u);   // a scene, not one flat colour
    EXPECT_GT(c.red, 1000u);     // the screen shows the poster
    EXPECT_LT(c.red, 320u * 240u / 2);
}

TEST(ThumbnailRendererGpu, UnreadableClipShowsThePlaceholderScreen) {
    ensureGuiApplication();
    fixtures::MediaFolder dir;
    std::ofstream(dir / "broken.png") << "not a picture";
    auto poster = MediaInput::loadImage(dir / "broken.png");
    ASSERT_FALSE(poster.ok());

    ThumbnailRenderer thumbnails(320, 240);
    thumbnails.configure(QImage(), {}, defaultStyle());
    const auto picture = thumbnails.image(MotionPreset::static_, 1, true);
    ASSERT_TRUE(picture);
    const Counts c = count(*picture);
    EXPECT_GT(c.colours, 20u);
    EXPECT_EQ(c.red, 0u);
    EXPECT_GT(c.light, 1000u);  // the made-up screen's light cards
}
