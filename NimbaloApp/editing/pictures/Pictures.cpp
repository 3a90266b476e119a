// The motion-tile thumbnails, refreshed once after a burst of look changes,
// and the ports the pictures are made through.
#include "NimbaloApp/editing/pictures/Pictures.h"

#include <utility>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/EndOnWorker.h"

namespace nimbalo {

namespace {

// The same picture, not an equal one: a new recording renders the looks
// again, a new look alone does not.
bool samePoster(const std::optional<QImage>& a, const std::optional<QImage>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || a->cacheKey() == b->cacheKey();
}

}  // namespace

Pictures::Pictures(AppModel& model)
    : model_(model), lookWork_(model.tasks()), studioWork_(model.tasks()), stageWork_(model.tasks()),
      thumbnailWork_(model.tasks()) {
    model_.onFieldWritten([this](ModelField field, const void*) {
        if (field == ModelField::style) refreshThumbnails();
    });
}

Pictures::~Pictures() {
    if (thumbnailTask_) thumbnailTask_->cancel();
    if (looksAfterPlaying_) looksAfterPlaying_->cancel();
    if (looksPoll_) looksPoll_->cancel();
    lookWork_.cancel();
    studioWork_.cancel();
    stageWork_.cancel();
    thumbnailWork_.cancel();
}

ostrel::Workers& Pictures::workers() {
    if (!ports.ownThreads) return model_.workers();
    if (!ownWorkers_) ownWorkers_ = std::make_unique<ostrel::WorkerPool>(2);
    return *ownWorkers_;
}

void Pictures::missingPorts(std::vector<std::string>& out) const {
    if (!ports.pictureLooks) out.emplace_back("pictureLooks");
    if (!ports.pictureTemplates) out.emplace_back("pictureTemplates");
    if (!ports.pictureWideDevice) out.emplace_back("pictureWideDevice");
}

void Pictures::refreshThumbnails() {
    if (thumbnailTask_) thumbnailTask_->cancel();
    thumbnailsWaitForStill_ = false;
    // A burst of style changes renders once, after the last.
    thumbnailTask_ = model_.later(0.15, [this] { thumbnailsWhenStill(); });
}

void Pictures::thumbnailsWhenStill() {
    // Making the tiles' engine compiles its pipelines on the preview's device,
    // whose queue runs them before the preview's next frames: a window playing
    // lighter frames than its still ones makes it once it stands still.
    if (model_.query().playsReduced()) {
        thumbnailsWaitForStill_ = true;
        watchForStill();
        return;
    }
    model_.tasks().keep(thumbnailsTask());
}

void Pictures::watchForStill() {
    if (stillWatch_) return;
    stillWatch_ = model_.watch().bindableIsPlaying().addNotifier([this] {
        if (model_.query().isPlaying()) return;
        if (thumbnailsWaitForStill_) {
            thumbnailsWaitForStill_ = false;
            thumbnailTask_ = model_.later(kAfterStop, [this] { thumbnailsWhenStill(); });
        }
        if (looksWaitForStill_) {
            looksWaitForStill_ = false;
            looksAfterPlaying_ = model_.later(kAfterStop, [this] { renderLooks(); });
        }
    });
}

// The motion tiles' renderer is made and configured on a worker: making an
// engine takes seconds on a software device. The tiles keep the old one until
// the new one is ready, and only the newest configuration lands.
ostrel::Task<> Pictures::thumbnailsTask() {
    const ostrel::LatestWork::Ticket ticket = thumbnailWork_.begin();
    const auto poster = model_.readBack().poster();
    auto make = [maker = pictureRenderers(), screen = poster.value_or(QImage()), palette = model_.query().palette(),
                 style = model_.style(), token = ticket.token] {
        auto made = maker(320, 240);
        made->configure(screen, palette, style);
        // A window closed meanwhile: its engine goes here, not after the window.
        if (token.isCancelled()) made.reset();
        return made;
    };
    auto made = co_await ostrel::onWorker(workers(), ticket.token, make);
    // An engine's tear-down is long: the one not kept ends on a worker.
    if (!made || !thumbnailWork_.isCurrent(ticket)) {
        ostrel::endOnWorker(workers(), std::move(made));
        co_return;
    }
    if (thumbnails_) made->countOnFrom(*thumbnails_);
    ostrel::endOnWorker(workers(), std::exchange(thumbnails_, std::move(made)));
    if (!samePoster(poster, lookPoster_) || (lookImages().empty() && looksDrawing_ != lookPicturesKey()))
        renderLooks();
}

}  // namespace nimbalo
