#include "NimbaloApp/inspector/widgets/scene/StudioLightSection.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/scene/StudioArt.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/RotationBall.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/EnvironmentPictureRow.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

using ostrel::Studio;
using ostrel::Style;

void studioTileArt(QPainter& p, const QRectF& area, Studio studio, const Pictures& pictures) {
    const auto& images = pictures.studioImages();
    const auto it = images.find(studio);
    if (it == images.end() || it->second.isNull()) return StudioArt::paint(p, area, studio);
    const QImage scaled =
        it->second.scaled((area.size() * 2).toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(area, scaled,
                QRectF(QPointF((scaled.width() - area.width() * 2) / 2, (scaled.height() - area.height() * 2) / 2),
                       area.size() * 2));
    // The badge: the light's drawing in the top right corner.
    const QRectF badge(area.right() - 4 - 22, area.top() + 4, 22, 15);
    QPainterPath clip;
    clip.addRoundedRect(badge, 3, 3);
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    StudioArt::paint(p, badge, studio);
    p.restore();
    KitLook::strokeInside(p, badge, 3, QColor::fromRgbF(1, 1, 1, 0.25f), 1);
}

}  // namespace

StudioLightContent::StudioLightContent(Features& window, const Style& resting, QWidget* parent, Scheduler& scheduler)
    : QWidget(parent), rules_(window) {
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    StudioLightSectionRules* rules = &rules_;
    const Pictures* pictures = &window.pictures;
    std::vector<TileItem<std::optional<Studio>>> tiles;
    for (const auto& row : StudioLightRules::lights())
        tiles.push_back({row.studio, row.title, row.help,
                         [pictures, studio = row.studio](QPainter& p, const QRectF& area, const QColor&, bool) {
                             studioTileArt(p, area, studio, *pictures);
                         }});
    lights_ = InspectorTiles::make<std::optional<Studio>>(
        "Studio",
        Binding<std::optional<Studio>>(
            [rules] { return rules->selected(); },
            [rules](const std::optional<Studio>& s) {
                if (s) rules->choose(*s);
            },
            ScenePageKit::styleWatch(model,
                                     [&model](Watches& w, const std::function<void()>& changed) {
                                         w.on(model.bindableEnvironmentImage(), changed);
                                     })),
        tiles, {3, 60, true, true},
        [rules](const std::optional<std::optional<Studio>>& s) { rules->hover(s ? *s : std::nullopt); }, scheduler,
        this);
    column->addWidget(lights_);

    picture_ = new EnvironmentPictureRow(model, rules_, this);
    column->addWidget(picture_);

    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    auto* sliders = new QWidget(row);
    auto* stack = new QVBoxLayout(sliders);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(pageSlider("Brightness", ScenePageKit::styleField(model, &Style::envIntensity), {0.2f, 6},
                                SliderFormat::multiplier, resting.envIntensity, sliders));
    stack->addWidget(pageSlider("Contrast", ScenePageKit::styleField(model, &Style::envContrast), {0.5f, 2},
                                SliderFormat::multiplier, resting.envContrast, sliders,
                                "Darker darks and brighter lights, on the device and in the background"));
    stack->addWidget(pageSlider("Screen glow", ScenePageKit::styleField(model, &Style::screenLight), {0, 1},
                                SliderFormat::percent, resting.screenLight, sliders,
                                "Light from the screen falling on the device's frame"));
    line->addWidget(sliders, 1);
    RotationBall::Setup ball;
    ball.title = "Light direction";
    ball.yaw = ScenePageKit::styleField(model, &Style::envYawDeg);
    ball.pitch = ScenePageKit::styleField(model, &Style::envPitchDeg);
    ball.yawRange = {-180, 180};
    ball.pitchRange = {-90, 90};
    auto* direction = new RotationBall(std::move(ball), KitSeams{}, row);
    direction->setToolTip("Drag to turn and tilt the light round the device");
    direction->setFixedWidth(84);
    line->addWidget(direction, 0, Qt::AlignVCenter);
    column->addWidget(row);

    auto* asBackground = new InspectorToggleRow(
        "Show as Background", ScenePageKit::styleField(model, &Style::envBackground), this);
    asBackground->setToolTip("The light itself behind the device: turning the camera swings it round");
    column->addWidget(asBackground);

    QPointer<InspectorTiles> grid(lights_);
    watches_.on(window.pictures.bindableStudioImages(), [grid] {
        if (!grid) return;
        for (size_t i = 0; i < grid->count(); ++i) grid->tile(i)->update();
    });
}

}  // namespace nimbalo
