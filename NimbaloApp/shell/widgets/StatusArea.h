#pragma once
// The middle of the toolbar, after the mode switcher: the running activity
// with its progress and a stop button, else the summary an automatic edit
// left (its issues, Undo and Hide), else nothing.
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QWidget>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/shell/StatusRow.h"

namespace nimbalo {

class ReviewIssuesButton;

class StatusArea final : public QWidget {
public:
    explicit StatusArea(Features& window, QWidget* parent = nullptr);

    const StatusRow& row() const { return row_; }
    QWidget* activityLine() const { return activity_; }
    QWidget* summaryBanner() const { return banner_; }
    QLabel* activityText() const { return activityText_; }
    QProgressBar* progress() const { return progress_; }
    QToolButton* stopButton() const { return stop_; }
    QLabel* summaryText() const { return summaryText_; }
    // Null while the summary has no issues.
    ReviewIssuesButton* issuesButton() const { return issues_; }
    QToolButton* undoButton() const { return undo_; }
    QToolButton* hideButton() const { return hide_; }

private:
    Features& window_;
    StatusRow row_;
    QWidget* activity_ = nullptr;
    QLabel* activityText_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QToolButton* stop_ = nullptr;
    QWidget* banner_ = nullptr;
    QHBoxLayout* bannerRow_ = nullptr;
    QLabel* summaryText_ = nullptr;
    ReviewIssuesButton* issues_ = nullptr;
    QToolButton* undo_ = nullptr;
    QToolButton* hide_ = nullptr;
    Watches watches_;

    void buildActivity();
    void buildBanner();
    void refresh();
};

}  // namespace nimbalo
