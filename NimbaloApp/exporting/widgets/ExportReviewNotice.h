#pragma once
// A one-line warning above the export buttons: how many things the review of
// the video found to check, a button that lists them and one that repairs the
// video before exporting. Takes no space while the review found nothing.
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "NimbaloApp/exporting/ExportReview.h"
#include "NimbaloApp/kit/Watches.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace nimbalo {

struct Features;
class ReviewIssuesButton;

class ExportReviewNotice final : public QWidget {
public:
    // `shapes`: output shapes to review besides the project's own; `gap`:
    // edges that keep 12 px while shown; `close` runs before the notice sends
    // the user elsewhere.
    ExportReviewNotice(Features& window, ExportReviewPort& port, std::vector<ostrel::OutputAspect> shapes,
                       Qt::Edges gap, std::function<void()> close, QWidget* parent = nullptr);
    ~ExportReviewNotice() override;

    // Reviewing while its owner is on screen: a start reviews anew, a key
    // change while started reviews again, a stop cancels.
    void start();
    void stop();

    const ExportReviewRun& run() const { return *run_; }
    QLabel* label() const { return label_; }
    ReviewIssuesButton* showButton() const { return show_; }
    QPushButton* refineButton() const { return refine_; }
    // Whether the buttons sit below the label (a narrow container).
    bool stacked() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Features& window_;
    std::vector<ostrel::OutputAspect> shapes_;
    std::function<void()> close_;
    std::unique_ptr<ExportReviewRun> run_;
    Watches watches_;
    bool started_ = false;
    QBoxLayout* arrangement_ = nullptr;
    QWidget* buttons_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QLabel* label_ = nullptr;
    ReviewIssuesButton* show_ = nullptr;
    QPushButton* refine_ = nullptr;

    std::string key() const;
    void keyChanged();
    void issuesChanged();
    void arrange();
    void refine();
};

}  // namespace nimbalo
