#include "NimbaloApp/exporting/widgets/ExportedFiles.h"

#include <QClipboard>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <system_error>
#include <variant>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/ShareText.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Desktop.h"
#include "OstrelKit/export/PictureWriters.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/ProcessRunner.h"

namespace nimbalo {

namespace {

const QColor kFilesGreen(52, 199, 89);

QString filesText(const std::string& text) { return QString::fromStdString(text); }
QString filesPathText(const std::filesystem::path& file) { return filesText(file.string()); }

QFont calloutFont(const QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.92);
    return f;
}

QFont headlineFont(const QWidget* w) {
    QFont f = w->font();
    f.setWeight(QFont::DemiBold);
    return f;
}

QLabel* secondaryLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::PlaceholderText));
    l->setPalette(pal);
    l->setFont(calloutFont(parent));
    return l;
}

}  // namespace

namespace {

// What a saved file's row says under its name: a GIF that had to be made
// narrower than its job asked, to stay under its size limit.
std::string savedNote(const Exports& e, const std::filesystem::path& file) {
    if (file.extension() != ".gif") return {};
    const auto made = ExportedFilesText::gifWidth(file);
    if (!made) return {};
    std::string name;
    ostrel::ExportOptions asked = e.baseOptions();
    for (const Exports::ExportJob& job : e.batchJobs())
        if (job.url == file) {
            name = job.name;
            asked = job.options;
        }
    return ExportedFilesText::gifNote(name, ostrel::gifPlan(asked).firstWidth, *made, asked.gifMaxBytes)
        .value_or(std::string());
}

}  // namespace

// ---- a row

ExportedFileRow::ExportedFileRow(std::filesystem::path file, std::string note, Desktop* desktop,
                                 std::function<void()> entered,
                                 QWidget* parent)
    : QFrame(parent), file_(std::move(file)), desktop_(desktop), entered_(std::move(entered)) {
    setObjectName("ExportedFileRow");
    setToolTip("Drag into Mail, Messages or a browser; double-click to open");
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(8);
    auto* icon = new QLabel(this);
    icon->setPixmap(QFileIconProvider().icon(QFileInfo(filesPathText(file_))).pixmap(16, 16));
    icon->setFixedSize(16, 16);
    row->addWidget(icon);
    auto* name = new QLabel(this);
    name->setFont(calloutFont(parent ? parent : this));
    const QString fileName = filesPathText(file_.filename());
    name->setText(fileName);
    name->setMinimumWidth(40);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setObjectName("FileName");
    if (note.empty()) {
        row->addWidget(name, 1);
    } else {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(1);
        column->addWidget(name);
        auto* noted = secondaryLabel(this);
        noted->setObjectName("FileNote");
        noted->setText(filesText(note));
        noted->setToolTip(noted->text());
        noted->setWordWrap(true);  // read whole, under the name
        noted->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        column->addWidget(noted);
        row->addLayout(column, 1);
    }
    row->addSpacing(8);
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file_, error);
    if (!error) {
        size_ = secondaryLabel(this);
        size_->setObjectName("FileSize");
        size_->setText(filesText(ostrel::NumText::formatFileSize(double(bytes))));
        row->addWidget(size_);
    }
}

void ExportedFileRow::setPreviewed(bool on) {
    if (previewed_ == on) return;
    previewed_ = on;
    update();
}

void ExportedFileRow::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    if (entered_) entered_();
}

void ExportedFileRow::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->position().toPoint();
    event->accept();
}

void ExportedFileRow::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) dragFileOut(this, file_, pressed_, event->position().toPoint());
}

void ExportedFileRow::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // Encoded whole: a name with a space is no address otherwise.
    if (desktop_)
        desktop_->openAddress(QUrl::fromLocalFile(filesPathText(file_)).toString(QUrl::FullyEncoded).toStdString());
}

void ExportedFileRow::paintEvent(QPaintEvent* event) {
    if (previewed_) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    QFrame::paintEvent(event);
}

// ---- the list

ExportedFiles::ExportedFiles(Features& window, const FileSeams& seams, int previewHeight, QWidget* parent)
    : QWidget(parent), window_(window), seams_(seams), previewHeight_(previewHeight) {
    setObjectName("ExportedFiles");
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);

    previewBox_ = new QWidget(this);
    previewBox_->setFixedHeight(previewHeight_);
    auto* previewLayout = new QVBoxLayout(previewBox_);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(previewBox_);

    auto* head = new QWidget(this);
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(ExportParts::symbol("checkmark.circle.fill", 16, kFilesGreen, head));
    header_ = new QLabel(head);
    header_->setObjectName("ExportedHeader");
    header_->setFont(headlineFont(this));
    titleRow->addWidget(header_);
    titleRow->addStretch(1);
    headColumn->addLayout(titleRow);
    folder_ = secondaryLabel(head);
    folder_->setObjectName("ExportedFolder");
    headColumn->addWidget(folder_);
    column_->addWidget(head);

    list_ = new QWidget(this);
    auto* listColumn = new QVBoxLayout(list_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(2);
    column_->addWidget(list_);

    auto* buttons = new QHBoxLayout;
    share_ = new QToolButton(this);
    share_->setObjectName("ShareButton");
    share_->setText("Share\u2026");
    share_->setIcon(Icons::icon("square.and.arrow.up"));
    share_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    share_->setToolTip("AirDrop, Messages, Mail and more");
    share_->setPopupMode(QToolButton::InstantPopup);
    shareMenu_ = new QMenu(share_);
    shareMenu_->addAction("Email\u2026", this, [this] { email(); });
    shareMenu_->addAction("Copy", this, [this] { copyFiles(); });
    share_->setMenu(shareMenu_);
    buttons->addWidget(share_);
    reveal_ = new QPushButton("Show in Finder", this);
    reveal_->setObjectName("RevealButton");
    connect(reveal_, &QPushButton::clicked, this, [this] {
        if (seams_.desktop && !files_.empty()) seams_.desktop->reveal(files_);
    });
    buttons->addWidget(reveal_);
    buttons->addStretch(1);
    done_ = new QPushButton("Done", this);
    done_->setObjectName("DoneButton");
    done_->setDefault(true);
    connect(done_, &QPushButton::clicked, this, [this] { window_.exports.resetExport(); });
    buttons->addWidget(done_);
    column_->addLayout(buttons);

    Exports& e = window.exports;
    watches_.on(e.bindableExportedFiles(), [this] { refresh(); });
    watches_.on(e.bindableExportState(), [this] { refresh(); });
    refresh();
}

std::optional<std::filesystem::path> ExportedFiles::shownFile() const {
    return ExportedFilesText::shownFile(files_, hovered_);
}

void ExportedFiles::refresh() {
    const Exports& e = window_.exports;
    const auto* done = std::get_if<ExportState::Done>(&e.exportState().value);
    const double seconds = done ? done->seconds : 0;
    if (e.exportedFiles() != files_) {
        files_ = e.exportedFiles();
        for (ExportedFileRow* row : rows_) {
            row->hide();
            row->deleteLater();
        }
        rows_.clear();
        for (const Path& file : files_) {
            auto* row = new ExportedFileRow(file, savedNote(e, file), seams_.desktop, [this, file] {
                hovered_ = file;
                showFile();
            }, list_);
            list_->layout()->addWidget(row);
            row->show();
            rows_.push_back(row);
        }
    }
    header_->setText(filesText(ExportedFilesText::header(files_.size())));
    const auto line = ExportedFilesText::folderLine(files_, seconds);
    folder_->setVisible(line.has_value());
    folder_->setText(line ? filesText(*line) : QString());
    folder_->setToolTip(filesText(ExportedFilesText::folderPath(files_)));
    showFile();
}

void ExportedFiles::showFile() {
    const auto shown = shownFile();
    for (ExportedFileRow* row : rows_) row->setPreviewed(ExportedFilesText::highlighted(files_, row->file(), shown));
    previewBox_->setVisible(shown.has_value());
    if (preview_ && shown && preview_->file() == *shown) return;
    delete preview_;
    preview_ = nullptr;
    if (!shown) return;
    preview_ = new FilePreview(*shown, seams_, previewBox_);
    previewBox_->layout()->addWidget(preview_);
    // A layout shows a new child only on a later turn; the file is on show now.
    preview_->show();
}

void ExportedFiles::copyFiles() const {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const Path& file : files_) urls.push_back(QUrl::fromLocalFile(filesPathText(file)));
    data->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(data);
}

void ExportedFiles::email() const {
    std::vector<std::string> args;
    for (const Path& file : files_) {
        args.push_back("--attach");
        args.push_back(file.string());
    }
    // The mail program outlives the window; one that can't start is said, not lost.
    const auto started = ostrel::launchDetached("xdg-email", args);
    if (!started)
        window_.model.notify("The files couldn't be attached to an email: " + started.error() +
                             " Install a mail program, or share the files another way.");
}

// ---- the popover's content

ExportResultView::ExportResultView(Features& window, const FileSeams& seams, QWidget* parent)
    : QWidget(parent), window_(window), seams_(seams) {
    setObjectName("ExportResultView");
    setFixedWidth(kWidth);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(12);
    column_->setSizeConstraint(QLayout::SetFixedSize);

    failure_ = new QWidget(this);
    auto* failColumn = new QVBoxLayout(failure_);
    failColumn->setContentsMargins(0, 0, 0, 0);
    failColumn->setSpacing(12);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(ExportParts::symbol("exclamationmark.triangle.fill", 16, ExportParts::kWarningOrange, failure_));
    auto* heading = new QLabel(filesText(ExportedFilesText::kFailedTitle), failure_);
    heading->setFont(headlineFont(this));
    QPalette orange = heading->palette();
    orange.setColor(QPalette::WindowText, ExportParts::kWarningOrange);
    heading->setPalette(orange);
    title->addWidget(heading);
    title->addStretch(1);
    failColumn->addLayout(title);
    failureText_ = secondaryLabel(failure_);
    failureText_->setObjectName("FailureText");
    failureText_->setWordWrap(true);
    failureText_->setFixedWidth(kWidth - 32);
    failColumn->addWidget(failureText_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    close_ = new QPushButton("Close", failure_);
    connect(close_, &QPushButton::clicked, this, [this] { window_.exports.resetExport(); });
    buttons->addWidget(close_);
    retry_ = new QPushButton("Try Again\u2026", failure_);
    retry_->setDefault(true);
    connect(retry_, &QPushButton::clicked, this, [this] {
        window_.exports.resetExport();
        window_.model.window().setShowExport(true);
    });
    buttons->addWidget(retry_);
    failColumn->addLayout(buttons);
    column_->addWidget(failure_);

    watches_.on(window.exports.bindableExportState(), [this] { refresh(); });
    refresh();
}

void ExportResultView::refresh() {
    const ExportState& state = window_.exports.exportState();
    const bool done = std::holds_alternative<ExportState::Done>(state.value);
    const auto* failed = std::get_if<ExportState::Failed>(&state.value);
    if (done && !files_) {
        files_ = new ExportedFiles(window_, seams_, kPreviewHeight, this);
        files_->setFixedWidth(kWidth - 32);
        column_->insertWidget(0, files_);
    } else if (!done && files_) {
        // Its own Done button may be the one that ended the result.
        files_->hide();
        files_->deleteLater();
        files_ = nullptr;
    }
    failure_->setVisible(failed != nullptr);
    if (failed) failureText_->setText(filesText(failed->message));
}

}  // namespace nimbalo
