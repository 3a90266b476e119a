#include "NimbaloApp/inspector/widgets/features/RenderedSceneSection.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using ostrel::SceneLibrary::Shot;

// The "None" tile: a dark fall with a dashed frame.
void paintNoRenderedScene(QPainter& painter, const QRectF& area, const QColor&, bool) {
    QLinearGradient fall(area.topLeft(), area.bottomLeft());
    fall.setColorAt(0, QColor::fromRgbF(0.22f, 0.22f, 0.22f));
    fall.setColorAt(1, QColor::fromRgbF(0.08f, 0.08f, 0.08f));
    painter.fillRect(area, fall);
    QColor ink(Qt::white);
    ink.setAlphaF(0.65f);
    Icons::paint(painter, QRectF(area.center() - QPointF(8, 8), QSizeF(16, 16)), "rectangle.dashed", ink);
}

// `poster`: an installed shot's own, drawn at full strength; otherwise the
// catalogue's (or a flat grey while there is none), drawn faint.
TileArt renderedSceneArt(std::optional<QImage> poster, bool full, bool installed, std::optional<double> progress) {
    return [poster = std::move(poster), full, installed, progress](QPainter& painter, const QRectF& area,
                                                                  const QColor&, bool) {
        painter.save();
        painter.setClipRect(area);
        if (!full) painter.setOpacity(0.55);
        if (poster && !poster->isNull()) {
            const QSizeF size = QSizeF(poster->size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size), *poster);
        } else {
            painter.fillRect(area, QColor::fromRgbF(0.16f, 0.16f, 0.16f));
        }
        painter.setOpacity(1);
        const QRectF mark(area.center() - QPointF(8, 8), QSizeF(16, 16));
        if (progress) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
            painter.drawEllipse(mark);
            painter.setPen(QPen(Qt::white, 2));
            painter.drawArc(mark, 90 * 16, -int(360 * 16 * std::clamp(*progress, 0.0, 1.0)));
        } else if (!installed) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 115));
            painter.drawEllipse(mark);
            Icons::paint(painter, mark.adjusted(3, 3, -3, -3), "arrow.down", Qt::white);
        }
        painter.restore();
    };
}

}  // namespace

RenderedSceneSection::RenderedSceneSection(AppModel& model, renderedscene::Library library,
                                           ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent), model_(model), state_(model, std::move(library)) {
    setObjectName("renderedSceneSection");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection(renderedscene::kTitle, model.settingsStore(),
                                    InspectorSection::Options().withId(renderedscene::kTitle).withMotion(reduceMotion),
                                    this);
    section_->setToolTip(renderedscene::kHelp);
    column->addWidget(section_);
    state_.changed = [this] { refresh(); };
    watches_.on(model.bindableScene(), [this] { refresh(); });
    refresh();
}

RenderedSceneSection::~RenderedSceneSection() { state_.changed = nullptr; }

void RenderedSceneSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    state_.load();
}

QWidget* RenderedSceneSection::screenPicker() const { return content_ ? content_->findChild<QWidget*>("Recording On") : nullptr; }
QWidget* RenderedSceneSection::brightness() const {
    return content_ ? content_->findChild<QWidget*>("Screen Brightness") : nullptr;
}

std::string RenderedSceneSection::shapeKey() const {
    std::string key = model_.scene() ? "scene:" + model_.scene()->id : "none";
    for (const auto& shot : state_.shots()) {
        key += "|" + shot.id + (shot.installed ? "+" : "-") + (state_.posters().count(shot.id) ? "p" : "") +
               (state_.offeredPosters().count(shot.id) ? "o" : "");
        if (auto it = state_.downloading().find(shot.id); it != state_.downloading().end())
            key += "@" + std::to_string(int(it->second * 100));
    }
    if (state_.problem()) key += "!" + *state_.problem();
    return key;
}

void RenderedSceneSection::refresh() {
    // The holder stays on screen, empty, so that each appearance loads the list.
    section_->setVisible(state_.visible());
    const std::string key = shapeKey();
    if (built_ && key == builtKey_) return;
    builtKey_ = key;
    built_ = true;
    build();
}

void RenderedSceneSection::build() {
    if (content_) {
        content_->hide();
        content_->deleteLater();  // a tile of it may be the one that was clicked
    }
    content_ = new QWidget(section_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    std::vector<TileItem<std::optional<std::string>>> items;
    items.push_back({std::nullopt, "None", std::string(renderedscene::kNoneHelp), paintNoRenderedScene});
    for (const auto& shot : state_.shots()) {
        std::optional<QImage> poster;
        bool full = false;
        if (auto it = state_.posters().find(shot.id); it != state_.posters().end()) {
            poster = it->second;
            full = true;
        } else if (auto faint = state_.offeredPosters().find(shot.id); faint != state_.offeredPosters().end()) {
            poster = faint->second;
        }
        std::optional<double> progress;
        if (auto it = state_.downloading().find(shot.id); it != state_.downloading().end()) progress = it->second;
        items.push_back({shot.id, renderedscene::tileTitle(shot), renderedscene::tileHelp(shot),
                         renderedSceneArt(std::move(poster), full, shot.installed, progress)});
    }
    AppModel* m = &model_;
    renderedscene::Section* state = &state_;
    Binding<std::optional<std::string>> selection(
        [m]() -> std::optional<std::string> {
            return m->scene() ? std::optional<std::string>(m->scene()->id) : std::nullopt;
        },
        [state](const std::optional<std::string>& id) { state->choose(id); });
    InspectorTiles::Look look;
    look.columns = 3;
    look.height = 60;
    look.fills = true;
    look.showsTitles = true;
    tiles_ = InspectorTiles::make(renderedscene::kTitle, selection, items, look, {}, QtScheduler::shared(), content_);
    tiles_->setObjectName("sceneTiles");
    column->addWidget(tiles_);

    if (model_.scene()) {
        ValueSlider::Setup bright;
        bright.title = "Screen Brightness";
        bright.value = Binding<float>([m] { return m->scene() ? m->scene()->brightness : 0.9f; },
                                      [m](const float& v) { SceneEdits::setSceneBrightness(*m, v); },
                                      [m](std::function<void()> changed) -> std::shared_ptr<void> {
                                          return std::make_shared<QPropertyNotifier>(
                                              m->bindableScene().addNotifier(std::move(changed)));
                                      });
        bright.range = {0.4f, 1.3f};
        bright.format = SliderFormat::percent;
        bright.defaultValue = 0.9f;
        auto* slider = new ValueSlider(std::move(bright), KitSeams{}, content_);
        slider->setObjectName("Screen Brightness");
        slider->setToolTip(renderedscene::kBrightnessHelp);
        column->addWidget(slider);
        if (const Shot* shot = state_.currentShot(); shot && shot->screens.size() >= 2) {
            std::vector<PickerItem<std::optional<std::string>>> screens{{std::nullopt, "Automatic"}};
            for (const auto& name : shot->screens) screens.push_back({name, renderedscene::capitalised(name)});
            Binding<std::optional<std::string>> screen(
                [m] { return m->scene() ? m->scene()->mainScreen : std::nullopt; },
                [m](const std::optional<std::string>& v) { SceneEdits::setSceneScreen(*m, v); },
                [m](std::function<void()> changed) -> std::shared_ptr<void> {
                    return std::make_shared<QPropertyNotifier>(m->bindableScene().addNotifier(std::move(changed)));
                });
            auto* picker = InspectorPicker::make("Recording On", screen, screens, content_);
            picker->setObjectName("Recording On");
            picker->setToolTip(renderedscene::kScreenHelp);
            column->addWidget(picker);
        }
    }
    if (state_.problem()) {
        auto* problem = new QLabel(QString::fromStdString(*state_.problem()), content_);
        problem->setObjectName("sceneProblem");
        problem->setWordWrap(true);
        QFont small = problem->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        problem->setFont(small);
        QPalette p = problem->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
        problem->setPalette(p);
        column->addWidget(problem);
    }
    section_->addRow(content_);
    content_->show();  // made after the section was shown
}

}  // namespace nimbalo
