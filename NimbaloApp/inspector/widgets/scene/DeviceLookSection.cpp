#include "NimbaloApp/inspector/widgets/scene/DeviceLookSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/widgets/DeviceModelPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/PagePlaceholder.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceFinishSwatches.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using ostrel::Style;

QWidget* named(QWidget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QHBoxLayout* line(QWidget* w, int spacing = 6) {
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// A small button with a title, or a borderless one showing only a symbol.
QToolButton* smallButton(const QString& title, const char* symbol, const QString& help, QWidget* parent,
                         std::function<void()> action) {
    auto* b = new QToolButton(parent);
    if (!title.isEmpty()) b->setText(title);
    if (symbol) b->setIcon(Icons::icon(symbol));
    b->setToolButtonStyle(title.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(title.isEmpty());
    b->setToolTip(help);
    if (title.isEmpty()) b->setAccessibleName(help);
    QObject::connect(b, &QToolButton::clicked, b, [action = std::move(action)] { action(); });
    return b;
}

}  // namespace

DeviceLookSection::DeviceLookSection(Features& window, const PanelMakers& makers, const ostrel::PreviewQuery* preview,
                                     ReduceMotion* reduceMotion, QWidget* parent, Scheduler& scheduler)
    : QWidget(parent),
      window_(window),
      bezelPicker_(makers.bezelPicker),
      preview_(preview),
      scheduler_(scheduler),
      rules_(window.model, window) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    section_ = new InspectorSection("Device", window.model.settingsStore(),
                                    InspectorSection::Options().withMotion(reduceMotion), this);
    part_ = new RebuiltPart(section_);
    section_->addRow(part_);
    column->addWidget(section_);

    QPointer<DeviceLookSection> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    AppModel& m = window.model;
    watches_.on(m.bindableStyle(), later);
    watches_.on(m.bindableFoldMarkers(), later);
    watches_.on(m.bindableOuterVideo(), later);
    watches_.on(m.bindableFootage(), later);
    refresh();
}

// What the rows' shape depends on; values that sliders and wells drag are
// left out, so their controls stay while they are dragged.
std::string DeviceLookSection::shapeKey() const {
    const DeviceLookRows r = rules_.rows();
    const Style s = window_.model.style();
    const DeviceFinishes::Row finish = rules_.finishRow();
    std::string key = std::to_string(int(r.picker)) + "|" + r.pickerName.value_or("-") + "|" +
                      std::to_string(r.foldable) + std::to_string(r.corners) + std::to_string(r.finish) +
                      std::to_string(r.logo) + std::to_string(r.scroll) + "|" +
                      std::to_string(rules_.computerRecording()) + std::to_string(rules_.frameChosen()) +
                      std::to_string(rules_.modelChosen()) + "|" + std::to_string(int(s.deviceSize)) + "|" +
                      std::to_string(int(finish.current.kind)) + std::to_string(int(finish.current.color)) + "|" +
                      rules_.logoHelp().substr(0, 8) + "|" + rules_.coverName().value_or("-");
    for (const auto& fold : rules_.foldRows()) key += "|" + fold.label + fold.time + fold.id.string();
    return key;
}

void DeviceLookSection::refresh() {
    part_->show(shapeKey(), [this](QWidget* parent) { return build(parent); });
    if (auto* f = finish()) f->setClayRgb(window_.model.style().clayColor);
}

QWidget* DeviceLookSection::build(QWidget* parent) {
    AppModel& m = window_.model;
    const DeviceLookRows rows = rules_.rows();
    auto* content = new QWidget(parent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    if (rows.picker != DevicePickerKind::none) column->addWidget(pickerRow(rows, content));
    if (rows.foldable) column->addWidget(foldRows(content));

    auto* style = InspectorSegmented::make<DeviceLookKind>(
        QStringLiteral("Style"), rules_.kindBinding(), DeviceLookSectionRules::kindItems(rules_.modelChosen()),
        content);
    style->setToolTip(DeviceLookSectionRules::kStyleHelp);
    column->addWidget(named(style, "style"));

    if (rows.corners)
        column->addWidget(named(pageSlider("Corners", ScenePageKit::styleField(m, &Style::screenCorner), {0, 0.12f},
                                           SliderFormat::percent, ostrel::defaultStyle().screenCorner, content,
                                           "How round the screen's corners are: square for a web page, rounder "
                                           "for a Mac window"),
                                "corners"));

    auto* orientation = InspectorSegmented::make<float>(QStringLiteral("Orientation"),
                                                        ScenePageKit::styleField(m, &Style::deviceRollDeg),
                                                        DeviceLookSectionRules::orientationItems(), content);
    orientation->setToolTip(DeviceLookSectionRules::kOrientationHelp);
    column->addWidget(named(orientation, "orientation"));

    if (rows.finish) {
        const DeviceFinishes::Row r = rules_.finishRow();
        DeviceLookSectionRules* rules = &rules_;
        auto* swatches = new DeviceFinishSwatches(
            rules_.finishBinding(), rules_.clayColourBinding(), r.flat, r.hasFrameColours, r.colors, r.clayRgb,
            [rules](const std::optional<DeviceFinish>& f) { rules->previewFinish(f); }, content, scheduler_);
        column->addWidget(named(swatches, "finish"));
    }
    if (rows.logo) {
        auto* logo = new InspectorToggleRow("Logo", ScenePageKit::styleField(m, &Style::deviceLogo), content);
        logo->setToolTip(QString::fromStdString(rules_.logoHelp()));
        column->addWidget(named(logo, "logo"));
    }
    if (rows.scroll) {
        auto* scroll =
            new InspectorToggleRow("Scroll Long Screenshot", ScenePageKit::styleField(m, &Style::scrollScreen), content);
        scroll->setToolTip("Shows the top of the screenshot and scrolls down to the bottom over the video");
        column->addWidget(named(scroll, "scroll"));
    }
    return content;
}

QWidget* DeviceLookSection::pickerRow(const DeviceLookRows& rows, QWidget* parent) {
    if (rows.picker == DevicePickerKind::bezel) {
        const std::string name = rows.pickerName.value_or("");
        if (bezelPicker_) return named(bezelPicker_(window_, name, parent), "picker");
        return named(new PagePlaceholder("Bezel Picker", QString::fromStdString(name), parent), "picker");
    }
    return named(new DeviceModelPicker(window_, rows.pickerName, std::nullopt, parent), "picker");
}

QWidget* DeviceLookSection::foldRows(QWidget* parent) {
    AppModel& m = window_.model;
    DeviceLookSectionRules* rules = &rules_;
    auto* box = new QWidget(parent);
    box->setObjectName("foldable");
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* pose = InspectorSegmented::make<ostrel::Foldcast>(QStringLiteral("Ruvi"), rules_.poseBinding(),
                                                           DeviceLookSectionRules::poseItems(), box);
    pose->setToolTip(DeviceLookSectionRules::kPoseHelp);
    column->addWidget(pose);
    column->addWidget(pageSlider("Fold angle", ScenePageKit::styleField(m, &Style::duoFoldDeg), {0, 180},
                                 SliderFormat::degrees, rules_.naturalAngle(), box,
                                 "Continuous hinge opening angle: 0\u00b0 closed (outer cover screen) to 180\u00b0 "
                                 "flat open (inner display)"));

    auto* cover = new QWidget(box);
    auto* coverRow = line(cover);
    coverRow->addWidget(new RowLabel("Outer screen", cover));
    coverRow->addStretch(1);
    if (const auto name = rules_.coverName()) {
        auto* file = new ScenePageKit::QuietLabel(QString(), 11, cover);
        file->setText(file->fontMetrics().elidedText(QString::fromStdString(*name), Qt::ElideMiddle, 150));
        coverRow->addWidget(file);
        coverRow->addWidget(smallButton({}, "arrow.triangle.2.circlepath", "Replace paired outer cover screen video",
                                        cover, [rules] { rules->chooseCoverVideo(); }));
        coverRow->addWidget(smallButton({}, "xmark.circle.fill", "Remove paired outer screen", cover,
                                        [rules] { rules->clearCoverVideo(); }));
    } else {
        coverRow->addWidget(smallButton("Add Cover Video\u2026", nullptr,
                                        "Attach a separate outer cover display recording or screenshot so both "
                                        "screens play in sync",
                                        cover, [rules] { rules->chooseCoverVideo(); }));
    }
    column->addWidget(cover);

    auto* animation = new QWidget(box);
    auto* animationRow = line(animation);
    animationRow->addWidget(new RowLabel("Fold Animation", animation));
    animationRow->addStretch(1);
    animationRow->addWidget(smallButton("Add at Playhead", "book.pages",
                                        "Smoothly fold or unfold the iPhone Duo at the playhead", animation,
                                        [rules] { rules->addFoldAtPlayhead(); }));
    column->addWidget(animation);

    for (const FoldRow& fold : rules_.foldRows()) {
        auto* row = new QWidget(box);
        auto* h = line(row);
        auto* glyph = new SymbolGlyph(QString::fromStdString(fold.symbol), 11, row);
        glyph->setInk(QColor::fromRgbF(0.46f, 0.58f, 0.98f));
        h->addWidget(glyph);
        h->addWidget(new QLabel(QString::fromStdString(fold.label), row));
        h->addStretch(1);
        h->addWidget(new ScenePageKit::QuietLabel(QString::fromStdString(fold.time), 11, row));
        const ostrel::Uuid id = fold.id;
        h->addWidget(smallButton({}, "slider.horizontal.3", "Edit fold keyframe", row, [rules, id] {
            rules->selectFold(id);
        }));
        h->addWidget(smallButton({}, "xmark.circle.fill", "Remove fold keyframe", row, [rules, id] {
            rules->removeFold(id);
        }));
        column->addWidget(row);
    }
    return box;
}

QWidget* DeviceLookSection::find(const char* name) const {
    QWidget* shown = part_->current();
    return shown ? shown->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

QWidget* DeviceLookSection::picker() const { return find("picker"); }
QWidget* DeviceLookSection::foldable() const { return find("foldable"); }
QWidget* DeviceLookSection::corners() const { return find("corners"); }
DeviceFinishSwatches* DeviceLookSection::finish() const { return static_cast<DeviceFinishSwatches*>(find("finish")); }
QWidget* DeviceLookSection::logo() const { return find("logo"); }
QWidget* DeviceLookSection::scroll() const { return find("scroll"); }

}  // namespace nimbalo
