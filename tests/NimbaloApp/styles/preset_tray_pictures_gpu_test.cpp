// The preset tray of a window made as the editor makes it: every template
// and look card holds a picture the engine rendered of the recording, not
// the flat card it shows before. The pictures render small here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <set>

#include "../shell/EditorWindowRig.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/Template.h"
#include "NimbaloApp/shell/widgets/ModePages.h"
#include "NimbaloApp/styles/widgets/PresetCards.h"
#include "NimbaloApp/styles/widgets/PresetTray.h"
#include "OstrelBindings/FontSetup.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

// Distinct colours (5 bits a channel) of a card's picture as the card draws it.
size_t pictureColours(const PresetCardWidget& card) {
    QImage image(PresetCardWidget::kPictureWidth, PresetCardWidget::kPictureHeight, QImage::Format_ARGB32);
    image.fill(Qt::black);
    if (card.face().picture) {
        QPainter p(&image);
        card.face().picture(p, QRectF(image.rect()));
    }
    std::set<int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            seen.insert((c.red() >> 3) << 10 | (c.green() >> 3) << 5 | (c.blue() >> 3));
        }
    return seen.size();
}

std::vector<const PresetCardWidget*> cardsOf(const PresetTray& tray) {
    std::vector<const PresetCardWidget*> out;
    for (QWidget* w : tray.cards())
        if (auto* card = dynamic_cast<const PresetCardWidget*>(w)) out.push_back(card);
    return out;
}

TEST(PresetTrayPictures, EveryTemplateAndLookCardShowsItsRenderedPicture) {
    if (!QCoreApplication::instance()) ostrel::setUpFonts();
    // A quarter of the tray's sizes keeps the software renderer's work small.
    test::EditorWindowRig r(true, [](int w, int h) {
        return std::make_unique<ostrel::ThumbnailRenderer>(std::max(w / 4, 16), std::max(h / 4, 16));
    });
    r.window->resize(1100, 680);
    r.settle();
    auto* tray = dynamic_cast<PresetTray*>(r.content().stylePage()->tray());
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(r.f().pictures.templateImages().size(), Template::all().size());
    EXPECT_EQ(r.f().pictures.lookImages().size(), Look::all().size());

    const auto templates = cardsOf(*tray);
    ASSERT_EQ(templates.size(), Template::all().size());
    for (const PresetCardWidget* card : templates) EXPECT_GT(pictureColours(*card), 60u) << card->face().title;
    EXPECT_FALSE(saveShot(*tray, "preset-tray-templates.png").empty());

    tray->tabButton(2)->click();
    r.settle();  // the row is built again and laid out
    const auto looks = cardsOf(*tray);
    ASSERT_EQ(looks.size(), Look::all().size());
    for (const PresetCardWidget* card : looks) EXPECT_GT(pictureColours(*card), 60u) << card->face().title;
    EXPECT_FALSE(saveShot(*tray, "preset-tray-looks.png").empty());
}

}  // namespace
}  // namespace nimbalo
