#include "NimbaloApp/inspector/widgets/scene/ClipPrivacyAndTaps.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/FoundRow.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/TapEffectsSections.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using Edge = ClipPrivacyAndTapsRules::Edge;

QVBoxLayout* tightColumn(QWidget* w, int spacing) {
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QProgressBar* spinner(QWidget* parent) {
    auto* busy = new QProgressBar(parent);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(32, 6);
    return busy;
}

ScenePageKit::QuietLabel* wrapped(const std::string& text, QWidget* parent) {
    auto* label = new ScenePageKit::QuietLabel(QString::fromStdString(text), 11, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ClipPrivacyAndTaps::ClipPrivacyAndTaps(Features& window, ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent), window_(window), reduceMotion_(reduceMotion), rules_(window) {
    AppModel& m = window.model;
    Defaults* settings = m.settingsStore();
    auto* column = tightColumn(this, 0);
    column->addWidget(new InspectorGroupHeader("Privacy", this));

    crop_ = new InspectorSection("Crop", settings, InspectorSection::Options().withMotion(reduceMotion), this);
    auto* status = new InspectorToggleRow("Hide Status Bar", rules_.hideStatusBar(), crop_);
    status->setToolTip("Crops the clock, signal and battery off the top of the recording");
    crop_->addRow(status);
    crop_->addRow(new InspectorToggleRow("Hide Home Indicator", rules_.hideHomeIndicator(), crop_));
    column->addWidget(crop_);

    edges_ = new InspectorSection("Crop Edges", settings,
                                  InspectorSection::Options().startingCollapsed(true).withMotion(reduceMotion), this);
    auto edge = [this](const char* title, Edge e) {
        return pageSlider(title, rules_.edge(e), {0, 0.4f}, SliderFormat::percent, 0.0f, edges_);
    };
    edges_->addRow(new InspectorPair(edge("Top", Edge::top), edge("Bottom", Edge::bottom), edges_));
    edges_->addRow(new InspectorPair(edge("Left", Edge::left), edge("Right", Edge::right), edges_));
    column->addWidget(edges_);

    private_ = new InspectorSection("Private Info", settings,
                                    InspectorSection::Options().withId("clip.private").withMotion(reduceMotion), this);
    privatePart_ = new RebuiltPart(private_);
    private_->addRow(privatePart_);
    column->addWidget(private_);

    tapsPart_ = new RebuiltPart(this);
    column->addWidget(tapsPart_);

    QPointer<ClipPrivacyAndTaps> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(m.bindableCensors(), later);
    watches_.on(m.bindableTouches(), later);
    watches_.on(m.bindableFootage(), later);
    watches_.on(window.scans.bindableScanningPrivacy(), later);
    watches_.on(window.scans.bindablePrivacyStatus(), later);
    watches_.on(window.scans.bindableDetectingTaps(), later);
    watches_.on(window.scans.bindableTapStatus(), later);
    refresh();
}

void ClipPrivacyAndTaps::refresh() {
    std::string privateKey = rules_.privacyLine();
    for (const auto& kind : rules_.foundKinds()) privateKey += "|" + kind.label + ":" + std::to_string(kind.count);
    privatePart_->show(privateKey, [this](QWidget* parent) { return privateContent(parent); });

    const bool shows = rules_.showsTaps();
    if (tapsPart_->show(shows ? "taps" : "none", [this, shows](QWidget* parent) {
            statusPart_ = nullptr;
            effectsPart_ = nullptr;
            return shows ? tapsGroup(parent) : nullptr;
        }))
        return;
    if (!shows) return;
    const std::string status = rules_.firstLine() + "|" + rules_.statusLine().value_or("-") + "|" + rules_.icon() +
                               "|" + std::to_string(rules_.offersFind()) + std::to_string(rules_.canRemoveTaps());
    statusPart_->show(status, [this](QWidget* parent) { return tapStatus(parent); });
    effectsPart_->show(rules_.showsEffects() ? "effects" : "none", [this](QWidget* parent) -> QWidget* {
        return rules_.showsEffects() ? new TapEffectsSections(window_, parent) : nullptr;
    });
}

QWidget* ClipPrivacyAndTaps::privateContent(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = tightColumn(box, 8);
    if (window_.scans.scanningPrivacy()) {
        auto* row = new QWidget(box);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(spinner(row));
        h->addWidget(new ScenePageKit::QuietLabel("Reading the recording\u2026", 12, row));
        h->addStretch(1);
        column->addWidget(row);
    } else {
        column->addWidget(wrapped(rules_.privacyLine(), box));
    }
    for (const auto& kind : rules_.foundKinds()) column->addWidget(new FoundRow(window_, kind.label, kind.count, box));
    return box;
}

QWidget* ClipPrivacyAndTaps::tapsGroup(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = tightColumn(box, 0);
    column->addWidget(new InspectorGroupHeader("Taps", box));
    auto* detection = new InspectorSection("Detection", window_.model.settingsStore(),
                                           InspectorSection::Options().withId("clip.taps").withMotion(reduceMotion_),
                                           box);
    detection->setObjectName("detection");
    statusPart_ = new RebuiltPart(detection);
    detection->addRow(statusPart_);
    auto* adding = new InspectorToggleRow(
        "Click Preview to Add Taps",
        Binding<bool>::observed(window_.model.window().bindableAddingTaps(),
                                [w = &window_.model.window()](const bool& on) { w->setAddingTaps(on); }),
        detection);
    adding->setToolTip("Pause where the finger lands, then click that spot on the device");
    detection->addRow(adding);
    column->addWidget(detection);
    effectsPart_ = new RebuiltPart(box);
    column->addWidget(effectsPart_);

    const std::string status = rules_.firstLine() + "|" + rules_.statusLine().value_or("-") + "|" + rules_.icon();
    statusPart_->show(status, [this](QWidget* p) { return tapStatus(p); });
    effectsPart_->show(rules_.showsEffects() ? "effects" : "none", [this](QWidget* p) -> QWidget* {
        return rules_.showsEffects() ? new TapEffectsSections(window_, p) : nullptr;
    });
    return box;
}

QWidget* ClipPrivacyAndTaps::tapStatus(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    if (window_.scans.detectingTaps()) {
        h->addWidget(spinner(row), 0, Qt::AlignVCenter);
    } else {
        const bool none = window_.model.touches().isEmpty();
        auto* icon = new SymbolGlyph(QString::fromStdString(rules_.icon()), 16, row);
        icon->setObjectName("tapIcon");
        if (!none) icon->setInk(row->palette().color(QPalette::Highlight));
        h->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto* lines = new QWidget(row);
    auto* column = tightColumn(lines, 1);
    auto* first = new QLabel(QString::fromStdString(rules_.firstLine()), lines);
    first->setObjectName("tapSource");
    column->addWidget(first);
    if (const auto second = rules_.statusLine()) column->addWidget(wrapped(*second, lines));
    h->addWidget(lines, 1);

    auto* menuButton = new QToolButton(row);
    menuButton->setObjectName("tapMenu");
    menuButton->setIcon(Icons::icon("ellipsis.circle"));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setToolTip("Find, import or clear taps");
    menuButton->setAccessibleName("Tap options");
    auto* menu = new QMenu(menuButton);
    Features* w = &window_;
    ClipPrivacyAndTapsRules* rules = &rules_;
    if (rules_.offersFind())
        menu->addAction("Find Taps in Recording", menu, [w] { w->scans.detectTaps(false); });
    menu->addAction("Import Tap Log\u2026", menu, [w] { w->items.importTapLog(); });
    menu->addSeparator();
    auto* remove = menu->addAction("Remove All Taps", menu, [rules] { rules->removeAllTaps(); });
    remove->setEnabled(rules_.canRemoveTaps());
    menuButton->setMenu(menu);
    h->addWidget(menuButton, 0, Qt::AlignVCenter);
    return row;
}

QWidget* ClipPrivacyAndTaps::taps() const { return tapsPart_->current(); }
QToolButton* ClipPrivacyAndTaps::tapMenu() const {
    QWidget* shown = statusPart_ ? statusPart_->current() : nullptr;
    return shown ? shown->findChild<QToolButton*>("tapMenu") : nullptr;
}

}  // namespace nimbalo
