#pragma once
// The share mode's right-hand column: how many destinations are chosen, one
// card per export preset in two columns, and a bottom block that follows the
// export: the save folder, the length, the review and the export buttons while
// idle; progress with Stop and Keep Editing while running; the saved files
// when done; the failure with Try Again. It writes only the model and the
// share mode's focused card.
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/exporting/ExportReview.h"
#include "NimbaloApp/exporting/widgets/FilePreview.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Binding.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace nimbalo {

struct Features;
class DestinationCard;
class ExportedFiles;
class ExportReviewNotice;

class DestinationPanel final : public QWidget {
public:
    static constexpr int kWidth = 400;
    static constexpr int kFilesPreviewHeight = 170;
    // Without a review port the panel keeps the stand-in that finds nothing.
    DestinationPanel(Features& window, Binding<std::optional<std::string>> focused, const FileSeams& seams,
                     ExportReviewPort* review = nullptr, QWidget* parent = nullptr);
    ~DestinationPanel() override;

    QLabel* heading() const { return count_; }
    const std::vector<DestinationCard*>& cards() const { return cards_; }
    DestinationCard* card(const std::string& id) const;
    QWidget* saveSettings() const { return settings_; }
    QLabel* lengthText() const { return length_; }
    // The footer shown now.
    QWidget* footer() const;
    QWidget* idleFooter() const { return idle_; }
    QWidget* runningFooter() const { return running_; }
    QWidget* failedFooter() const { return failed_; }
    ExportedFiles* exportedFiles() const { return files_; }
    ExportReviewNotice* reviewNotice() const { return notice_; }
    const std::vector<ostrel::OutputAspect>& reviewShapes() const { return shapes_; }
    QLabel* runningLabel() const { return runLabel_; }
    QLabel* progressText() const { return runProgress_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* keepEditingButton() const { return keep_; }
    QPushButton* retryButton() const { return retry_; }
    QLabel* failureText() const { return failText_; }

    // Shows the focused card again after the binding changed.
    void showFocus();
    void exportAll();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Features& window_;
    Binding<std::optional<std::string>> focused_;
    FileSeams seams_;
    std::unique_ptr<ExportReviewPort> ownReview_;
    ExportReviewPort* review_ = nullptr;
    Watches watches_;
    QLabel* count_ = nullptr;
    std::vector<DestinationCard*> cards_;
    QWidget* settings_ = nullptr;
    QPushButton* folder_ = nullptr;
    QLabel* length_ = nullptr;
    QStackedWidget* footers_ = nullptr;
    QWidget* idle_ = nullptr;
    QVBoxLayout* idleColumn_ = nullptr;
    ExportReviewNotice* notice_ = nullptr;
    std::vector<ostrel::OutputAspect> shapes_;
    QPushButton* custom_ = nullptr;
    QPushButton* export_ = nullptr;
    QWidget* running_ = nullptr;
    QLabel* runLabel_ = nullptr;
    QLabel* runProgress_ = nullptr;
    QProgressBar* runBar_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* keep_ = nullptr;
    QWidget* doneBox_ = nullptr;
    ExportedFiles* files_ = nullptr;
    QWidget* failed_ = nullptr;
    QLabel* failText_ = nullptr;
    QPushButton* retry_ = nullptr;

    QWidget* buildIdle();
    QWidget* buildRunning();
    QWidget* buildFailed();
    void refresh();
    void refreshCards();
    void placeNotice();
};

}  // namespace nimbalo
