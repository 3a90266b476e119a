#include "OstrelKit/simulator/ScreenText.h"

#include <QFont>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

#include <cstring>
#include <mutex>

namespace ostrel::ScreenText {

namespace {

Q_LOGGING_CATEGORY(screenTextLog, "com.quillane.kestrune.text")

struct State {
    std::mutex lock;
    bool allowed = true;
    bool failedHere = false;  // the accurate level failed once; never cleared
    Recogniser recogniser;
};

State& state() {
    static State s;
    return s;
}

Result<std::vector<TextRecognition::Line>, ExportError> recognise(const VideoFrame& picture, bool accurate) {
    Recogniser recogniser;
    {
        std::lock_guard guard(state().lock);
        recogniser = state().recogniser;
    }
    return recogniser ? recogniser(picture, accurate) : TextRecognition::recognize(picture, accurate);
}

std::shared_ptr<VideoFrame> frameOf(const QImage& grey) {
    const QImage image = grey.convertToFormat(QImage::Format_ARGB32);
    auto frame = VideoFrame::make(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->row(y), image.constScanLine(y), size_t(image.width()) * 4);  // ARGB32 is BGRA in memory
    return frame;
}

}  // namespace

bool allowed() {
    std::lock_guard guard(state().lock);
    return state().allowed;
}

void setAllowed(bool value) {
    std::lock_guard guard(state().lock);
    state().allowed = value;
}

void setRecogniser(Recogniser recogniser) {
    std::lock_guard guard(state().lock);
    state().recogniser = std::move(recogniser);
}

void resetForTesting() {
    std::lock_guard guard(state().lock);
    state().failedHere = false;
    state().allowed = true;
}

std::vector<TextRecognition::Line> read(const VideoFrame& picture) {
    bool accurateFirst = false;
    {
        std::lock_guard guard(state().lock);
        accurateFirst = state().allowed && !state().failedHere;
    }
    for (const bool accurate : {true, false}) {
        if (accurate && !accurateFirst) continue;
        auto lines = recognise(picture, accurate);
        if (lines.ok()) {
            if (!lines->empty()) return std::move(*lines);
            continue;
        }
        const ExportError& error = lines.error();
        qCCritical(screenTextLog, "reading text (%s) failed: %s", accurate ? "accurate" : "fast",
                   (error.message.empty() ? error.description() : error.message).c_str());
        if (accurate) {
            std::lock_guard guard(state().lock);
            state().failedHere = true;
        }
    }
    return {};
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
    const auto frame = frameOf(bitmap);
    const auto lines = recognise(*frame, true);
    return lines.ok() && !lines->empty();
}

}  // namespace ostrel::ScreenText
