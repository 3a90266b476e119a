#include "NimbaloApp/inspector/widgets/features/BrandKitSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/features/BrandKitRules.h"
#include "NimbaloApp/inspector/widgets/FontPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

template <class T, class Field>
Binding<T> kitPart(const Binding<ostrel::BrandKit>& kit, Field field) {
    return kit.map<T>([field](const ostrel::BrandKit& k) { return k.*field; },
                      [field](ostrel::BrandKit& k, const T& v) { k.*field = v; });
}

}  // namespace

BrandKitSection::BrandKitSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent,
                                 ColorPanelLink* colours)
    : QWidget(parent), window_(window), kit_(window.brand.binding()) {
    Features* w = &window;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection(
        "Brand Kit", window.model.settingsStore(),
        InspectorSection::Options().withId("brandKit").startingCollapsed(true).withMotion(reduceMotion), this);

    auto* note = new QLabel(brandrules::note, section_);
    note->setWordWrap(true);
    note->setFont(KitLook::font(note, 12));
    QPalette ink = note->palette();
    ink.setColor(QPalette::WindowText, KitLook::secondary(note));
    note->setPalette(ink);

    name_ = new QLineEdit(section_);
    name_->setPlaceholderText("Your app");
    name_->setMaximumWidth(150);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        ostrel::BrandKit k = kit_.get();
        k.name = text.toStdString();
        kit_.set(k);
    });
    auto* nameRow = new InspectorRow("Name", name_, section_);

    // Either "Choose…" or the logo's name with its remove button.
    auto* logo = new QWidget(section_);
    auto* logoLine = new QHBoxLayout(logo);
    logoLine->setContentsMargins(0, 0, 0, 0);
    choose_ = new QPushButton("Choose\u2026", logo);
    connect(choose_, &QPushButton::clicked, this, [w] { w->brand.chooseLogo(); });
    logoRow_ = new QWidget(logo);
    auto* shownLogo = new QHBoxLayout(logoRow_);
    shownLogo->setContentsMargins(0, 0, 0, 0);
    shownLogo->setSpacing(6);
    logoName_ = new QLabel(logoRow_);
    logoName_->setFont(KitLook::font(logoName_, 12));
    remove_ = new QToolButton(logoRow_);
    remove_->setIcon(Icons::icon("xmark.circle.fill"));
    remove_->setAutoRaise(true);
    remove_->setAccessibleName("Remove brand logo");
    remove_->setToolTip("Remove brand logo");
    connect(remove_, &QToolButton::clicked, this, [this] {
        ostrel::BrandKit k = kit_.get();
        k.logo.reset();
        kit_.set(k);
    });
    shownLogo->addWidget(logoName_, 0, Qt::AlignVCenter);
    shownLogo->addWidget(remove_, 0, Qt::AlignVCenter);
    logoLine->addWidget(choose_);
    logoLine->addWidget(logoRow_);
    auto* logoRow = new InspectorRow("Logo", logo, section_);

    primary_ = new InspectorColorRow(
        "Primary", "Brand primary colour",
        kit_.map<QColor>([](const ostrel::BrandKit& k) { return brandrules::shown(k.primary); },
                         [](ostrel::BrandKit& k, const QColor& c) { k.primary = brandrules::picked(k.primary, c); }),
        colours, section_);
    primary_->setToolTip(brandrules::primaryHelp);
    accent_ = new InspectorColorRow(
        "Accent", "Brand accent colour",
        kit_.map<QColor>([](const ostrel::BrandKit& k) { return brandrules::shown(k.accentColor()); },
                         [](ostrel::BrandKit& k, const QColor& c) { k.accent = brandrules::picked(k.accentColor(), c); }),
        colours, section_);
    accent_->setToolTip(brandrules::accentHelp);

    font_ = new FontPicker(kitPart<std::string>(kit_, &ostrel::BrandKit::font), section_);
    auto* fontRow = new InspectorRow("Font", font_, section_);

    corner_ = new InspectorToggleRow("Logo in the corner", kitPart<bool>(kit_, &ostrel::BrandKit::logoInCorner),
                                     section_);
    corner_->setToolTip(brandrules::cornerHelp);

    apply_ = symbolPill("paintbrush.pointed", "Apply to This Video", section_);
    connect(apply_, &QAbstractButton::clicked, this, [w] { w->brand.apply(); });

    for (QWidget* row : {static_cast<QWidget*>(note), static_cast<QWidget*>(nameRow), static_cast<QWidget*>(logoRow),
                         static_cast<QWidget*>(primary_), static_cast<QWidget*>(accent_),
                         static_cast<QWidget*>(fontRow), static_cast<QWidget*>(corner_),
                         static_cast<QWidget*>(apply_)})
        section_->addRow(row);
    column->addWidget(section_);

    QPointer<BrandKitSection> self(this);
    watch_ = kit_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

void BrandKitSection::refresh() {
    const ostrel::BrandKit k = kit_.get();
    const QString name = QString::fromStdString(k.name);
    if (name_->text() != name) name_->setText(name);  // never while typing the same
    const bool hasLogo = k.logo.has_value();
    choose_->setVisible(!hasLogo);
    logoRow_->setVisible(hasLogo);
    const QString file = QString::fromStdString(brandrules::logoName(k));
    logoName_->setText(logoName_->fontMetrics().elidedText(file, Qt::ElideMiddle, 130));
    logoName_->setToolTip(file);
    // The row sized itself for the other control: ask it again.
    logoRow_->parentWidget()->updateGeometry();
    corner_->refresh();
    corner_->setEnabled(brandrules::cornerEnabled(k));
    font_->refresh();
    apply_->setEnabled(brandrules::canApply(k));
}

}  // namespace nimbalo
