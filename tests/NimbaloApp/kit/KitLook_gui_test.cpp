// The kit's one symbol painter keeps each caller's picture through its pen:
// which drawing wins where the bundled symbols have one too, and how wide a
// line is once the symbol is scaled.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

#include "../WidgetApp.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {
namespace kit_look_gui_test {

QImage picture(int side, const std::function<void(QPainter&)>& draw) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p);
    p.end();
    return image;
}

int inked(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40) ++count;
    return count;
}

TEST(KitLookSymbols, ThePenChoosesBetweenTheBundledDrawingAndTheKitsOwn) {
    ensureWidgetApplication();
    const QRectF box(4, 4, 24, 24);
    for (const char* name : {"link", "diamond", "list.bullet.indent", "trash"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Icons::has(name));
        const QImage bundled = picture(32, [&](QPainter& p) { Icons::paint(p, box, name, Qt::black); });
        const QImage first = picture(32, [&](QPainter& p) {
            KitLook::drawSymbol(p, name, box, Qt::black, KitLook::SymbolPen{.bundledFirst = true});
        });
        const QImage own = picture(32, [&](QPainter& p) {
            KitLook::drawSymbol(p, name, box, Qt::black, KitLook::SymbolPen{.inPixels = true, .ownLines = true});
        });
        EXPECT_EQ(first, bundled);
        EXPECT_NE(own, bundled);
        EXPECT_GT(inked(own), 0);
    }
    // The inspector's trash is its own drawing, the bundled one aside.
    const QImage bundledTrash = picture(32, [&](QPainter& p) { Icons::paint(p, box, "trash", Qt::black); });
    const QImage panelTrash = picture(32, [&](QPainter& p) { KitLook::drawSymbol(p, "trash", box, Qt::black); });
    EXPECT_NE(panelTrash, bundledTrash);
}

TEST(KitLookSymbols, APixelPenKeepsItsWidthAtAnySize) {
    ensureWidgetApplication();
    // A chevron twice as large: grid-unit lines double their width, pixel
    // lines only their length.
    auto ink = [](double side, KitLook::SymbolPen pen) {
        return inked(picture(64, [&](QPainter& p) {
            KitLook::drawSymbol(p, "chevron.left", QRectF(0, 0, side, side), Qt::black, pen);
        }));
    };
    const KitLook::SymbolPen grid{.width = 2, .ownLines = true};
    const KitLook::SymbolPen pixels{.width = 2, .inPixels = true, .ownLines = true};
    EXPECT_NEAR(double(ink(64, grid)) / ink(32, grid), 4.0, 0.8);
    EXPECT_NEAR(double(ink(64, pixels)) / ink(32, pixels), 2.0, 0.5);
}

}  // namespace kit_look_gui_test
}  // namespace nimbalo
