#include "NimbaloApp/timeline/widgets/DeviceTracksView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TimelinePanelMenus.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

namespace {

const QColor kDeviceTint = QColor::fromRgbF(0.32f, 0.38f, 0.52f);
constexpr double kDeviceRowStep = devicerow::kHeight + 4;
constexpr double kDeviceEdgeGrab = 8;

}  // namespace

DeviceTracksView::DeviceTracksView(Features& features, AxisPreview& preview, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview) {
    setAccessibleName("Device tracks");
    setPictureSource(ostrel::Workers::shared(), [](const std::filesystem::path& file, double time) {
        return readRowPicture(file, time, int(coverrow::kMaxPicture));
    });
}

void DeviceTracksView::setPictureSource(ostrel::Workers& workers, RowPictureRead read) {
    posterLoad_ = std::make_unique<RowPictures<ostrel::Uuid>>(
        workers, std::move(read), [this](std::map<ostrel::Uuid, QImage> posters) { setPosters(std::move(posters)); });
    refresh();
}

void DeviceTracksView::setScale(const TimelineScale& scale) {
    scale_ = scale;
    refresh();
}

void DeviceTracksView::setPosters(std::map<ostrel::Uuid, QImage> posters) {
    posters_ = std::move(posters);
    update();
}

void DeviceTracksView::refresh() {
    rows_ = deviceRows(f_.model.extraTracks());
    if (posterLoad_) posterLoad_->request(devicerow::posterWants(f_.model.extraTracks()));
    const double h = rows_.empty() ? 0 : rows_.size() * kDeviceRowStep - 4;
    resize(int(std::ceil(scale_.surfaceWidth())), int(h));
    update();
}

devicerow::Chip DeviceTracksView::chipOf(const ostrel::DeviceTrack& t) const {
    const auto poster = posters_.find(t.id);
    const QSize size = poster == posters_.end() ? QSize() : poster->second.size();
    return devicerow::chip(scale_, t.start, t.duration, size.width(), size.height());
}

QRectF DeviceTracksView::chipRect(const ostrel::Uuid& id) const {
    for (size_t r = 0; r < rows_.size(); ++r)
        for (const auto& t : rows_[r])
            if (t.id == id) {
                const auto c = chipOf(t);
                return QRectF(originX() + c.x, r * kDeviceRowStep, c.width, devicerow::kHeight);
            }
    return {};
}

void DeviceTracksView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& m = f_.model;
    const auto tracks = m.extraTracks();
    for (size_t r = 0; r < rows_.size(); ++r) {
        const double y = r * kDeviceRowStep;
        QPainterPath track;
        track.addRoundedRect(QRectF(0, y, width(), devicerow::kHeight), 5, 5);
        p.fillPath(track, QColor(127, 127, 127, 20));
        for (const auto& t : rows_[r]) {
            const auto c = chipOf(t);
            const QRectF chip(originX() + c.x, y, c.width, devicerow::kHeight);
            QPainterPath outline;
            outline.addRoundedRect(chip, 5, 5);
            p.save();
            p.setClipPath(outline);
            QColor tint = kDeviceTint;
            tint.setAlphaF(t.hidden ? 0.22f : 0.55f);
            p.fillRect(chip, tint);
            if (const auto poster = posters_.find(t.id); poster != posters_.end() && c.thumb > 0) {
                p.setOpacity(t.hidden ? 0.35 : 1);
                const QImage& img = poster->second;
                // Cropped to fill the thumbnail's frame.
                const QSize fill = img.size().scaled(QSize(int(c.thumb), int(devicerow::kHeight)), Qt::KeepAspectRatioByExpanding);
                const QRectF frame(chip.left(), y, c.thumb, devicerow::kHeight);
                p.setClipRect(frame, Qt::IntersectClip);
                p.drawImage(QRectF(frame.center().x() - fill.width() / 2.0, frame.center().y() - fill.height() / 2.0,
                                   fill.width(), fill.height()),
                            img);
                p.setOpacity(1);
            }
            p.restore();
            // The label pill: symbol, name and length.
            const QString symbol = t.isFaceCam() ? "person.crop.circle" : t.linked ? "link" : "iphone.gen3";
            const QColor symbolTint = t.linked ? palette().color(QPalette::Highlight) : QColor(Qt::white);
            const double left = chip.left() + c.thumb + 6;
            if (chip.right() - left > 16) {
                KitLook::drawSymbol(p, symbol, QRectF(left, y + 6, 11, 11), symbolTint, kLabelSymbolPen);
                QFont font = p.font();
                font.setPixelSize(11);
                font.setWeight(QFont::DemiBold);
                p.setFont(font);
                p.setPen(Qt::white);
                const QString text = QString::fromStdString(t.name) + QString("  %1s").arg(t.duration, 0, 'f', 1);
                p.drawText(QRectF(left + 15, y + 3, chip.right() - left - 19, 17), Qt::AlignVCenter | Qt::AlignLeft,
                           p.fontMetrics().elidedText(text, Qt::ElideRight, int(chip.right() - left - 19)));
                if (t.hidden)
                    KitLook::drawSymbol(p, "eye.slash.fill", QRectF(left, y + 24, 11, 11), Qt::white, kLabelSymbolPen);
            }
            for (double cut : deviceTrackCuts(t))
                p.fillRect(QRectF(originX() + scale_.x(cut) - 1, y, 2, devicerow::kHeight), QColor(0, 0, 0, 178));
            const bool selected = m.isSelected(Selection::deviceTrack(t.id));
            p.setPen(selected ? QPen(palette().color(QPalette::Highlight), 2) : QPen(QColor(255, 255, 255, 61), 1));
            p.drawRoundedRect(chip.adjusted(selected ? 1 : 0.5, selected ? 1 : 0.5, selected ? -1 : -0.5,
                                            selected ? -1 : -0.5),
                              5, 5);
        }
    }
    (void)tracks;
}

void DeviceTracksView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position();
    for (const auto& row : rows_)
        for (size_t i = 0; i < row.size(); ++i) {
            const auto& t = row[i];
            const QRectF chip = chipRect(t.id);
            if (!chip.contains(at) || f_.model.isLocked(t.id)) continue;
            Grab grab = Grab::move;
            if (at.x() < chip.left() + kDeviceEdgeGrab)
                grab = Grab::leading;
            else if (at.x() > chip.right() - kDeviceEdgeGrab)
                grab = Grab::trailing;
            devicerow::Neighbours n;
            if (i > 0) n.prevEnd = row[i - 1].start + row[i - 1].duration;
            if (i + 1 < row.size()) n.nextStart = row[i + 1].start;
            drag_ = Drag{t.id, grab, event->globalPosition().x(), false, {t.start, t.duration, t.sourceIn}, n};
            f_.model.select(Selection::deviceTrack(t.id));
            update();
            return;
        }
}

void DeviceTracksView::write(const ostrel::Uuid& id, const devicerow::Trim& t) {
    trimDeviceTrack(f_.model, id, t.start, t.duration, t.sourceIn);
}

void DeviceTracksView::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_) return;
    const double dx = event->globalPosition().x() - drag_->pressX;
    if (!drag_->started) {
        // A move starts after 3 points, an edge after 1.
        if (std::abs(dx) < (drag_->grab == Grab::move ? 3 : 1)) return;
        drag_->started = true;
        f_.model.checkpoint();
        preview_.pause();
    }
    const auto& from = drag_->from;
    devicerow::Trim t = from;
    switch (drag_->grab) {
    case Grab::move: {
        const Defaults* settings = f_.model.settingsStore() ? f_.model.settingsStore() : &Defaults::shared();
        const auto times = preview_.times();
        const devicerow::MoveSnaps snaps{preview_.time(), times.trimStart, preview_.query().primaryDuration()};
        t.start = devicerow::moved(scale_, from.start, dx, from.duration, drag_->neighbours, snaps, settings);
        break;
    }
    case Grab::leading: {
        std::filesystem::path url;
        for (const auto& track : f_.model.extraTracks())
            if (track.id == drag_->id) url = track.url;
        t = devicerow::trimmedLeading(from, scale_.time(dx), devicerow::isPicture(url.extension().string()),
                                      drag_->neighbours);
        break;
    }
    case Grab::trailing:
        t.duration = devicerow::trimmedTrailing(from, scale_.time(dx), preview_.times().duration, std::nullopt,
                                                drag_->neighbours);
        break;
    }
    write(drag_->id, t);
    refresh();
}

void DeviceTracksView::mouseReleaseEvent(QMouseEvent*) { drag_.reset(); }

std::optional<ostrel::Uuid> DeviceTracksView::clipAt(const QPointF& at) const {
    for (const auto& row : rows_)
        for (const auto& t : row)
            if (chipRect(t.id).contains(at) && !f_.model.isLocked(t.id)) return t.id;
    return std::nullopt;
}

void DeviceTracksView::contextMenuEvent(QContextMenuEvent* event) {
    const auto id = clipAt(event->pos());
    if (!id) return event->ignore();
    popupMenu(panelmenus::deviceClip(f_, *id), this, event->globalPos());
}

}  // namespace nimbalo
