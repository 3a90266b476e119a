#include "NimbaloApp/exporting/widgets/FilePreview.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <cctype>
#include <cmath>
#include <optional>

#include "NimbaloApp/model/ReduceMotion.h"
#include "OstrelKit/export/PictureWriters.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/platform/FileTypes.h"

namespace nimbalo {

namespace {

QString previewPathText(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

bool isGif(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".gif";
}

}  // namespace

bool dragFileOut(QWidget* source, const std::filesystem::path& file, QPoint pressed, QPoint now) {
    if ((now - pressed).manhattanLength() < QApplication::startDragDistance()) return false;
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(previewPathText(file))});
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    return true;
}

FilePreview::FilePreview(std::filesystem::path file, const FileSeams& seams, QWidget* parent)
    : QWidget(parent),
      file_(std::move(file)),
      scheduler_(seams.scheduler ? *seams.scheduler : ostrel::QtScheduler::shared()),
      workers_(seams.workers ? *seams.workers : ostrel::Workers::shared()) {
    setObjectName("FilePreview");
    setToolTip("Drag the file into Mail, Messages or a browser");
    setAccessibleName(QString::fromStdString("Preview of " + file_.filename().string()));
    if (isGif(file_)) {
        kind_ = Kind::animation;
        movie_ = new QMovie(previewPathText(file_), QByteArray(), this);
        connect(movie_, &QMovie::frameChanged, this, [this] { update(); });
        if (movie_->isValid()) movie_->start();
    } else if (ostrel::FileTypes::isMovie(file_)) {
        kind_ = Kind::movie;
        const bool moving = !(seams.reduceMotion && seams.reduceMotion->enabled());
        scope_.keep(play(scope_.token(), moving));
    } else {
        still_.load(previewPathText(file_));  // none when unreadable: black stays
    }
}

FilePreview::~FilePreview() { scope_.cancel(); }

bool FilePreview::playing() const {
    if (kind_ == Kind::animation) return movie_->state() == QMovie::Running;
    return loops_;
}

QImage FilePreview::picture() const { return movie_ ? movie_->currentImage() : still_; }

// The movie's frames through the framework's looping source, decoded on a
// worker, one every frame step; with less motion only the first.
ostrel::Task<> FilePreview::play(ostrel::CancelToken token, bool moving) {
    auto open = [file = file_] { return ostrel::LoopingFrameSource::open(file); };
    auto opened = co_await ostrel::onWorker(workers_, token, open);
    if (!opened) co_return;  // a movie that cannot be read stays black
    std::shared_ptr<ostrel::LoopingFrameSource> source = *opened;
    const double length = source->duration();
    const double start = scheduler_.now();
    loops_ = moving;
    for (;;) {
        const double at = moving && length > 0 ? std::fmod(scheduler_.now() - start, length) : 0.0;
        auto decode = [source, at]() -> std::optional<QImage> {
            auto surface = source->frame(at);
            if (!surface || !*surface) return std::nullopt;
            return ostrel::imageOf(**surface);
        };
        std::optional<QImage> frame = co_await ostrel::onWorker(workers_, token, decode);
        if (frame) {
            still_ = std::move(*frame);
            position_ = at;
            ++shown_;
            update();
        }
        if (!moving) co_return;
        co_await ostrel::sleep(scheduler_, token, kFrameStep);
    }
}

void FilePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    p.setClipPath(clip);
    p.fillRect(rect(), Qt::black);
    const QImage shown = picture();
    if (shown.isNull()) return;
    const QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(target, shown);
}

void FilePreview::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->position().toPoint();
    event->accept();
}

void FilePreview::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) dragFileOut(this, file_, pressed_, event->position().toPoint());
}

}  // namespace nimbalo
