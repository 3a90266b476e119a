#include "trevanta_mcp/TextWarmup.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstring>

#include "OstrelKit/analysis/TextRecognition.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/TextUnits.h"

namespace mcp {

TextWarmup::TextWarmup(ostrel::Scheduler& scheduler) : scheduler_(scheduler) {}

TextWarmup::~TextWarmup() = default;

void TextWarmup::start(const std::string& program) {
    if (program.empty()) {
        verdict_ = 2;
        return;
    }
    auto spec = ostrel::ProcessSpec::of(program, {"--warm-text"});
    spec.timeLimit = kTimeLimit;
    // The child's chatter is read and dropped.
    spec.keep = 0;
    child_ = std::make_unique<ostrel::Process>(scheduler_);
    child_->onEnded([this](const ostrel::ProcessResult& result) { verdict_ = result.ok() ? 1 : 2; });
    if (!child_->start(std::move(spec))) verdict_ = 2;
}

std::optional<bool> TextWarmup::verdict() const {
    const int v = verdict_.load();
    if (v == 0) return std::nullopt;
    return v == 1;
}

bool TextWarmup::probe() {
    constexpr const char* kSample = "Trevanta reads text";
    QImage picture(640, 120, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        QFont font("DejaVu Sans");
        font.setPixelSize(48);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(picture.rect(), Qt::AlignCenter, kSample);
    }
    auto frame = ostrel::VideoFrame::make(picture.width(), picture.height());
    if (!frame) return false;
    // ARGB32 lies in memory as B, G, R, A: the frame's own order.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(frame->row(y), picture.constScanLine(y), size_t(picture.width()) * 4);
    auto lines = ostrel::TextRecognition::recognize(*frame, true);
    if (!lines) return false;
    for (const auto& line : lines.value())
        if (ostrel::TextUnits::lowercased(line.text).find("reads text") != std::string::npos) return true;
    return false;
}

}  // namespace mcp
