#include "NimbaloApp/inspector/widgets/multidevice/MultiDeviceSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace SectionRules = MultiDeviceSectionRules;
namespace MdLook = KitLook;

namespace {

// A borderless caption button: a symbol, then an optional title.
class MultiDeviceGlyphButton : public QAbstractButton {
public:
    MultiDeviceGlyphButton(const QString& symbol, const QString& title, bool secondary, QWidget* parent)
        : QAbstractButton(parent), symbol_(symbol), secondary_(secondary) {
        setText(title);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
    }
    QSize sizeHint() const override {
        const QFontMetricsF m(MdLook::font(this, 11, QFont::Medium));
        const double title = text().isEmpty() ? 0 : m.horizontalAdvance(text()) + 4;
        return QSize(int(std::ceil(14 + title)), 18);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = secondary_ ? MdLook::secondary(this) : MdLook::accent(this);
        const QColor drawn = isDown() ? MdLook::faded(ink, 0.6) : ink;
        MdLook::drawSymbol(p, symbol_, QRectF(0, (height() - 12) / 2.0, 12, 12), drawn);
        if (text().isEmpty()) return;
        p.setFont(MdLook::font(this, 11, QFont::Medium));
        p.setPen(drawn);
        p.drawText(QRectF(16, 0, width() - 16, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString symbol_;
    bool secondary_;
};

QLabel* multiDeviceCaption(const QString& text, QWidget* parent, bool secondary = true) {
    auto* label = new QLabel(text, parent);
    label->setFont(MdLook::font(label, 11));
    if (secondary) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, MdLook::secondary(label));
        label->setPalette(pal);
    }
    return label;
}

// The layout strip's capsule behind its six buttons.
class MultiDeviceLayoutStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        MdLook::fillCapsule(p, QRectF(rect()), MdLook::faded(MdLook::primary(this), 0.06));
    }
};

QHBoxLayout* multiDeviceRow(QWidget* host, int spacing) {
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

}  // namespace

// ---- pills and layout buttons

DevicePillButton::DevicePillButton(DevicePill pill, QWidget* parent) : QAbstractButton(parent), pill_(std::move(pill)) {
    setText(QString::fromStdString(pill_.name));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
}

QSize DevicePillButton::sizeHint() const {
    const QFontMetricsF m(MdLook::font(this, 11, QFont::Medium));
    return QSize(int(std::ceil(8 + 11 + 4 + m.horizontalAdvance(text()) + 8)), 22);
}

void DevicePillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(pill_.opacity);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = MdLook::accent(this);
    MdLook::fillCapsule(p, r, pill_.selected ? MdLook::faded(accent, 0.2) : MdLook::faded(MdLook::primary(this), 0.06));
    if (pill_.selected) MdLook::strokeInside(p, r, r.height() / 2, accent, 1);
    const QColor ink = MdLook::primary(this);
    MdLook::drawSymbol(p, QString::fromStdString(pill_.symbol), QRectF(8, (height() - 11) / 2.0, 11, 11), ink);
    p.setFont(MdLook::font(this, 11, QFont::Medium));
    p.setPen(ink);
    p.drawText(QRectF(8 + 11 + 4, 0, width() - 8 - 11 - 4 - 8, height()), Qt::AlignVCenter | Qt::AlignLeft,
               MdLook::elided(text(), p.font(), width() - 8 - 11 - 4 - 8));
}

LayoutStripButton::LayoutStripButton(LayoutButton layout, QWidget* parent)
    : QAbstractButton(parent), layout_(std::move(layout)) {
    setAccessibleName(QString::fromStdString(layout_.title));
    setToolTip(QString::fromStdString(layout_.help));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LayoutStripButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = MdLook::primary(this);
    if (layout_.active) MdLook::fillCapsule(p, QRectF(rect()), MdLook::faded(primary, 0.14));
    const QRectF square(width() / 2.0 - 7, height() / 2.0 - 7, 14, 14);
    MdLook::drawSymbol(p, QString::fromStdString(layout_.symbol), square,
                     layout_.active ? primary : MdLook::secondary(this));
}

// ---- the section

MultiDeviceSection::MultiDeviceSection(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName("multiDeviceSection");
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new InspectorGroupHeader("Multi-Device Scene", this));
    section_ = new InspectorSection("Devices & Layout", model.settingsStore(),
                                    InspectorSection::Options().withId("multidevice"), this);
    devices_ = new RebuiltPart(section_);
    section_->addRow(devices_);

    auto* header = new QWidget(section_);
    auto* headerRow = multiDeviceRow(header, 6);
    headerRow->addWidget(multiDeviceCaption("Mid-Clip Rotation", header, false));
    headerRow->addStretch(1);
    addRotation_ = symbolPill("rotate.right", "Add at Playhead", header);
    addRotation_->setToolTip("Smoothly rotate the device (e.g. portrait to landscape) at the playhead");
    // The pill's label lives in its own layout, so its width comes from there.
    addRotation_->setMinimumWidth(addRotation_->layout()->sizeHint().width());
    Features* w = &window;
    connect(addRotation_, &QAbstractButton::clicked, this,
            [w] { w->multiDevice.addRotationMarker(std::nullopt, false); });
    headerRow->addWidget(addRotation_);
    section_->addRow(header);
    rotations_ = new RebuiltPart(section_);
    section_->addRow(rotations_);
    column->addWidget(section_);

    QPointer<MultiDeviceSection> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(model.bindableExtraTracks(), later);
    watches_.on(model.bindableSelection(), later);
    watches_.on(model.bindableActiveLayout(), later);
    watches_.on(model.bindableRotationMarkers(), later);
    refresh();
}

void MultiDeviceSection::refresh() {
    AppModel& model = window_.model;
    Features* w = &window_;
    const auto devices = SectionRules::devices(model);
    const auto pills = SectionRules::pills(devices, model.selection());
    const auto layouts = SectionRules::layouts(model.activeLayout());
    const bool linked = allDevicesLinked(model.extraTracks());
    // Everything the block draws makes its key, so an unchanged block stays put.
    std::string key = devices.empty() ? "none" : SectionRules::countText(devices) + (linked ? "|linked" : "|free");
    for (const auto& p : pills)
        key += "|" + p.name + p.symbol + (p.selected ? "*" : "") + std::to_string(p.opacity) +
               (p.track ? p.track->string() : "");
    for (const auto& l : layouts)
        if (l.active) key += "|" + l.title;
    devices_->show(key, [w, devices, pills, layouts](QWidget* parent) -> QWidget* {
        auto* block = new QWidget(parent);
        auto* col = new QVBoxLayout(block);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(12);
        if (devices.empty()) {
            auto* add = symbolPill("plus.rectangle.on.rectangle", "Add Another Device\u2026", block);
            add->setObjectName("addAnotherDevice");
            add->setToolTip(SectionRules::kAddHelp);
            QObject::connect(add, &QAbstractButton::clicked, block, [w] { w->multiDevice.chooseDeviceTrack(); });
            col->addWidget(add);
            return block;
        }
        auto* list = new QWidget(block);
        auto* listCol = new QVBoxLayout(list);
        listCol->setContentsMargins(0, 0, 0, 0);
        listCol->setSpacing(6);
        auto* head = new QWidget(list);
        auto* headRow = multiDeviceRow(head, 6);
        auto* count = multiDeviceCaption(QString::fromStdString(SectionRules::countText(devices)), head);
        count->setObjectName("deviceCount");
        headRow->addWidget(count);
        headRow->addStretch(1);
        auto* add = new MultiDeviceGlyphButton("plus", "Add", false, head);
        add->setObjectName("addDevice");
        add->setToolTip("Add another 3D device track");
        QObject::connect(add, &QAbstractButton::clicked, add, [w] { w->multiDevice.chooseDeviceTrack(); });
        headRow->addWidget(add);
        listCol->addWidget(head);
        auto* pillRow = new QWidget(list);
        auto* pr = multiDeviceRow(pillRow, 4);
        for (const auto& pill : pills) {
            auto* b = new DevicePillButton(pill, pillRow);
            QObject::connect(b, &QAbstractButton::clicked, b, [w, pill] { SectionRules::selectPill(w->model, pill); });
            pr->addWidget(b);
        }
        pr->addStretch(1);
        listCol->addWidget(pillRow);
        col->addWidget(list);

        auto* layoutBlock = new QWidget(block);
        auto* lc = new QVBoxLayout(layoutBlock);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(6);
        lc->addWidget(multiDeviceCaption("Layout", layoutBlock, false));
        auto* strip = new MultiDeviceLayoutStrip(layoutBlock);
        strip->setObjectName("layoutStrip");
        auto* sr = multiDeviceRow(strip, 2);
        sr->setContentsMargins(2, 2, 2, 2);
        for (const auto& l : layouts) {
            auto* b = new LayoutStripButton(l, strip);
            const auto layout = l.layout;
            QObject::connect(b, &QAbstractButton::clicked, b, [w, layout] { SectionRules::chooseLayout(w->model, layout); });
            sr->addWidget(b, 1);
        }
        lc->addWidget(strip);
        col->addWidget(layoutBlock);

        AppModel* m = &w->model;
        auto* link = new InspectorToggleRow(
            "Link Device Group",
            Binding<bool>([m] { return allDevicesLinked(m->extraTracks()); },
                          [m](const bool& on) { setAllDevicesLinked(*m, on); }),
            block);
        link->setObjectName("linkDeviceGroup");
        link->setToolTip(SectionRules::kLinkHelp);
        col->addWidget(link);
        return block;
    });

    const auto rows = SectionRules::rotationRows(model.rotationMarkers());
    std::string rowsKey;
    for (const auto& r : rows) rowsKey += r.id.string() + r.label + r.time + "|";
    rotations_->show(rowsKey, [w, rows](QWidget* parent) -> QWidget* {
        if (rows.empty()) return nullptr;
        auto* block = new QWidget(parent);
        auto* col = new QVBoxLayout(block);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(6);
        for (const auto& r : rows) {
            auto* line = new QWidget(block);
            line->setObjectName("rotationRow");
            auto* lr = multiDeviceRow(line, 6);
            auto* glyph = new SymbolGlyph("rotate.right", 12, line);
            glyph->setInk(QColor::fromRgbF(0.93f, 0.4f, 0.64f));
            lr->addWidget(glyph);
            lr->addWidget(multiDeviceCaption(QString::fromStdString(r.label), line, false));
            lr->addStretch(1);
            auto* time = multiDeviceCaption(QString::fromStdString(r.time), line);
            QFont mono = time->font();
            mono.setStyleHint(QFont::Monospace);
            time->setFont(mono);
            lr->addWidget(time);
            auto* edit = new MultiDeviceGlyphButton("slider.horizontal.3", {}, true, line);
            edit->setObjectName("editRotation");
            edit->setToolTip("Edit rotation marker");
            edit->setAccessibleName("Edit rotation marker");
            const auto id = r.id;
            QObject::connect(edit, &QAbstractButton::clicked, edit,
                             [w, id] { w->model.select(Selection::rotation(id)); });
            lr->addWidget(edit);
            auto* remove = new MultiDeviceGlyphButton("xmark.circle.fill", {}, true, line);
            remove->setObjectName("removeRotation");
            remove->setToolTip("Remove rotation marker");
            remove->setAccessibleName("Remove rotation marker");
            QObject::connect(remove, &QAbstractButton::clicked, remove,
                             [w, id] { removeRotationMarker(w->model, id); });
            lr->addWidget(remove);
            col->addWidget(line);
        }
        return block;
    });
}

std::vector<DevicePillButton*> MultiDeviceSection::pills() const {
    std::vector<DevicePillButton*> out;
    // These buttons carry no meta-object of their own, so the lookup is by type.
    if (devices_->current())
        for (auto* b : devices_->current()->findChildren<QAbstractButton*>())
            if (auto* pill = dynamic_cast<DevicePillButton*>(b)) out.push_back(pill);
    return out;
}

std::vector<LayoutStripButton*> MultiDeviceSection::layouts() const {
    std::vector<LayoutStripButton*> out;
    if (devices_->current())
        for (auto* b : devices_->current()->findChildren<QAbstractButton*>())
            if (auto* layout = dynamic_cast<LayoutStripButton*>(b)) out.push_back(layout);
    return out;
}

QAbstractButton* MultiDeviceSection::addButton() const {
    if (!devices_->current()) return nullptr;
    if (auto* b = devices_->current()->findChild<QAbstractButton*>("addDevice")) return b;
    return devices_->current()->findChild<QAbstractButton*>("addAnotherDevice");
}

QWidget* MultiDeviceSection::countLabel() const {
    return devices_->current() ? devices_->current()->findChild<QWidget*>("deviceCount") : nullptr;
}

QWidget* MultiDeviceSection::linkToggle() const {
    return devices_->current() ? devices_->current()->findChild<QWidget*>("linkDeviceGroup") : nullptr;
}

std::vector<std::pair<QAbstractButton*, QAbstractButton*>> MultiDeviceSection::rotationButtons() const {
    std::vector<std::pair<QAbstractButton*, QAbstractButton*>> out;
    if (!rotations_->current()) return out;
    for (auto* row : rotations_->current()->findChildren<QWidget*>("rotationRow"))
        out.emplace_back(row->findChild<QAbstractButton*>("editRotation"),
                         row->findChild<QAbstractButton*>("removeRotation"));
    return out;
}

}  // namespace nimbalo
