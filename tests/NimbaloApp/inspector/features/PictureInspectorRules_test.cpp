// The picture page's rules: where Top, Middle and Bottom put a picture of a
// given height in each output shape, the file row's name and readability,
// and an upright thumbnail of a turned JPEG.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>

#include "NimbaloApp/inspector/features/PictureInspectorRules.h"

namespace nimbalo::picture_rules_test {

using ostrel::OutputAspect;
using ostrel::Title;

Title pictureOfSize(float size) {
    Title t;
    t.image = "/nowhere/logo.png";  // no file: the box height needs none
    t.size = size;
    return t;
}

TEST(PicturePlace, TopAndBottomKeepAMarginForThePicturesHeight) {
    struct Case {
        OutputAspect aspect;
        float size;
        float top, bottom;
    };
    const Case cases[] = {
        {OutputAspect::landscape, 0.1f, 0.1f, 0.87f},   // box 0.1: the usual bands
        {OutputAspect::landscape, 0.6f, 0.34f, 0.66f},  // box 0.6: half of it plus 0.04 from the edge
        {OutputAspect::portrait, 0.2f, 0.1f, 0.87f},    // box 0.1125 of the frame's height
        {OutputAspect::landscape, 1.5f, 0.5f, 0.5f},    // taller than the frame: held at the middle
    };
    for (const Case& c : cases) {
        const Title t = pictureOfSize(c.size);
        EXPECT_NEAR(*picturepage::placedY(t, c.aspect, TitlePlace::top), c.top, 1e-5) << c.size;
        EXPECT_NEAR(*picturepage::placedY(t, c.aspect, TitlePlace::bottom), c.bottom, 1e-5) << c.size;
        EXPECT_FLOAT_EQ(*picturepage::placedY(t, c.aspect, TitlePlace::middle), 0.5f);
        EXPECT_FALSE(picturepage::placedY(t, c.aspect, TitlePlace::custom));
    }
    // A tall picture's Top reads back as no place at all; a small one's as Top.
    Title tall = pictureOfSize(0.6f);
    tall.x = 0.5f;
    tall.y = *picturepage::placedY(tall, OutputAspect::landscape, TitlePlace::top);
    EXPECT_EQ(TitleFields::place(tall), TitlePlace::custom);
    Title off = pictureOfSize(0.1f);
    off.x = 0.52f;
    off.y = 0.5f;
    EXPECT_EQ(TitleFields::place(off), TitlePlace::custom);
}

TEST(PictureFile, NameAndReadability) {
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "shot one.png";
    Title t;
    EXPECT_EQ(picturepage::fileName(t), "Picture");
    EXPECT_FALSE(picturepage::readable(t));
    t.image = file;
    EXPECT_EQ(picturepage::fileName(t), "shot one.png");
    EXPECT_FALSE(picturepage::readable(t));  // not there
    std::ofstream(file) << "not a picture";
    EXPECT_TRUE(picturepage::readable(t));
    EXPECT_TRUE(picturepage::thumbnail(file).isNull());  // readable, but no picture
}

// A JPEG of `image` whose EXIF orientation is `orientation` (1 to 8).
QByteArray jpegWithOrientation(const QImage& image, uint16_t orientation) {
    QByteArray plain;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // Big-endian TIFF with one IFD entry: tag 0x0112, SHORT, count 1.
    const char tiff[] = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1,
                         char(orientation >> 8), char(orientation & 0xff), 0, 0, 0, 0, 0, 0};
    QByteArray payload("Exif\0\0", 6);
    payload.append(tiff, sizeof tiff);
    QByteArray segment("\xff\xe1", 2);
    const int length = int(payload.size()) + 2;
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return plain.left(2) + segment + plain.mid(2);
}

TEST(PictureThumbnail, UprightAndAtMost128PixelsLong) {
    // Stored 400 x 200, left half red, right half blue; orientation 6 turns
    // it a quarter clockwise, so upright it is tall with red on top.
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) stored.setPixelColor(x, y, Qt::red);
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "turned.JPG";
    const QByteArray bytes = jpegWithOrientation(stored, 6);
    std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());

    const QImage thumb = picturepage::thumbnail(file);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.height(), 128);
    EXPECT_EQ(thumb.width(), 64);
    const QColor top = thumb.pixelColor(32, 10), bottom = thumb.pixelColor(32, 118);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 60);
    EXPECT_GT(bottom.blue(), 200);
    EXPECT_LT(bottom.red(), 60);

    // A small picture is not blown up.
    QImage small(40, 20, QImage::Format_RGB32);
    small.fill(Qt::green);
    const std::filesystem::path smallFile = std::filesystem::path(dir.path().toStdString()) / "small.png";
    ASSERT_TRUE(small.save(QString::fromStdString(smallFile.string())));
    EXPECT_EQ(picturepage::thumbnail(smallFile).size(), QSize(40, 20));

    // The page's loader: made for a file, dropped without one.
    ostrel::InlineWorkers workers;
    picturepage::Thumbnail loader(workers);
    int told = 0;
    loader.changed = [&] { ++told; };
    loader.load(file);
    EXPECT_EQ(loader.image().size(), QSize(64, 128));
    loader.load(file);  // the same file: nothing made again
    EXPECT_EQ(told, 1);
    loader.load(std::nullopt);
    EXPECT_TRUE(loader.image().isNull());
    EXPECT_EQ(told, 2);
}

}  // namespace nimbalo::picture_rules_test
