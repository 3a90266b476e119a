#include "NimbaloApp/exporting/ExportReview.h"

#include "NimbaloApp/editing/Features.h"

namespace nimbalo {

ostrel::Task<std::vector<ostrel::ReviewIssue>> WindowExportReview::fullReview(std::vector<ostrel::OutputAspect> shapes,
                                                                              ostrel::CancelToken token) {
    co_return co_await window_.review.fullReview(std::move(shapes), std::move(token));
}

bool WindowExportReview::canPolish() const { return window_.review.canPolish(); }

void WindowExportReview::polishWholeVideo() { window_.review.polishWholeVideo(); }

ExportReviewRun::ExportReviewRun(ExportReviewPort& port, std::function<void()> changed)
    : port_(port), changed_(std::move(changed)) {}

ExportReviewRun::~ExportReviewRun() { scope_.cancel(); }

void ExportReviewRun::show(const std::string& key, std::vector<ostrel::OutputAspect> shapes) {
    if (shown_ && key == key_) return;
    shown_ = true;
    key_ = key;
    scope_.keep(review(latest_.begin(), std::move(shapes)));
}

void ExportReviewRun::hide() {
    shown_ = false;
    latest_.cancel();
}

ostrel::Task<> ExportReviewRun::review(ostrel::LatestWork::Ticket ticket, std::vector<ostrel::OutputAspect> shapes) {
    std::vector<ostrel::ReviewIssue> found;
    try {
        found = co_await port_.fullReview(std::move(shapes), ticket.token);
    } catch (const ostrel::Cancelled&) {
        co_return;
    }
    // A cancelled ticket may belong to a run that is gone: read nothing of it.
    if (ticket.token.isCancelled() || !latest_.isCurrent(ticket)) co_return;
    issues_ = std::move(found);
    if (changed_) changed_();
}

}  // namespace nimbalo
