#include "OstrelKit/simulator/ScreenText.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>

namespace ostrel::ScreenText {

std::shared_ptr<VideoFrame> pictureOf(const QImage& picture) {
    if (picture.isNull()) return nullptr;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    auto frame = VideoFrame::make(image.width(), image.height());
    if (!frame) return nullptr;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->row(y), image.constScanLine(y), size_t(image.width()) * 4);  // ARGB32 is BGRA in memory
    return frame;
}

bool allowed() { return TextRecognition::accurateIsAllowed(); }

void setAllowed(bool value) { TextRecognition::allowAccurate(value); }

void setRecogniser(Recogniser recogniser) { TextRecognition::setRecogniser(std::move(recogniser)); }

void resetForTesting() { TextRecognition::resetForTesting(); }

std::vector<TextRecognition::Line> read(const VideoFrame& picture) {
    auto lines = TextRecognition::lines(picture);
    if (!lines) return {};
    return std::move(*lines);
}

bool warmUp() {
    QImage bitmap(320, 80, QImage::Format_Grayscale8);
    if (bitmap.isNull()) return false;
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        QFont font("Helvetica");
        font.setPixelSize(40);  // a bitmap point is a pixel
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(20, 80 - 24), QStringLiteral("Kestrune"));  // baseline 24 up from the bottom
    }
    const auto frame = pictureOf(bitmap);
    if (!frame) return false;
    const auto lines = TextRecognition::level(*frame, true);
    return lines.ok() && !lines->empty();
}

}  // namespace ostrel::ScreenText
