#pragma once
// The review behind the export review notice: a port to the automatic review
// and the polish, and the run that keeps the latest findings for one key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

struct Features;

// What the notice needs of the review and polish of the whole video.
class ExportReviewPort {
public:
    virtual ~ExportReviewPort() = default;
    // The findings for the project's shape and `shapes`; throws Cancelled
    // once `token` is cancelled.
    virtual ostrel::Task<std::vector<ostrel::ReviewIssue>> fullReview(std::vector<ostrel::OutputAspect> shapes,
                                                                       ostrel::CancelToken token) = 0;
    virtual bool canPolish() const = 0;
    virtual void polishWholeVideo() = 0;
};

// The window's own review and polish.
class WindowExportReview final : public ExportReviewPort {
public:
    explicit WindowExportReview(Features& window) : window_(window) {}
    ostrel::Task<std::vector<ostrel::ReviewIssue>> fullReview(std::vector<ostrel::OutputAspect> shapes,
                                                              ostrel::CancelToken token) override;
    bool canPolish() const override;
    void polishWholeVideo() override;

private:
    Features& window_;
};

// One review task per key, on the interface thread. A new key cancels the
// task of the old one, and only a result for the current key is kept, so a
// late answer for an older key never overwrites a newer one.
class ExportReviewRun {
public:
    ExportReviewRun(ExportReviewPort& port, std::function<void()> changed);
    ~ExportReviewRun();
    ExportReviewRun(const ExportReviewRun&) = delete;
    ExportReviewRun& operator=(const ExportReviewRun&) = delete;

    // Starts a review when the key differs from the one reviewed last (or
    // when `hide` came between).
    void show(const std::string& key, std::vector<ostrel::OutputAspect> shapes);
    // Cancels the running review; the findings stay until the next one.
    void hide();
    const std::vector<ostrel::ReviewIssue>& issues() const { return issues_; }
    const std::string& key() const { return key_; }
    ExportReviewPort& port() { return port_; }

private:
    ExportReviewPort& port_;
    std::function<void()> changed_;
    ostrel::TaskScope scope_;
    ostrel::LatestWork latest_{scope_};
    std::string key_;
    bool shown_ = false;
    std::vector<ostrel::ReviewIssue> issues_;

    ostrel::Task<> review(ostrel::LatestWork::Ticket ticket, std::vector<ostrel::OutputAspect> shapes);
};

}  // namespace nimbalo
