#include "NimbaloApp/preview/ControllerPreview.h"

#include <cstring>
#include <exception>
#include <stdexcept>

#include "NimbaloApp/model/OpenReasons.h"

namespace nimbalo {

static_assert(ostrel::kShortestRecording == ostrel::PreviewController::kShortestRecording,
              "the seam and the controller refuse the same recordings");

ControllerPreview::ControllerPreview(std::shared_ptr<ostrel::PreviewController> controller)
    : controller_(std::move(controller)) {}

ControllerPreview::~ControllerPreview() { tasks_.cancel(); }

std::function<QImage()> ControllerPreview::lastFrameReader() {
    return [weak = std::weak_ptr<ostrel::PreviewController>(controller_)] {
        const auto controller = weak.lock();
        return controller ? controller->frames().lastFrameImage() : QImage();
    };
}

void ControllerPreview::setTimingObserver(std::function<void()> observer) {
    timingWatch_.clear();
    if (!observer) return;
    auto shared = std::make_shared<std::function<void()>>(std::move(observer));
    auto call = [shared] { (*shared)(); };
    timingWatch_.push_back(controller_->bindableTrimStart().addNotifier(call));
    timingWatch_.push_back(controller_->bindableTrimEnd().addNotifier(call));
    timingWatch_.push_back(controller_->bindableDuration().addNotifier(call));
}

void ControllerPreview::setErrorDescriber(std::function<std::string(std::exception_ptr)> describe) {
    if (!describe) return;
    // The controller keeps its failures as text; the model words them as it words any error.
    controller_->describeError = [describe = std::move(describe)](const ostrel::PreviewFailure& failure) {
        if (failure.refusal != ostrel::PreviewFailure::Refusal::none) return OpenReasons::statusLine(failure);
        return describe(std::make_exception_ptr(std::runtime_error(failure.description)));
    };
}

std::optional<QImage> ControllerPreview::poster() const {
    const auto frame = controller_->poster();
    if (!frame || frame->width() <= 0 || frame->height() <= 0) return std::nullopt;
    if (frame != posterFrame_) {
        // BGRA bytes are Qt's 32-bit ARGB words on a little-endian machine.
        QImage image(frame->width(), frame->height(), QImage::Format_ARGB32);
        for (int y = 0; y < frame->height(); ++y)
            std::memcpy(image.scanLine(y), frame->row(y), size_t(frame->width()) * 4);
        posterFrame_ = frame;
        posterImage_ = std::move(image);
    }
    return posterImage_;
}

std::optional<double> ControllerPreview::extraMediaDuration(const ostrel::Uuid& id) const {
    const auto lengths = controller_->extras().mediaDurations();
    const auto it = lengths.find(id);
    return it == lengths.end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<std::string> ControllerPreview::extraDeviceName(const ostrel::Uuid& id) const {
    const auto names = controller_->extras().deviceNames();
    const auto it = names.find(id);
    return it == names.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::vector<QImage> ControllerPreview::filmstrip() const {
    auto frames = controller_->filmstrip();
    if (frames != stripFrames_) {
        std::vector<QImage> images;
        for (const auto& frame : frames) {
            if (!frame || frame->width() <= 0 || frame->height() <= 0) continue;
            QImage image(frame->width(), frame->height(), QImage::Format_ARGB32);
            for (int y = 0; y < frame->height(); ++y)
                std::memcpy(image.scanLine(y), frame->row(y), size_t(frame->width()) * 4);
            images.push_back(std::move(image));
        }
        stripFrames_ = std::move(frames);
        stripImages_ = std::move(images);
    }
    return stripImages_;
}

void ControllerPreview::setBackground(const ostrel::BackgroundChoice& choice, uint64_t sequence) {
    if (sequence < backgroundSequence_) return;
    backgroundSequence_ = sequence;
    controller_->pushes().setBackground(choice);
}

void ControllerPreview::setScene(const std::optional<ostrel::SceneOptions>& options, uint64_t sequence) {
    if (sequence < sceneSequence_) return;
    sceneSequence_ = sequence;
    controller_->pushes().setScene(options);
}

ostrel::Task<bool> ControllerPreview::answerLoad(ostrel::Task<bool> load, ostrel::CancelToken token) {
    // Kept here, so a load goes on while its caller stops waiting; one
    // outdated by a newer load ends with Cancelled: the newer one answers.
    const ostrel::CancelToken both = token.childWith(tasks_.token());
    std::exception_ptr failed;
    bool loaded = false;
    try {
        loaded = co_await ostrel::keptBy(tasks_, std::move(load), both);
    } catch (...) {
        failed = std::current_exception();
    }
    both.cancel();  // its parents forget it
    if (failed) std::rethrow_exception(failed);
    co_return loaded;
}

ostrel::Task<bool> ControllerPreview::loadFile(std::filesystem::path file, ostrel::CancelToken token) {
    return answerLoad(controller_->load(std::move(file)), std::move(token));
}

ostrel::Task<bool> ControllerPreview::loadFootage(ostrel::Footage footage, std::optional<ostrel::EditList> edits,
                                                  ostrel::CancelToken token) {
    return answerLoad(controller_->load(std::move(footage), std::move(edits)), std::move(token));
}

ostrel::Task<> ControllerPreview::loadCut(ostrel::Footage footage, ostrel::EditList edits, ostrel::CancelToken token) {
    co_await answerLoad(controller_->loadCut(std::move(footage), std::move(edits)), std::move(token));
}

std::optional<ostrel::Point> ControllerPreview::screenPointAtPlayhead(double x, double y) {
    const auto p = controller_->probes().screenPoint(x, y);
    if (!p) return std::nullopt;
    return ostrel::Point{double(p->first), double(p->second)};
}

void ControllerPreview::setFrameShown(std::function<void()> shown) {
    if (!shown) {
        controller_->frameShown = nullptr;
        return;
    }
    controller_->frameShown = [shown = std::move(shown)](const std::shared_ptr<ostrel::Surface>&) { shown(); };
}

std::optional<ostrel::Point> ControllerPreview::screenPoint(double t, float x, float y) {
    const auto p = controller_->probes().screenPoint(t, x, y);
    if (!p) return std::nullopt;
    return ostrel::Point{double(p->first), double(p->second)};
}

ostrel::Task<std::vector<ostrel::PreviewPicture>> ControllerPreview::videoFrames(std::vector<double> times,
                                                                                   int maxSize,
                                                                                   ostrel::CancelToken token) {
    // Decoded on the controller's workers; the answer comes back on this thread.
    return controller_->probes().videoFrames(std::move(times), maxSize, std::move(token));
}

}  // namespace nimbalo
