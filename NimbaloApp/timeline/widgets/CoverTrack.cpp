#include "NimbaloApp/timeline/widgets/CoverTrack.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TimelinePanelMenus.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

namespace {

const QColor kCoverTint = QColor::fromRgbF(0.32f, 0.38f, 0.52f);

}  // namespace

CoverTrack::CoverTrack(Features& features, AxisPreview& preview, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview) {
    setAccessibleName("Cover screen recording");
    setToolTip("The cover screen's recording, lit where the phone is shut. Drag to slide it against the inner screen's.");
    setPictureSource(ostrel::Workers::shared(), [](const std::filesystem::path& file, double time) {
        return readRowPicture(file, time, int(coverrow::kMaxPicture));
    });
}

void CoverTrack::setPictureSource(ostrel::Workers& workers, RowPictureRead read) {
    frameLoad_ = std::make_unique<RowPictures<double>>(
        workers, std::move(read), [this](std::map<double, QImage> frames) { setFrames(std::move(frames)); });
    requestFrames();
}

void CoverTrack::requestFrames() {
    const auto& m = f_.model;
    if (!frameLoad_) return;
    // Without a cover recording there is nothing to read: an empty set.
    const auto& cover = m.outerVideo();
    frameLoad_->request(cover ? coverrow::pictureWants(*cover, m.outerVideoOffset(), spans_, m.edits(),
                                                       m.sourceDuration())
                              : std::vector<RowPictures<double>::Want>{});
}

void CoverTrack::setScale(const TimelineScale& scale) {
    scale_ = scale;
    resize(int(std::ceil(scale_.surfaceWidth())), int(coverrow::kHeight));
    update();
}

void CoverTrack::setSpans(std::vector<CoverSpan> spans) {
    spans_ = std::move(spans);
    requestFrames();
    update();
}

void CoverTrack::setFrames(std::map<double, QImage> frames) {
    frames_ = std::move(frames);
    update();
}

bool CoverTrack::locked() const { return !laneOpen(f_.model, ostrel::TrackLane::cover).ok(); }

double CoverTrack::chipLeading() const {
    std::optional<std::pair<double, double>> first;
    if (!spans_.empty())
        if (const auto f = frames_.find(coverrow::key(spans_.front().first)); f != frames_.end())
            first = std::pair{double(f->second.width()), double(f->second.height())};
    return coverrow::chipLeading(scale_, spans_, first);
}

void CoverTrack::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool off = f_.model.offLanes().contains(ostrel::TrackLane::cover);
    const double x0 = scale_.surfaceX(0);
    const QRectF row(x0, 0, coverrow::rowWidth(scale_, preview_.times().duration), coverrow::kHeight);
    QPainterPath outline;
    outline.addRoundedRect(row, 5, 5);
    p.save();
    p.setClipPath(outline);
    QColor base = kCoverTint;
    base.setAlphaF(0.2f);
    p.fillRect(row, base);
    double inView = 0;
    for (const auto& [a, b] : spans_) {
        inView += b - a;
        const auto blk = coverrow::block(scale_, a, b);
        const QRectF r(x0 + blk.x, 0, blk.width, coverrow::kHeight);
        QColor tint = kCoverTint;
        tint.setAlphaF(off ? 0.22f : 0.6f);
        p.fillRect(r, tint);
        if (const auto f = frames_.find(coverrow::key(a)); f != frames_.end()) {
            const QImage& img = f->second;
            const double w = coverrow::pictureWidth(img.width(), img.height(), blk.width);
            const QRectF frame(r.left(), 0, w, coverrow::kHeight);
            const QSize fill = img.size().scaled(QSize(int(std::ceil(w)), int(coverrow::kHeight)),
                                                 Qt::KeepAspectRatioByExpanding);
            p.save();
            p.setClipRect(frame, Qt::IntersectClip);
            p.setOpacity(off ? 0.35 : 1);
            p.drawImage(QRectF(frame.center().x() - fill.width() / 2.0, frame.center().y() - fill.height() / 2.0,
                               fill.width(), fill.height()),
                        img);
            p.restore();
        }
    }
    // The chip: symbol, name and the time in view.
    const double left = x0 + chipLeading();
    KitLook::drawSymbol(p, "rectangle.portrait.inset.filled", QRectF(left, 6, 11, 11), Qt::white, kLabelSymbolPen);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(left + 15, 3, 200, 17), Qt::AlignVCenter | Qt::AlignLeft,
               QString("Cover  %1s").arg(inView, 0, 'f', 1));
    if (off) KitLook::drawSymbol(p, "eye.slash.fill", QRectF(left, 24, 11, 11), Qt::white, kLabelSymbolPen);
    p.restore();
    const bool selected = f_.model.isSelected(Selection::cover());
    p.setPen(selected ? QPen(palette().color(QPalette::Highlight), 2) : QPen(QColor(255, 255, 255, 61), 1));
    p.drawRoundedRect(row.adjusted(selected ? 1 : 0.5, selected ? 1 : 0.5, selected ? -1 : -0.5, selected ? -1 : -0.5),
                      5, 5);
}

void CoverTrack::mousePressEvent(QMouseEvent* event) {
    if (locked() || event->button() != Qt::LeftButton) return;
    f_.model.select(Selection::cover());
    pressX_ = event->globalPosition().x();
    update();
}

void CoverTrack::mouseMoveEvent(QMouseEvent* event) {
    if (!pressX_) return;
    const double dx = event->globalPosition().x() - *pressX_;
    if (!dragOrigin_) {
        if (std::abs(dx) < 3) return;
        f_.model.checkpoint();
        preview_.pause();
        dragOrigin_ = f_.model.outerVideoOffset();
    }
    setCoverOffset(f_.model, coverrow::slid(scale_, *dragOrigin_, dx));
    requestFrames();
}

void CoverTrack::contextMenuEvent(QContextMenuEvent* event) {
    if (locked()) return event->ignore();
    popupMenu(panelmenus::cover(f_), this, event->globalPos());
}

void CoverTrack::mouseReleaseEvent(QMouseEvent*) {
    pressX_.reset();
    dragOrigin_.reset();
}

}  // namespace nimbalo
