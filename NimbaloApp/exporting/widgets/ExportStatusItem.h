#pragma once
// The toolbar's export status: while an export runs, a bar, the progress or
// time left and a stop button; once it ended, a green "Exported" or an orange
// "Export Failed" button that opens and closes the result popover below the
// toolbar; otherwise nothing. It keeps no state: the model's export says all.
#include <QFrame>
#include <QWidget>

#include "NimbaloApp/exporting/widgets/FilePreview.h"
#include "NimbaloApp/kit/Watches.h"

class QLabel;
class QProgressBar;
class QToolButton;

namespace nimbalo {

struct Features;
class ExportResultView;

class ExportStatusItem final : public QWidget {
public:
    ExportStatusItem(Features& window, const FileSeams& seams, QWidget* parent = nullptr);
    ~ExportStatusItem() override;

    QWidget* runningRow() const { return running_; }
    QProgressBar* bar() const { return bar_; }
    QLabel* label() const { return label_; }
    QToolButton* stopButton() const { return stop_; }
    QToolButton* doneButton() const { return done_; }
    QToolButton* failedButton() const { return failed_; }
    // The result popover, while it is open.
    QFrame* popover() const { return popover_; }
    ExportResultView* resultView() const { return result_; }

    // Asks the running export to stop: the request first, then the job's exporter.
    void stop();

private:
    Features& window_;
    FileSeams seams_;
    Watches watches_;
    QWidget* running_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* label_ = nullptr;
    QToolButton* stop_ = nullptr;
    QToolButton* done_ = nullptr;
    QToolButton* failed_ = nullptr;
    QFrame* popover_ = nullptr;
    ExportResultView* result_ = nullptr;

    void refresh();
    void showPopover();
};

}  // namespace nimbalo
