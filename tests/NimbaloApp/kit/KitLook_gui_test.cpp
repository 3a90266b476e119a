// The kit's one symbol painter keeps each caller's picture through its pen:
// which drawing wins where the bundled symbols have one too, how wide a line
// is once the symbol is scaled, and which set draws what they lack.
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

TEST(KitLookSymbols, EachSetDrawsWhatTheBundledSymbolsLackOrNothing) {
    ensureWidgetApplication();
    using KitLook::SymbolDrawings;
    const QRectF box(4, 4, 24, 24);
    struct Case {
        const char* name;
        KitLook::SymbolPen pen;
        bool drawn;
    };
    const Case cases[] = {
        {"bold", KitLook::numberKitPen(20), true},
        {"italic", KitLook::numberKitPen(20), true},
        {"video", {.drawings = SymbolDrawings::laneLabel}, true},
        {"bold", {.drawings = SymbolDrawings::none}, false},
        {"video", {.drawings = SymbolDrawings::startScreen}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Icons::has(c.name));
        bool answer = !c.drawn;
        const QImage image =
            picture(32, [&](QPainter& p) { answer = KitLook::drawSymbol(p, c.name, box, Qt::black, c.pen); });
        EXPECT_EQ(answer, c.drawn);
        EXPECT_EQ(inked(image) > 0, c.drawn);
    }
}

TEST(KitLookSymbols, TheNumberKitPenDrawsInASquareOfItsPoints) {
    ensureWidgetApplication();
    const QRectF box(0, 0, 32, 32), square(10, 10, 12, 12);
    // A bundled symbol fills the centred square, not the box.
    ASSERT_TRUE(Icons::has("link"));
    const QImage bundled = picture(32, [&](QPainter& p) { Icons::paint(p, square, "link", Qt::black); });
    EXPECT_EQ(
        picture(32, [&](QPainter& p) { KitLook::drawSymbol(p, "link", box, Qt::black, KitLook::numberKitPen(12)); }),
        bundled);
    // The set's own drawing stays inside it.
    const QImage own = picture(32, [&](QPainter& p) {
        KitLook::drawSymbol(p, "bold", box, Qt::black, KitLook::numberKitPen(12));
    });
    EXPECT_GT(inked(own), 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (square.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5))) continue;
            ASSERT_EQ(qAlpha(own.pixel(x, y)), 0) << x << "," << y;
        }
    }
}

}  // namespace kit_look_gui_test
}  // namespace nimbalo
