#pragma once
// The export dialog of a project window, shown while the window's
// showExport is true: one file with settings of the user's own, or several
// preset formats at once, with what the result will be, the review notice and
// the Export button. It holds no settings: every control writes the model.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "NimbaloApp/exporting/ExportReview.h"
#include "NimbaloApp/exporting/ExportSheetText.h"
#include "NimbaloApp/kit/Watches.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace nimbalo {

class BatchForm;
class ExportReviewNotice;
struct Features;
class Segmented;
namespace ExportParts {
class FormSection;
}

class ExportSheet final : public QDialog {
public:
    // Without a review port the sheet keeps the stand-in that finds nothing.
    explicit ExportSheet(Features& window, ExportReviewPort* review = nullptr, QWidget* parent = nullptr);
    ~ExportSheet() override;

    // Reads the model again; model changes call it on their own.
    void refresh();
    // Closes the sheet through the model, as Cancel does.
    void dismiss();

    // ---- for tests and screenshots
    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    Segmented* modeSwitch() const { return mode_; }
    Segmented* kindSwitch() const { return kind_; }
    // The height the settings take: the one-file form's, or the batch form's.
    int settingsHeight() const;
    BatchForm* batchForm() const { return batch_; }
    ExportReviewNotice* reviewNotice() const { return notice_; }
    QWidget* runningNote() const { return running_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* exportButton() const { return export_; }
    // The first section's control of a row (the note's label for the transparency note).
    QWidget* rowWidget(ExportRow row) const;
    bool rowShown(ExportRow row) const;
    QComboBox* codecBox() const { return codec_; }
    QComboBox* aspectBox() const { return aspect_; }
    QComboBox* frameBox() const { return frame_; }
    QCheckBox* tenBitBox() const { return tenBit_; }
    // The first section's notes, top to bottom.
    std::vector<ExportNote> shownNotes() const { return notesShown_; }
    QLabel* sizeText() const { return size_; }
    QLabel* lengthText() const { return length_; }
    bool lengthShown() const;
    QLabel* fileName() const { return file_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    struct Choice {
        QComboBox* box = nullptr;
        std::vector<int64_t> values;
        void show(int64_t value) const;
    };

    Features& window_;
    std::unique_ptr<ExportReviewPort> ownReview_;
    Watches watches_;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    Segmented* mode_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* single_ = nullptr;
    BatchForm* batch_ = nullptr;
    ExportReviewNotice* notice_ = nullptr;
    QWidget* running_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* export_ = nullptr;

    ExportParts::FormSection* first_ = nullptr;
    std::vector<QWidget*> firstFields_;  // in ExportRow order
    Segmented* kind_ = nullptr;
    QComboBox* codec_ = nullptr;
    QLabel* transparency_ = nullptr;
    QCheckBox* tenBit_ = nullptr;
    QComboBox* aspect_ = nullptr;
    QComboBox* frame_ = nullptr;
    std::vector<Choice> choices_;  // codec, resolution, frame rate, GIF width, GIF rate, frame, aspect
    QWidget* notesBox_ = nullptr;
    std::vector<ExportNote> notesShown_;
    ExportParts::FormSection* second_ = nullptr;
    QLabel* size_ = nullptr;
    QLabel* length_ = nullptr;
    QLabel* estimate_ = nullptr;
    QLabel* file_ = nullptr;

    QWidget* buildSingle();
    QComboBox* choice(const std::vector<std::pair<QString, int64_t>>& entries, std::function<void(int64_t)> pick,
                      QWidget* parent);
    void showNotes(const std::vector<ExportNote>& notes);
};

}  // namespace nimbalo
