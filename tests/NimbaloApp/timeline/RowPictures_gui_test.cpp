// What the rows keep between repaints to stay within a frame: the label
// symbols' pictures and the event bars' fitted labels. A kept picture must
// draw exactly what drawing afresh draws, and follow every change of what
// it was made from; a repaint of part of a row draws that part as a full
// repaint does.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProperty>

#include "../WidgetApp.h"
#include "EventRig.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/kit/widgets/SymbolSets.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/EventTrack.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"

namespace nimbalo {
namespace row_pictures_gui_test {

QImage blank(QSize size, qreal dpr = 1) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

QImage symbol(std::string_view name, const QColor& colour, QRectF box, qreal dpr = 1) {
    QImage image = blank(QSize(40, 40), dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    KitLook::drawSymbol(p, QString::fromUtf8(name.data(), qsizetype(name.size())), box, colour, kLabelSymbolPen);
    return image;
}

// One symbol of the icon set, one drawn by the label column itself.
std::vector<std::string> symbols() {
    std::vector<std::string> names;
    for (const char* name : {"textformat", "video.fill", "scope", "eye.slash.fill", "rotate.right", "book.pages",
                             "captions.bubble.fill", "iphone.gen3", "square.stack"})
        if (Icons::has(name) || SymbolSets::hasLaneGlyph(name)) names.push_back(name);
    return names;
}

TEST(RowPictures, AKeptSymbolDrawsAsTheIconSetDrawsIt) {
    ensureWidgetApplication();
    int drawn = 0;
    for (const auto& name : symbols()) {
        if (!Icons::has(name)) continue;
        for (qreal dpr : {1.0, 2.0})
            for (const QRectF box : {QRectF(7.25, 5.5, 12, 12), QRectF(3, 4, 11, 11)}) {
                QImage direct = blank(QSize(40, 40), dpr);
                {
                    QPainter p(&direct);
                    Icons::paint(p, box, name, Qt::red);
                }
                EXPECT_EQ(symbol(name, Qt::red, box, dpr), direct) << name << " at " << dpr;
                EXPECT_EQ(symbol(name, Qt::red, box, dpr), direct) << name << " again, from the kept picture";
                ++drawn;
            }
    }
    EXPECT_GT(drawn, 0);
}

TEST(RowPictures, AKeptSymbolFollowsItsColourSizeAndRatio) {
    ensureWidgetApplication();
    ASSERT_FALSE(symbols().empty());
    for (const auto& name : symbols()) {
        const QRectF box(4, 4, 12, 12);
        const QImage red = symbol(name, Qt::red, box);
        EXPECT_NE(red, blank(QSize(40, 40))) << name << " draws something";
        // Made in red first; blue must not come back red.
        const QImage blue = symbol(name, Qt::blue, box);
        EXPECT_NE(blue, red) << name;
        bool anyBlue = false, anyRed = false;
        for (int y = 0; y < blue.height(); ++y)
            for (int x = 0; x < blue.width(); ++x) {
                const QColor c = blue.pixelColor(x, y);
                anyBlue = anyBlue || (c.alpha() > 0 && c.blue() > 0);
                anyRed = anyRed || (c.alpha() > 0 && c.red() > 0);
            }
        EXPECT_TRUE(anyBlue && !anyRed) << name;
        EXPECT_NE(symbol(name, Qt::red, QRectF(4, 4, 20, 20)), red) << name << " at a larger size";
        EXPECT_NE(symbol(name, Qt::red, box, 2), red) << name << " at twice the pixels";
        EXPECT_EQ(symbol(name, Qt::red, box), red) << name << " drawn again";
    }
}

struct Row : test::EventRig {
    QProperty<int> previewChanges{0};
    AxisPreview axis{*preview, watchValues({&previewChanges})};
    EventTrack track{f(), axis};

    Row() : EventRig((ensureWidgetApplication(), 10)) {
        track.setScale(TimelineScale::make(10, 1000));
        title(0.2, 2.5, "A headline that is much too long for its bar");
        title(1.0, 1.6, "Short");
        shot(3.1, 2.4);
        censor(4.0, 8.5, "Email");
        callout(6.2, 1.1, "Tap here");
        track.refresh();
        clock.advance(1);  // the bars have faded in: pictures of the row at rest
    }
    QImage paint(const QRegion& region = {}) {
        QImage image = blank(track.size());
        track.render(&image, region.boundingRect().topLeft(), region);
        return image;
    }
};

TEST(RowPictures, ABarsLabelFollowsItsTextAndTheFont) {
    Row row;
    const QImage before = row.paint();
    EXPECT_EQ(row.paint(), before) << "a repaint draws the same";

    auto titles = row.m().titles();
    titles[1].text = "Renamed";
    row.m().setTitles(titles);
    row.track.refresh();
    const QImage renamed = row.paint();
    EXPECT_NE(renamed, before);
    EventTrack fresh(row.f(), row.axis);
    fresh.setScale(row.track.scale());
    QImage afresh = blank(fresh.size());
    fresh.render(&afresh);
    EXPECT_EQ(renamed, afresh) << "the kept label is the renamed one";

    QFont larger = row.track.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    row.track.setFont(larger);
    fresh.setFont(larger);
    afresh.fill(Qt::transparent);
    fresh.render(&afresh);
    EXPECT_EQ(row.paint(), afresh) << "the labels follow the font";
}

TEST(RowPictures, APartOfTheRowRepaintsAsTheWholeRowDoes) {
    Row row;
    const QImage whole = row.paint();
    // Edges through bars, through a gap and through a symbol.
    for (const QRect part : {QRect(0, 0, 150, 200), QRect(150, 0, 210, 200), QRect(305, 10, 300, 30),
                             QRect(618, 0, 382, 200)}) {
        const QRect inside = part.intersected(row.track.rect());
        const QImage piece = row.paint(QRegion(inside));
        EXPECT_EQ(piece.copy(inside), whole.copy(inside)) << inside.x() << "," << inside.y();
    }
}

}  // namespace row_pictures_gui_test
}  // namespace nimbalo
