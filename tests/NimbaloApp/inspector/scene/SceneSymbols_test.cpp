// Every symbol the background block and the Scene page draw has a drawing of
// its own in the symbol map, so no tile falls back to a dot.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <set>

#include "NimbaloApp/inspector/scene/SceneTables.h"
#include "NimbaloApp/inspector/scene/StageRules.h"
#include "NimbaloApp/kit/Icons.h"

namespace nimbalo {
namespace {

QImage symbolDrawn(const std::string& name) {
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    Icons::paint(p, QRectF(0, 0, 24, 24), name, Qt::black);
    return image;
}

int symbolInk(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 64;
    return n;
}

TEST(SceneSymbols, EachTileSymbolIsADrawingOfItsOwn) {
    std::vector<std::string> names{"iphone",   "sparkles",       "photo",        "film",
                                   "film.fill", "scope",         "diamond",      "diamond.fill",
                                   "laptopcomputer.and.iphone",  "photo.on.rectangle.angled", "rectangle.dashed"};
    for (const auto kind : SceneTables::choices()) names.push_back(SceneTables::motion(kind).symbol);
    for (const auto& row : StageRules::props()) names.push_back(row.symbol);
    std::set<QByteArray> pictures;
    for (const auto& name : names) {
        ASSERT_TRUE(Icons::has(name)) << name;
        const QImage image = symbolDrawn(name);
        // More than the dot a missing symbol becomes, and unlike every other.
        EXPECT_GT(symbolInk(image), 30) << name;
        EXPECT_TRUE(pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())).second)
            << name << " looks like another symbol";
    }
}

}  // namespace
}  // namespace nimbalo
