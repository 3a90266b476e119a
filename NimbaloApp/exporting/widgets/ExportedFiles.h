#pragma once
// A finished export's saved files: a preview of one, a header with the
// folder and the time taken, one row per file (hovering a row previews it,
// double-clicking opens it, dragging drags it out) and the buttons to hand
// them on. ExportResultView holds it, or the failure with Try Again, in the
// toolbar's result popover. Both read the model and keep only the hovered file.
#include <QFrame>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <vector>

#include "NimbaloApp/exporting/widgets/FilePreview.h"
#include "NimbaloApp/kit/Watches.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nimbalo {

struct Features;

// One saved file's row.
class ExportedFileRow final : public QFrame {
public:
    // `note`: a line under the name (how a GIF was made to stay small); empty: none.
    ExportedFileRow(std::filesystem::path file, std::string note, Desktop* desktop, std::function<void()> entered,
                    QWidget* parent = nullptr);
    const std::filesystem::path& file() const { return file_; }
    void setPreviewed(bool on);
    bool previewed() const { return previewed_; }
    QLabel* sizeText() const { return size_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::filesystem::path file_;
    Desktop* desktop_;
    std::function<void()> entered_;
    bool previewed_ = false;
    QLabel* size_ = nullptr;
    QPoint pressed_;
};

class ExportedFiles final : public QWidget {
public:
    using Path = std::filesystem::path;
    ExportedFiles(Features& window, const FileSeams& seams, int previewHeight, QWidget* parent = nullptr);

    std::optional<Path> shownFile() const;
    FilePreview* preview() const { return preview_; }
    QLabel* header() const { return header_; }
    QLabel* folderLine() const { return folder_; }
    const std::vector<ExportedFileRow*>& rows() const { return rows_; }
    QMenu* shareMenu() const { return shareMenu_; }
    QPushButton* revealButton() const { return reveal_; }
    QPushButton* doneButton() const { return done_; }
    // The files on the clipboard as a list of addresses, as "Copy" does.
    void copyFiles() const;

private:
    Features& window_;
    FileSeams seams_;
    int previewHeight_;
    std::vector<Path> files_;
    std::optional<Path> hovered_;
    Watches watches_;
    QVBoxLayout* column_ = nullptr;
    QWidget* previewBox_ = nullptr;
    FilePreview* preview_ = nullptr;
    QLabel* header_ = nullptr;
    QLabel* folder_ = nullptr;
    QWidget* list_ = nullptr;
    std::vector<ExportedFileRow*> rows_;
    QToolButton* share_ = nullptr;
    QMenu* shareMenu_ = nullptr;
    QPushButton* reveal_ = nullptr;
    QPushButton* done_ = nullptr;

    void refresh();
    void showFile();
    void email() const;
};

class ExportResultView final : public QWidget {
public:
    static constexpr int kWidth = 340;
    static constexpr int kPreviewHeight = 190;
    ExportResultView(Features& window, const FileSeams& seams, QWidget* parent = nullptr);

    ExportedFiles* files() const { return files_; }
    QWidget* failure() const { return failure_; }
    QLabel* failureText() const { return failureText_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* retryButton() const { return retry_; }

private:
    Features& window_;
    FileSeams seams_;
    Watches watches_;
    QVBoxLayout* column_ = nullptr;
    ExportedFiles* files_ = nullptr;
    QWidget* failure_ = nullptr;
    QLabel* failureText_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* retry_ = nullptr;

    void refresh();
};

}  // namespace nimbalo
