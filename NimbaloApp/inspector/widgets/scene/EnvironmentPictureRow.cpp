#include "NimbaloApp/inspector/widgets/scene/EnvironmentPictureRow.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "NimbaloApp/inspector/scene/StudioLightRules.h"
#include "NimbaloApp/inspector/widgets/DropZone.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// The picture, 52 by 30, filling its rounded frame, or the "photo" symbol
// when the file is no picture; outlined in the accent.
class LightingThumbnail : public QWidget {
public:
    LightingThumbnail(const std::filesystem::path& file, QWidget* parent)
        : QWidget(parent), image_(QString::fromStdString(file.string())) {
        setFixedSize(52, 30);
        setAccessibleName("Lighting picture");
    }
    bool hasPicture() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        QPainterPath frame;
        frame.addRoundedRect(r, 5, 5);
        p.setClipPath(frame);
        if (hasPicture()) {
            const QImage scaled = image_.scaled((r.size() * 2).toSize(), Qt::KeepAspectRatioByExpanding,
                                                Qt::SmoothTransformation);
            p.drawImage(r, scaled,
                        QRectF(QPointF((scaled.width() - r.width() * 2) / 2, (scaled.height() - r.height() * 2) / 2),
                               r.size() * 2));
        } else {
            p.fillPath(frame, KitLook::faded(KitLook::primary(this), 0.06));
            KitLook::drawSymbol(p, "photo", QRectF(r.center() - QPointF(8, 8), QSizeF(16, 16)),
                                KitLook::secondary(this), ScenePageKit::kSceneSymbol);
        }
        p.setClipping(false);
        KitLook::strokeInside(p, r, 5, KitLook::accent(this), 2);
    }

private:
    QImage image_;
};

// The round "xmark.circle.fill" button in the secondary colour.
class LightingRemoveButton : public QAbstractButton {
public:
    explicit LightingRemoveButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        KitLook::drawSymbol(p, "xmark.circle.fill", QRectF(rect()).adjusted(1, 1, -1, -1), KitLook::secondary(this),
                            ScenePageKit::kSceneSymbol);
    }
};

}  // namespace

EnvironmentPictureRow::EnvironmentPictureRow(AppModel& model, StudioLightSectionRules& rules, QWidget* parent)
    : QWidget(parent), rules_(rules), part_(new RebuiltPart(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(part_);
    QPointer<EnvironmentPictureRow> self(this);
    watches_.on(model.bindableEnvironmentImage(), [self] {
        if (self) self->refresh();
    });
    refresh();
}

QWidget* EnvironmentPictureRow::shown() const { return part_->current(); }

void EnvironmentPictureRow::refresh() {
    const auto picture = rules_.picture();
    part_->show(picture ? "picture " + picture->string() : "zone", [this, picture](QWidget* parent) {
        return picture ? makePicture(*picture, parent) : makeZone(parent);
    });
}

QWidget* EnvironmentPictureRow::makeZone(QWidget* parent) {
    StudioLightSectionRules* rules = &rules_;
    QPointer<EnvironmentPictureRow> self(this);
    auto* zone = new DropZone(
        "Light with your own picture (HDR, JPEG or PNG)", "photo.on.rectangle.angled",
        [rules, self](const QUrl& url) {
            if (!url.isLocalFile()) return false;
            const bool taken = rules->drop(url.toLocalFile().toStdString());
            if (taken && self) self->refresh();
            return taken;
        },
        [rules, self] {
            rules->choosePicture();
            if (self) self->refresh();
        },
        parent);
    zone->setToolTip("A panorama works best: its middle faces the camera. The device reflects it and takes its light.");
    return zone;
}

QWidget* EnvironmentPictureRow::makePicture(const std::filesystem::path& file, QWidget* parent) {
    StudioLightSectionRules* rules = &rules_;
    QPointer<EnvironmentPictureRow> self(this);
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new LightingThumbnail(file, row), 0, Qt::AlignVCenter);

    auto* texts = new QWidget(row);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* name = new QLabel(texts);
    name->setFont(KitLook::font(name, 12));
    const QString stem = QString::fromStdString(file.stem().string());
    name->setText(QFontMetricsF(name->font()).elidedText(stem, Qt::ElideMiddle, 180));
    name->setToolTip(stem);
    column->addWidget(name);
    auto* use = new ScenePageKit::TextButton("Use as Background", ScenePageKit::TextButton::Ink::accent, 11, texts);
    use->setToolTip("The same picture behind the device");
    QObject::connect(use, &QAbstractButton::clicked, use, [rules] { rules->useAsBackground(); });
    column->addWidget(use, 0, Qt::AlignLeft);
    line->addWidget(texts, 1);

    auto* remove = new LightingRemoveButton(row);
    remove->setToolTip("Back to the studio light");
    remove->setAccessibleName("Remove the lighting picture");
    QObject::connect(remove, &QAbstractButton::clicked, remove, [rules, self] {
        rules->removePicture();
        if (self) self->refresh();
    });
    line->addSpacing(4);
    line->addWidget(remove, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace nimbalo
