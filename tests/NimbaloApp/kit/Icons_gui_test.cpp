// The bundled drawings as pictures: each draws visible ink that stays on its
// 24-unit grid, and all of them together make one sheet to look over.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "../WidgetApp.h"
#include "NimbaloApp/kit/Icons.h"
#include "support/Shots.h"

namespace nimbalo {
namespace icons_gui_test {

// How much ink lies inside `inner` and outside it.
struct InkCount {
    int inside = 0;
    int outside = 0;
};

InkCount countInk(const QImage& image, const QRect& inner) {
    InkCount count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40) ++(inner.contains(x, y) ? count.inside : count.outside);
    return count;
}

TEST(IconsGui, EachDrawingInksItsOwnBoxOnly) {
    ensureWidgetApplication();
    constexpr int kSide = 48, kMargin = 16;
    for (const std::string& name : Icons::bundled()) {
        QImage image(kSide + 2 * kMargin, kSide + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            Icons::paint(p, QRectF(kMargin, kMargin, kSide, kSide), name, Qt::black);
        }
        const InkCount ink = countInk(image, QRect(kMargin - 2, kMargin - 2, kSide + 4, kSide + 4));
        // A drawing whose path text does not read draws little or nothing.
        EXPECT_GT(ink.inside, kSide) << name;
        EXPECT_EQ(ink.outside, 0) << name;
    }
}

TEST(IconsGui, SheetOfAllSymbols) {
    ensureWidgetApplication();
    const auto names = Icons::bundled();
    constexpr int kColumns = 10, kCell = 112, kSymbol = 40;
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCell, rows * kCell, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        QFont font = p.font();
        font.setPixelSize(9);
        p.setFont(font);
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            const QRect cell((i % kColumns) * kCell, (i / kColumns) * kCell, kCell, kCell);
            p.setPen(QColor(225, 225, 225));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const QRectF box(cell.center().x() - kSymbol / 2.0, cell.top() + 18, kSymbol, kSymbol);
            Icons::paint(p, box, names[i], QColor(30, 30, 30));
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(2, 0, -2, -4), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWrapAnywhere,
                       QString::fromStdString(names[i]));
        }
    }
    const auto file = shotsFolder() / "symbols.png";
    EXPECT_TRUE(sheet.save(QString::fromStdString(file.string()), "PNG"));
}

}  // namespace icons_gui_test
}  // namespace nimbalo
