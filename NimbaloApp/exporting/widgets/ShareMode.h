#pragma once
// The window's Export mode: the canvas without its timeline, a dark caption
// naming the destination it previews, and the destination panel beside it.
// The preview takes the shape of the card under the pointer, else of the
// first chosen destination, and gets the project's own back on leaving; the
// project's shape itself never changes here. Only the focused card is its own.
#include <QWidget>

#include <optional>
#include <string>

#include "NimbaloApp/exporting/ExportReview.h"
#include "NimbaloApp/exporting/widgets/FilePreview.h"
#include "NimbaloApp/kit/Watches.h"

class QLabel;

namespace nimbalo {

struct ExportPresetSpec;
class DestinationPanel;

class ShareMode final : public QWidget {
public:
    // `stage`: the window's canvas as the shell puts it together, taken in.
    ShareMode(Features& window, QWidget* stage, const FileSeams& files, ExportReviewPort* review = nullptr,
              QWidget* parent = nullptr);
    ~ShareMode() override;

    // The destination previewed now, if any.
    const ExportPresetSpec* shown() const;
    const std::optional<std::string>& focused() const { return focused_; }
    void setFocused(std::optional<std::string> id);

    QWidget* canvas() const { return canvas_; }
    QWidget* caption() const { return caption_; }
    QLabel* captionName() const { return captionName_; }
    DestinationPanel* panel() const { return panel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Features& window_;
    std::optional<std::string> focused_;
    std::optional<std::string> shownId_;
    bool onScreen_ = false;
    QWidget* canvas_ = nullptr;
    QWidget* caption_ = nullptr;
    QLabel* captionName_ = nullptr;
    QLabel* captionDetail_ = nullptr;
    DestinationPanel* panel_ = nullptr;
    Watches watches_;

    void shownChanged();
    void previewShape();
};

}  // namespace nimbalo
