#include "NimbaloApp/inspector/widgets/scene/StageSection.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/scene/StageArt.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

using ostrel::Stage;

// A picture of scale 2 filling the area, cropped to it.
void stageFill(QPainter& p, const QImage& image, const QRectF& area) {
    const QImage scaled =
        image.scaled((area.size() * 2).toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(area, scaled,
                QRectF(QPointF((scaled.width() - area.width() * 2) / 2, (scaled.height() - area.height() * 2) / 2),
                       area.size() * 2));
}

void noDeskTileArt(QPainter& p, const QRectF& area) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, QColor::fromRgbF(0.22f, 0.22f, 0.22f));
    g.setColorAt(1, QColor::fromRgbF(0.08f, 0.08f, 0.08f));
    p.fillRect(area, g);
    const QRectF square(area.center() - QPointF(8, 10), QSizeF(16, 16));
    KitLook::drawSymbol(p, "rectangle.dashed", square, QColor::fromRgbF(1, 1, 1, 0.65f), ScenePageKit::kSceneSymbol);
}

// One workspace prop: its symbol and title on a rounded chip, lit while on.
class StagePropChip : public QAbstractButton {
public:
    StagePropChip(const StageRules::PropRow& row, QWidget* parent) : QAbstractButton(parent), row_(row) {
        setText(row.title);
        setAccessibleName(row.title);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setOn(bool on) {
        on_ = on;
        setCheckable(true);
        setChecked(on);
        update();
    }
    bool on() const { return on_; }
    QSize sizeHint() const override { return QSize(60, 24); }

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = KitLook::accent(this), primary = KitLook::primary(this);
        p.setPen(Qt::NoPen);
        p.setBrush(on_ ? KitLook::faded(accent, 0.2) : KitLook::faded(primary, 0.05));
        p.drawRoundedRect(r, 6, 6);
        KitLook::strokeInside(p, QRectF(rect()), 6, on_ ? KitLook::faded(accent, 0.65) : KitLook::faded(primary, 0.08),
                              1);
        const QColor ink = on_ ? primary : KitLook::secondary(this);
        const QFont f = KitLook::font(this, 11, QFont::Medium);
        const double textWidth = std::min(QFontMetricsF(f).horizontalAdvance(text()), width() - 12.0 - 16);
        const double left = (width() - (12 + 4 + textWidth)) / 2;
        KitLook::drawSymbol(p, QString(row_.symbol), QRectF(left, (height() - 12) / 2.0, 12, 12), ink,
                            ScenePageKit::kSceneSymbol);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(left + 16, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   KitLook::elided(text(), f, textWidth + 1));
    }

private:
    StageRules::PropRow row_;
    bool on_ = false;
};

}  // namespace

StageSection::StageSection(Features& window, StagePorts ports, ReduceMotion* reduceMotion, QWidget* parent,
                           Scheduler& scheduler)
    : QWidget(parent), window_(window), rules_(window, std::move(ports)) {
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    section_ = new InspectorSection("Desk Stage", model.settingsStore(),
                                    InspectorSection::Options().withMotion(reduceMotion), this);
    column->addWidget(section_);

    StageSectionRules* rules = &rules_;
    Pictures* pictures = &window.pictures;
    std::vector<TileItem<Stage>> tiles;
    for (const auto& row : StageRules::desks())
        tiles.push_back({row.stage, row.title, row.help, [pictures, stage = row.stage](QPainter& p, const QRectF& area,
                                                                                       const QColor&, bool) {
                             if (stage == Stage::none) return noDeskTileArt(p, area);
                             const auto& images = pictures->stageImages();
                             if (const auto it = images.find(stage); it != images.end() && !it->second.isNull())
                                 return stageFill(p, it->second, area);
                             StageArt::paint(p, area, stage);
                         }});
    desks_ = InspectorTiles::make<Stage>(
        "Desk Stage",
        Binding<Stage>([rules] { return rules->desk(); }, [rules](const Stage& s) { rules->chooseDesk(s); },
                       ScenePageKit::styleWatch(model)),
        tiles, {3, 60, true, true}, [rules](const std::optional<Stage>& s) { rules->hoverDesk(s); }, scheduler,
        section_);
    section_->addRow(desks_);
    rows_ = new RebuiltPart(section_);
    section_->addRow(rows_);

    QPointer<StageSection> self(this);
    const auto again = [self] {
        if (self) self->refresh();
    };
    watches_.on(model.bindableStyle(), again);
    watches_.on(model.bindableExtraTracks(), again);
    watches_.on(window.pictures.bindableStageImages(), [self] {
        if (self) self->desks_->update();
        if (self)
            for (size_t i = 0; i < self->desks_->count(); ++i) self->desks_->tile(i)->update();
    });
    refresh();
}

QWidget* StageSection::deskRows() const { return rows_->current(); }

void StageSection::refresh() {
    const auto& s = window_.model.style();
    std::string key;
    if (rules_.showsDeskRows())
        key = std::string("desk") + (s.stageProps ? " props" : "") + (rules_.hasDeviceTracks() ? " tracks" : "");
    rows_->show(key, [this](QWidget* parent) -> QWidget* {
        if (!rules_.showsDeskRows()) return nullptr;
        return makeDeskRows(parent);
    });
    if (QWidget* rows = rows_->current())
        for (auto* w : rows->findChildren<QAbstractButton*>())
            if (auto* chip = dynamic_cast<StagePropChip*>(w)) {
                for (const auto& row : StageRules::props())
                    if (row.title == chip->text()) chip->setOn(rules_.propOn(row.prop));
            }
}

QWidget* StageSection::makeDeskRows(QWidget* parent) {
    AppModel& model = window_.model;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    std::vector<SegmentItem<ostrel::StageMood>> moods;
    for (const auto& row : StageRules::moods()) moods.push_back({row.mood, row.title, "", 0});
    auto* mood = InspectorSegmented::make<ostrel::StageMood>(
        QString("Lighting"), ScenePageKit::styleField(model, &ostrel::Style::stageMood), moods, box);
    mood->setToolTip(
        "Overrides the time-of-day lighting across any desk: Auto, crisp Daylight, warm Golden Hour blinds, or "
        "late-night studio");
    column->addWidget(mood);

    auto* props = new InspectorToggleRow("Workspace Props", ScenePageKit::styleField(model, &ostrel::Style::stageProps),
                                         box);
    props->setToolTip(
        "Places the architectural desk lamp, botanical planter, wall art, keyboard, trackpad, coffee cup, or MagSafe "
        "stand in the studio");
    column->addWidget(props);

    if (model.style().stageProps) {
        auto* grid = new QWidget(box);
        auto* cells = new QGridLayout(grid);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(6);
        int i = 0;
        StageSectionRules* rules = &rules_;
        for (const auto& row : StageRules::props()) {
            auto* chip = new StagePropChip(row, grid);
            chip->setOn(rules_.propOn(row.prop));
            QObject::connect(chip, &QAbstractButton::clicked, chip, [rules, prop = row.prop] { rules->toggleProp(prop); });
            cells->addWidget(chip, i / 2, i % 2);
            ++i;
        }
        column->addWidget(grid);
    }

    auto* companion = new ScenePageKit::SymbolPill("laptopcomputer.and.iphone",
                                                   QString::fromStdString(rules_.companionTitle()), box);
    companion->setToolTip(QString::fromStdString(rules_.companionHelp()));
    companion->setEnabled(rules_.canPressCompanion());
    StageSectionRules* rules = &rules_;
    QObject::connect(companion, &QAbstractButton::clicked, companion, [rules] { rules->pressCompanion(); });
    column->addWidget(companion);
    return box;
}

}  // namespace nimbalo
