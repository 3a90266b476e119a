// The bundled drawings as pictures: each draws visible ink that stays on its
// 24-unit grid, and all of them together make one sheet to look over.
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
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

// An icon without a colour of its own takes the palette's text colour of the
// moment, however often it was drawn before, and dims when disabled.
TEST(IconsGui, AKeptIconFollowsThePaletteAndItsMode) {
    ensureWidgetApplication();
    const QPalette before = QGuiApplication::palette();
    const QIcon icon = Icons::icon("checkmark");
    // The strongest ink's colour and alpha.
    const auto inkOf = [](const QPixmap& pm) {
        const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        QRgb best = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
        return best;
    };
    QPalette red = before;
    red.setColor(QPalette::Active, QPalette::WindowText, Qt::red);
    QGuiApplication::setPalette(red);
    const QRgb first = inkOf(icon.pixmap(QSize(24, 24)));
    EXPECT_EQ(inkOf(icon.pixmap(QSize(24, 24))), first) << "drawn again the same";
    EXPECT_GT(qRed(first), 200);
    EXPECT_LT(qBlue(first), 40);
    QPalette blue = before;
    blue.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
    QGuiApplication::setPalette(blue);
    const QRgb second = inkOf(icon.pixmap(QSize(24, 24)));
    EXPECT_GT(qBlue(second), 200);
    EXPECT_LT(qRed(second), 40);
    EXPECT_LT(qAlpha(inkOf(icon.pixmap(QSize(24, 24), QIcon::Disabled))), qAlpha(second));
    QGuiApplication::setPalette(before);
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
