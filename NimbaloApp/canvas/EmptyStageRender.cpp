#include "NimbaloApp/canvas/EmptyStageRender.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelBindings/MotionPreset.h"

namespace nimbalo {

namespace EmptyStageLook {

std::vector<ostrel::Rgb> palette(const ostrel::BackgroundChoice& background) {
    using B = ostrel::BackgroundChoice;
    if (const auto* g = std::get_if<B::Gradient>(&background.value)) return {g->top, g->bottom};
    if (const auto* s = std::get_if<B::Solid>(&background.value)) return {s->color, s->color};
    return {};
}

QSize pictureSize(ostrel::OutputAspect aspect) {
    const ostrel::PixelSize full = ostrel::size(aspect, ostrel::OutputPreset::hd1080);
    const double scale = 900.0 / double(std::max(full.width, full.height));
    return QSize(int(std::trunc(scale * double(full.width))), int(std::trunc(scale * double(full.height))));
}

ostrel::Style stageStyle(ostrel::Style style) {
    style.shadowOpacity = 0;
    style.reflection = 0;
    style.deviceX = kDeviceX;
    return style;
}

}  // namespace EmptyStageLook

EmptyStageRender::Key EmptyStageRender::Key::of(const AppModel& model) {
    return {model.style(), model.aspect(), EmptyStageLook::palette(model.background())};
}

EmptyStageRender::EmptyStageRender(Scheduler& scheduler, ostrel::Workers& workers, std::function<Key()> read,
                                   RendererMaker make, Landed landed)
    : scheduler_(scheduler), workers_(workers), read_(std::move(read)), make_(std::move(make)),
      landed_(std::move(landed)) {}

EmptyStageRender::~EmptyStageRender() { stop(); }

void EmptyStageRender::start() {
    stop();
    started_ = read_();
    scope_ = std::make_unique<ostrel::TaskScope>();
    latest_ = std::make_unique<ostrel::LatestWork>(*scope_);
    scope_->keep(run(latest_->begin()));
}

void EmptyStageRender::changed() {
    if (!scope_) return;  // not on screen
    Key now = read_();
    if (now == started_) return;
    started_ = std::move(now);
    scope_->keep(run(latest_->begin()));
}

void EmptyStageRender::stop() {
    if (!scope_) return;
    // The scope goes with its tasks; the latest work first, as it refers to it.
    latest_.reset();
    scope_->cancel();
    scope_.reset();
    started_.reset();
}

std::optional<QImage> EmptyStageRender::render(const Key& key, const RendererMaker& make) {
    const QSize size = EmptyStageLook::pictureSize(key.aspect);
    std::unique_ptr<ostrel::ThumbnailRenderer> renderer =
        make ? make(size.width(), size.height()) : std::make_unique<ostrel::ThumbnailRenderer>(size.width(), size.height());
    if (!renderer) return std::nullopt;
    renderer->configure(QImage(), key.palette, EmptyStageLook::stageStyle(key.style));
    return renderer->image(ostrel::MotionPreset::static_, EmptyStageLook::kSeconds, false);
}

ostrel::Task<> EmptyStageRender::run(ostrel::LatestWork::Ticket ticket) {
    try {
        co_await ostrel::sleep(scheduler_, ticket.token, EmptyStageLook::kWait);
        // Read after the wait: the values that held still are the ones shown.
        auto job = [key = read_(), make = make_, count = renders_] {
            ++*count;
            return render(key, make);
        };
        std::optional<QImage> picture = co_await ostrel::onWorker(workers_, ticket.token, job);
        if (!latest_ || !latest_->isCurrent(ticket)) co_return;
        landed_(std::move(picture));
    } catch (const ostrel::Cancelled&) {
    }
}

}  // namespace nimbalo
