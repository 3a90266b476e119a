#include "NimbaloApp/shell/scripted/PreviewProbe.h"

#include <QString>

#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelKit/preview/IPreview.h"
#include "OstrelKit/preview/Preview.h"

namespace nimbalo::ShotScript {

PreviewProbe::PreviewProbe(ostrel::IPreview& preview)
    : preview_(preview), controller_(ControllerPreview::controllerOf(preview)) {}

QImage PreviewProbe::lastFrame() const {
    if (!controller_) return {};
    const QImage frame = controller_->lastFrameImage();
    return frame.isNull() ? frame : frame.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

bool PreviewProbe::writeFrame(const std::filesystem::path& file) const {
    return controller_ && static_cast<bool>(controller_->writeSnapshot(file));
}

std::optional<ostrel::Point> PreviewProbe::framePoint(float x, float y) const {
    if (controller_) return controller_->framePoint(x, y);
    return preview_.framePoint(preview_.time(), x, y);
}

std::optional<ostrel::Point> PreviewProbe::framePointAt(double t, float x, float y) const {
    if (controller_) return controller_->framePoint(t, x, y);
    return preview_.framePoint(t, x, y);
}

int PreviewProbe::width() const { return controller_ ? controller_->width() : 0; }

int PreviewProbe::height() const { return controller_ ? controller_->height() : 0; }

uint64_t PreviewProbe::framesRendered() const { return controller_ ? controller_->framesRendered() : 0; }

double PreviewProbe::renderMs() const { return controller_ ? controller_->renderMs() : 0; }

}  // namespace nimbalo::ShotScript
