#include "NimbaloApp/inspector/widgets/features/BezelSettings.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

namespace fs = std::filesystem;

// The section's phone and disk symbols, drawn in the label colour.
class BezelSettingsGlyph : public QWidget {
public:
    BezelSettingsGlyph(bool disk, QWidget* parent) : QWidget(parent), disk_(disk) {
        setFixedSize(16, 16);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = disk_ ? KitLook::secondary(this) : KitLook::primary(this);
        p.setPen(QPen(ink, 1.3));
        p.setBrush(Qt::NoBrush);
        if (disk_) {
            p.drawRoundedRect(QRectF(1.5, 5, 13, 7), 2, 2);
            p.setBrush(ink);
            p.drawEllipse(QPointF(11.5, 8.5), 0.9, 0.9);
            return;
        }
        p.drawRoundedRect(QRectF(4, 1, 8, 14), 2.2, 2.2);
        p.drawLine(QPointF(6.8, 3), QPointF(9.2, 3));
    }

private:
    bool disk_;
};

// The count of devices on a capsule tinted like its text.
class BezelSettingsBadge : public QLabel {
public:
    explicit BezelSettingsBadge(QWidget* parent) : QLabel(parent) {
        setFont(KitLook::font(this, 11, QFont::Medium));
        setContentsMargins(7, 2, 7, 2);
        setAlignment(Qt::AlignCenter);
    }
    void setTint(const QColor& tint) {
        tint_ = tint;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, tint);
        setPalette(p);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            KitLook::fillCapsule(p, QRectF(rect()), KitLook::faded(tint_, 0.14));
        }
        QLabel::paintEvent(event);
    }

private:
    QColor tint_;
};

QLabel* bezelSettingsText(QWidget* parent, double size) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(KitLook::font(parent, size));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, KitLook::secondary(parent));
    label->setPalette(p);
    return label;
}

QPushButton* smallBezelButton(const QString& title, QWidget* parent) {
    auto* b = new QPushButton(title, parent);
    b->setFont(KitLook::font(parent, 12));
    b->setAutoDefault(false);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

std::vector<fs::path> localFiles(const QList<QUrl>& urls) {
    std::vector<fs::path> files;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
    return files;
}

// Files and folders at once, several of either: "Add" takes the selection
// as it is, where the stock dialog would open a selected folder instead.
class BezelFramesDialog : public QFileDialog {
public:
    BezelFramesDialog(QWidget* over, std::function<void(std::vector<fs::path>)> chosen)
        : QFileDialog(over, "Choose Apple's bezel disk once it's open, or a folder of its PNGs."),
          chosen_(std::move(chosen)) {
        // The desktop's own dialog cannot take files and folders together.
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFiles);
        setNameFilter("Device frames and disk images (*.png *.PNG *.dmg *.DMG)");
        setLabelText(QFileDialog::Accept, "Add");
        const auto media = bezelsettings::mediaFolders();
        if (!media.empty()) setDirectory(QString::fromStdString(media.front().string()));
    }

    void accept() override {
        std::vector<fs::path> files;
        for (const QString& name : selectedFiles())
            if (QFileInfo::exists(name)) files.emplace_back(name.toStdString());
        if (files.empty()) return;  // nothing chosen yet: the dialog stays
        QDialog::accept();
        if (chosen_) chosen_(std::move(files));
    }

private:
    std::function<void(std::vector<fs::path>)> chosen_;
};

}  // namespace

QFileDialog* BezelSettings::framesDialog(QWidget* over, std::function<void(std::vector<fs::path>)> chosen) {
    return new BezelFramesDialog(over, std::move(chosen));
}

BezelSettings::Chooser& BezelSettings::chooser() {
    static Chooser choose = [](QWidget* over, std::function<void(std::vector<fs::path>)> chosen) {
        QFileDialog* dialog = framesDialog(over, std::move(chosen));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    };
    return choose;
}

BezelSettings::BezelSettings(Desktop& desktop, ostrel::Workers& workers, bezelsettings::Library library, int width,
                             QWidget* parent)
    : QWidget(parent), page_(desktop, workers, std::move(library)), width_(width) {
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // 1. header
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new BezelSettingsGlyph(false, this));
    auto* title = new QLabel(bezelsettings::kTitle, this);
    title->setFont(KitLook::font(this, 13, QFont::DemiBold));
    header->addWidget(title);
    header->addStretch(1);
    badge_ = new BezelSettingsBadge(this);
    header->addWidget(badge_);
    column->addLayout(header);

    // 2. what the section is for
    auto* help = bezelSettingsText(this, 12);
    help->setText(bezelsettings::kHelp);
    fitText(help);
    column->addWidget(help);

    // 3. actions
    actions_ = new QWidget(this);
    auto* line = new QHBoxLayout(actions_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    getFrames_ = smallBezelButton(QString::fromUtf8("Get Apple's Frames\u2026"), actions_);
    addFrames_ = smallBezelButton(QString::fromUtf8("Add Frames\u2026"), actions_);
    line->addWidget(getFrames_);
    line->addWidget(addFrames_);
    line->addStretch(1);
    auto* busy = new QProgressBar(actions_);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(60, 8);
    busy_ = busy;
    line->addWidget(busy_);
    column->addWidget(actions_);
    connect(getFrames_, &QAbstractButton::clicked, this, [this] { page_.getAppleFrames(); });
    QPointer<BezelSettings> self(this);
    connect(addFrames_, &QAbstractButton::clicked, this, [this, self] {
        chooser()(this, [self](std::vector<fs::path> files) {
            if (self && !files.empty()) self->page_.add(files);
        });
    });

    // 4. mounted disks
    disks_ = new QVBoxLayout;
    disks_->setSpacing(6);
    column->addLayout(disks_);

    // 5. installed devices
    devices_ = bezelSettingsText(this, 11);
    devices_->setTextFormat(Qt::RichText);
    column->addWidget(devices_);

    // 6. folder actions
    folderActions_ = new QWidget(this);
    auto* folder = new QHBoxLayout(folderActions_);
    folder->setContentsMargins(0, 0, 0, 0);
    folder->setSpacing(8);
    show_ = smallBezelButton("Show in Finder", folderActions_);
    remove_ = smallBezelButton("Remove All", folderActions_);
    QPalette red = remove_->palette();
    red.setColor(QPalette::ButtonText, KitLook::destructive());
    remove_->setPalette(red);
    folder->addWidget(show_);
    folder->addWidget(remove_);
    folder->addStretch(1);
    column->addWidget(folderActions_);
    connect(show_, &QAbstractButton::clicked, this, [this] { page_.showFolder(); });
    connect(remove_, &QAbstractButton::clicked, this, [this] { page_.removeAll(); });

    // 7. the last message
    status_ = bezelSettingsText(this, 11);
    column->addWidget(status_);

    page_.changed = [self] {
        if (self) self->refresh();
    };
    watchMedia();
    connect(&mediaWatch_, &QFileSystemWatcher::directoryChanged, this, [this] {
        watchMedia();  // the first disk may have made the user's folder
        page_.refresh(false);
    });
    refresh();
}

BezelSettings::~BezelSettings() { page_.changed = nullptr; }

void BezelSettings::watchMedia() {
    const QStringList watched = mediaWatch_.directories();
    for (const auto& media : bezelsettings::mediaFolders()) {
        const QString folder = QString::fromStdString(media.string());
        if (!watched.contains(folder)) mediaWatch_.addPath(folder);
    }
}

void BezelSettings::fitText(QLabel* label) {
    // Wrapped at the column's one width, so its height is exactly its lines.
    label->setFixedHeight(label->text().isEmpty() ? 0 : label->heightForWidth(width_));
}

void BezelSettings::refresh() {
    const auto& devices = page_.devices();
    badge_->setText(QString::fromStdString(bezelsettings::badge(devices.size())));
    static_cast<BezelSettingsBadge*>(badge_)->setTint(devices.empty() ? KitLook::secondary(this) : QColor(52, 199, 89));
    const bool working = page_.working();
    actions_->setEnabled(!working);
    busy_->setVisible(working);

    // The disk rows are few; they are made anew.
    while (QLayoutItem* item = disks_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    diskButtons_.clear();
    for (const auto& volume : page_.mounted()) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        line->addWidget(new BezelSettingsGlyph(true, row), 0, Qt::AlignVCenter);
        const fs::path name = volume.has_filename() ? volume.filename() : volume.parent_path().filename();
        auto* label = new QLabel(QString::fromStdString(name.string()), row);
        label->setFont(KitLook::font(this, 12));
        line->addWidget(label, 0, Qt::AlignVCenter);
        line->addStretch(1);
        auto* add = smallBezelButton("Add", row);
        add->setEnabled(!working);
        connect(add, &QAbstractButton::clicked, this, [this, volume] { page_.add({volume}); });
        line->addWidget(add, 0, Qt::AlignVCenter);
        diskButtons_.push_back(add);
        disks_->addWidget(row);
    }

    QStringList lines;
    for (const auto& [category, names] : bezelsettings::deviceLines(devices))
        lines << "<span style=\"font-weight:500\">" + QString::fromStdString(category).toHtmlEscaped() +
                     ": </span>" + QString::fromStdString(names).toHtmlEscaped();
    devices_->setText(lines.join("<br>"));
    devices_->setVisible(!devices.empty());
    fitText(devices_);
    folderActions_->setVisible(!devices.empty());

    status_->setText(QString::fromStdString(page_.status()));
    status_->setVisible(!page_.status().empty());
    fitText(status_);
    updateGeometry();
}

void BezelSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    page_.refresh(false);
}

void BezelSettings::paintEvent(QPaintEvent*) {
    if (!dropping_) return;
    QPainter p(this);
    KitLook::strokeInside(p, QRectF(rect()), 8, KitLook::accent(this), 2);
}

void BezelSettings::setDropping(bool on) {
    if (dropping_ == on) return;
    dropping_ = on;
    layout()->setContentsMargins(on ? 6 : 0, on ? 6 : 0, on ? 6 : 0, on ? 6 : 0);
    update();
}

void BezelSettings::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    setDropping(true);
}

void BezelSettings::dragLeaveEvent(QDragLeaveEvent* event) {
    QWidget::dragLeaveEvent(event);
    setDropping(false);
}

void BezelSettings::dropEvent(QDropEvent* event) {
    setDropping(false);
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    const auto files = localFiles(event->mimeData()->urls());
    if (!files.empty()) page_.add(files);
}

}  // namespace nimbalo
