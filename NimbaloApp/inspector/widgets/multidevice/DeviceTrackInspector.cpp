#include "NimbaloApp/inspector/widgets/multidevice/DeviceTrackInspector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/multidevice/MarkerPageRules.h"
#include "NimbaloApp/inspector/scene/VideoPageRules.h"
#include "NimbaloApp/inspector/widgets/InspectorActions.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/PositionControl.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/multidevice/FaceCamInspector.h"
#include "NimbaloApp/inspector/widgets/scene/DeviceFinishSwatches.h"
#include "NimbaloApp/inspector/widgets/scene/TransitionTiles.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

namespace TrackRules = DeviceTrackRules;
using ostrel::DeviceRotation;
using ostrel::DeviceTrack;

namespace {

constexpr const char* kDtiEdgeKey = "inspector.transition.edge";

// A binding to one field of the track.
template <class V>
Binding<V> dtiField(const TrackHandle& track, V DeviceTrack::* field) {
    return track.map<V>([field](const DeviceTrack& t) { return t.*field; },
                        [field](DeviceTrack& t, const V& v) { t.*field = v; });
}

// A binding whose read and write are the caller's, watched with the track.
template <class V>
Binding<V> dtiBinding(const TrackHandle& track, std::function<V()> get, std::function<void(const V&)> set) {
    return Binding<V>(std::move(get), std::move(set),
                      [track](std::function<void()> changed) { return track.watch(std::move(changed)); });
}

// One rotation marker of the track, written through the track.
Binding<DeviceRotation> dtiMarker(const TrackHandle& track, const ostrel::Uuid& id) {
    const auto find = [id](auto& t) {
        return std::find_if(t.rotationMarkers.begin(), t.rotationMarkers.end(),
                            [&](const DeviceRotation& r) { return r.id == id; });
    };
    return dtiBinding<DeviceRotation>(
        track,
        [track, find] {
            const DeviceTrack t = track.get();
            const auto it = find(t);
            return it != t.rotationMarkers.end() ? *it : DeviceRotation{};
        },
        [track, find](const DeviceRotation& r) {
            DeviceTrack t = track.get();
            const auto it = find(t);
            if (it == t.rotationMarkers.end()) return;
            *it = r;
            track.set(t);
        });
}

InspectorSection* dtiSection(QWidget* parent, Defaults* settings, const QString& title, const char* id,
                             bool collapsed = false) {
    auto* s = new InspectorSection(title, settings, InspectorSection::Options().withId(id).startingCollapsed(collapsed),
                                   parent);
    s->setObjectName(id);
    return s;
}

ValueSlider* dtiSlider(const QString& title, Binding<float> value, ValueRange range, SliderFormat format,
                       std::optional<float> reset, QWidget* parent,
                       std::optional<std::pair<std::string, std::string>> ends = std::nullopt) {
    ValueSlider::Setup s;
    s.title = title;
    s.value = std::move(value);
    s.range = range;
    s.format = format;
    s.defaultValue = reset;
    s.ends = std::move(ends);
    auto* slider = new ValueSlider(std::move(s), KitSeams{}, parent);
    slider->setObjectName(title);
    return slider;
}

// A seconds field as the sliders' 32-bit value.
Binding<float> dtiSeconds(const TrackHandle& track, double DeviceTrack::* field) {
    return track.map<float>([field](const DeviceTrack& t) { return float(t.*field); },
                            [field](DeviceTrack& t, const float& v) { t.*field = double(v); });
}

QLineEdit* dtiNameField(const TrackHandle& track, QWidget* parent) {
    auto* name = new QLineEdit(QString::fromStdString(track.get().name), parent);
    name->setObjectName("name");
    name->setPlaceholderText("Name");
    name->setFrame(false);
    const QColor fill = KitLook::faded(KitLook::primary(name), 0.06);
    name->setStyleSheet(QString("QLineEdit { background: rgba(%1, %2, %3, %4); border: none; border-radius: 6px;"
                                " padding: 5px 8px; }")
                            .arg(fill.red())
                            .arg(fill.green())
                            .arg(fill.blue())
                            .arg(fill.alphaF()));
    // Every edit of the text is written, with no commit step.
    QObject::connect(name, &QLineEdit::textEdited, name, [track](const QString& text) {
        DeviceTrack t = track.get();
        t.name = text.toStdString();
        track.set(t);
    });
    return name;
}

}  // namespace

DeviceTrackInspector::DeviceTrackInspector(Features& window, TrackHandle track, MediaFacts media, QWidget* parent)
    : QWidget(parent), window_(window), track_(std::move(track)), media_(std::move(media)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    body_ = new RebuiltPart(this);
    column->addWidget(body_);
    column->addStretch(1);
    QPointer<DeviceTrackInspector> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watch_ = track_.watch(later);
    if (Defaults* settings = window.model.settingsStore()) edgeWatch_ = settings->watch(kDtiEdgeKey, later);
    refresh();
}

DeviceTrackInspector::~DeviceTrackInspector() = default;

void DeviceTrackInspector::refresh() {
    const DeviceTrack t = track_.get();
    const DeviceTrackMedia media = media_ ? media_(t.id) : DeviceTrackMedia{};
    if (t.face) {
        body_->show("face", [this](QWidget* parent) -> QWidget* {
            auto* page = new FaceCamInspector(window_, track_, parent);
            page->setObjectName("faceCamInspector");
            return page;
        });
        return;
    }
    const bool leaving = VideoPageRules::storedFlag(window_.model.settingsStore(), kDtiEdgeKey).get();
    // What the page lays out; values the controls show follow their bindings.
    std::string key = "device|" + std::to_string(t.linked) + std::to_string(t.hidden) +
                      std::to_string(TrackRules::screenOnly(t)) + std::to_string(t.flat) + std::to_string(t.clay) +
                      std::to_string(int(t.deviceSize)) + std::to_string(t.deviceModel.empty()) +
                      std::to_string(leaving) + "|" + media.shapeName + "|" +
                      std::to_string(media.length.value_or(-1));
    for (const auto& r : t.rotationMarkers) key += "|" + r.id.string();
    if (!body_->show(key, [this, media](QWidget* parent) { return deviceBody(parent, media); }) && finish_)
        finish_->setClayRgb(t.clayColor);
}

QWidget* DeviceTrackInspector::deviceBody(QWidget* parent, const DeviceTrackMedia& media) {
    AppModel& model = window_.model;
    Defaults* settings = model.settingsStore();
    const TrackHandle track = track_;
    const DeviceTrack t = track.get();
    const ostrel::Uuid id = t.id;
    Features* w = &window_;
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // ---- link and hide
    auto* actions = new InspectorActions(page);
    const auto link = TrackRules::linkLabel(t);
    auto* linkButton = symbolPill(QString::fromStdString(link.symbol), QString::fromStdString(link.text), actions);
    linkButton->setObjectName("link");
    linkButton->setToolTip(TrackRules::kLinkHelp);
    QObject::connect(linkButton, &QAbstractButton::clicked, linkButton, [track] {
        DeviceTrack d = track.get();
        d.linked = !d.linked;
        track.set(d);
    });
    actions->add(linkButton);
    const auto hide = TrackRules::hideLabel(t);
    auto* hideButton = symbolPill(QString::fromStdString(hide.symbol), QString::fromStdString(hide.text), actions);
    hideButton->setObjectName("hide");
    hideButton->setToolTip(TrackRules::kHideHelp);
    QObject::connect(hideButton, &QAbstractButton::clicked, hideButton, [track] {
        DeviceTrack d = track.get();
        d.hidden = !d.hidden;
        track.set(d);
    });
    actions->add(hideButton);
    column->addWidget(actions);

    // ---- Look: the device
    column->addWidget(new InspectorGroupHeader("Look", page));
    auto* device = dtiSection(page, settings, "Device", "extra.hardware");
    device->addRow(dtiNameField(track, device));
    switch (TrackRules::modelRow(t, media.shapeName)) {
        case TrackRules::ModelRow::none: break;
        case TrackRules::ModelRow::readOnly: {
            auto* row = new InspectorValueRow("Model", QString::fromStdString(TrackRules::readOnlyModel(t.deviceSize)), device);
            row->setObjectName("model");
            device->addRow(row);
            break;
        }
        case TrackRules::ModelRow::picker: {
            std::vector<PickerItem<ostrel::DeviceSize>> sizes;
            for (const auto& [title, size] : TrackRules::modelChoices()) sizes.push_back({size, title});
            auto* picker = InspectorPicker::make<ostrel::DeviceSize>(
                "Model",
                dtiBinding<ostrel::DeviceSize>(
                    track, [track] { return track.get().deviceSize; },
                    [track](const ostrel::DeviceSize& s) { TrackRules::chooseSize(track, s); }),
                sizes, device);
            picker->setObjectName("model");
            device->addRow(picker);
            break;
        }
    }
    std::vector<SegmentItem<DeviceLookKind>> styles;
    for (const auto& [kind, title] : TrackRules::styleChoices(t)) styles.push_back({kind, title, {}, 0});
    auto* style = InspectorSegmented::make<DeviceLookKind>(
        QString("Style"),
        dtiBinding<DeviceLookKind>(
            track, [track] { return TrackRules::style(track.get()); },
            [track](const DeviceLookKind& k) { TrackRules::chooseStyle(track, k); }),
        styles, device);
    style->setObjectName("style");
    style->setToolTip(DeviceLookSectionRules::kStyleHelp);
    device->addRow(style);
    if (TrackRules::screenOnly(t)) {
        const float resting = ostrel::defaultStyle().screenCorner;
        auto* corners = dtiSlider(
            "Corners",
            dtiBinding<float>(
                track, [track, resting] { return track.get().screenCorner.value_or(resting); },
                [track](const float& v) {
                    DeviceTrack d = track.get();
                    d.screenCorner = v;
                    track.set(d);
                }),
            {0, 0.12f}, SliderFormat::percent, resting, device);
        corners->setToolTip(TrackRules::kCornersHelp);
        device->addRow(corners);
    } else {
        const auto onHover = [w, id](const std::optional<DeviceFinish>& f) {
            if (!f) return w->hover.previewDeviceTrack(id, std::nullopt, std::nullopt, {});
            w->hover.previewDeviceTrack(id, std::string("Finish"), std::nullopt,
                                        [chosen = *f](DeviceTrack& d) { TrackRules::applyFinish(d, chosen); });
        };
        auto* finish = new DeviceFinishSwatches(
            dtiBinding<DeviceFinish>(
                track, [track] { return TrackRules::finish(track.get()); },
                [track](const DeviceFinish& f) { TrackRules::writeFinish(track, f); }),
            dtiBinding<QColor>(
                track, [track] { return SwatchColors::color(track.get().clayColor); },
                [track](const QColor& c) { TrackRules::writeClayColor(track, SwatchColors::rgb(c)); }),
            t.flat, true, ostrel::DeviceSizes::colors(t.deviceSize), t.clayColor, onHover, device);
        finish->setObjectName("finish");
        finish_ = finish;
        device->addRow(finish);
        if (TrackRules::showsLogo(t)) {
            auto* logo = new InspectorToggleRow("Logo", dtiField(track, &DeviceTrack::deviceLogo), device);
            logo->setObjectName("logo");
            device->addRow(logo);
        }
    }
    column->addWidget(device);

    // ---- Transform
    column->addWidget(new InspectorGroupHeader("Transform", page));
    auto* transform = dtiSection(page, settings, "Transform", "extra.transform");
    transform->addRow(dtiSlider("Size", dtiField(track, &DeviceTrack::scale), {0.35f, 1.6f}, SliderFormat::percent,
                                0.9f, transform, std::pair<std::string, std::string>{"iphone", "iphone"}));
    PositionControl::Setup position;
    position.title = "Position";
    position.x = dtiField(track, &DeviceTrack::posX);
    position.y = dtiField(track, &DeviceTrack::posY);
    position.z = dtiField(track, &DeviceTrack::posZ);
    position.xRange = {-1.4f, 1.4f};
    position.yRange = {-1, 1};
    position.zRange = {-1, 0.8f};
    position.format = SliderFormat::percent;
    const auto frame = ostrel::size(model.aspect(), ostrel::OutputPreset::hd1080);
    position.aspect = double(frame.width) / double(std::max<int64_t>(frame.height, 1));
    position.centre = std::pair<float, float>{0, 0};
    position.defaults = std::array<float, 3>{0.34f, 0, 0};
    position.reset = [track] {
        DeviceTrack d = track.get();
        d.posX = 0.34f;
        d.posY = 0;
        d.posZ = 0;
        track.set(d);
    };
    auto* place = new PositionControl(std::move(position), KitSeams{}, transform);
    place->setObjectName("position");
    transform->addRow(place);
    RotationControl::Setup rotation;
    rotation.title = "Rotation";
    rotation.pitch = dtiField(track, &DeviceTrack::pitchDeg);
    rotation.yaw = dtiField(track, &DeviceTrack::yawDeg);
    rotation.roll = dtiField(track, &DeviceTrack::rollDeg);
    rotation.pitchRange = {-40, 40};
    rotation.yawRange = {-60, 60};
    rotation.rollRange = {-45, 45};
    rotation.reset = [track] {
        DeviceTrack d = track.get();
        d.pitchDeg = 0;
        d.yawDeg = -16;
        d.rollDeg = 0;
        track.set(d);
    };
    auto* turn = new RotationControl(std::move(rotation), KitSeams{}, transform);
    turn->setObjectName("rotation");
    transform->addRow(turn);
    column->addWidget(transform);

    // ---- Animation
    column->addWidget(new InspectorGroupHeader("Animation", page));
    auto* timing = dtiSection(page, settings, "Timing", "extra.timing");
    const double timeline = TrackRules::timelineLength(model.query().duration());
    auto* starts = dtiSlider("Starts", dtiSeconds(track, &DeviceTrack::start), {0, float(timeline)},
                             SliderFormat::seconds, std::nullopt, timing);
    auto* lasts = dtiSlider("Lasts", dtiSeconds(track, &DeviceTrack::duration),
                            {0.2f, float(TrackRules::lastsUpTo(model.query().duration(), media.length))},
                            SliderFormat::seconds, std::nullopt, timing);
    timing->addRow(new InspectorPair(starts, lasts, timing));
    auto* moveWith = new InspectorToggleRow("Move With Device 1", dtiField(track, &DeviceTrack::linked), timing);
    moveWith->setObjectName("moveWithDevice1");
    moveWith->setToolTip(TrackRules::kMoveWithHelp);
    timing->addRow(moveWith);
    column->addWidget(timing);

    if (TrackRules::showsMotion(t)) {
        auto* motion = dtiSection(page, settings, "Motion", "extra.motion");
        std::vector<PickerItem<ostrel::MotionPreset>> presets;
        for (const auto& info : ostrel::motionPresets()) presets.push_back({info.preset, info.title});
        auto* preset = InspectorPicker::make<ostrel::MotionPreset>("Preset", dtiField(track, &DeviceTrack::motion),
                                                                   presets, motion);
        preset->setObjectName("preset");
        motion->addRow(preset);
        motion->addRow(new InspectorPair(
            dtiSlider("Speed", dtiField(track, &DeviceTrack::motionSpeed), {0.5f, 2}, SliderFormat::multiplier, 1.0f,
                      motion),
            dtiSlider("Bounce", dtiField(track, &DeviceTrack::motionBounce), {0, 1}, SliderFormat::bounce, 0.5f,
                      motion),
            motion));
        column->addWidget(motion);

        auto* transition = dtiSection(page, settings, "Transition", "extra.transition");
        const auto edge = VideoPageRules::storedFlag(settings, kDtiEdgeKey);
        auto* edges = InspectorSegmented::make<bool>(std::nullopt, edge, {{false, "In", {}, 0}, {true, "Out", {}, 0}},
                                                     transition);
        edges->setObjectName("edge");
        transition->addRow(edges);
        const bool leaving = edge.get();
        auto* tiles = new TransitionTiles(
            dtiBinding<TransitionChoice>(
                track, [track, leaving] { return leaving ? track.get().leave : track.get().enter; },
                [track, leaving](const TransitionChoice& kind) {
                    DeviceTrack d = track.get();
                    (leaving ? d.leave : d.enter) = kind;
                    track.set(d);
                }),
            "None",
            [w, id, edge](const std::optional<TransitionChoice>& tile) {
                using Play = HoverPreviews::TrackPreviewPlay;
                if (!tile) return w->hover.previewDeviceTrack(id, std::nullopt, std::nullopt, {});
                const bool out = edge.get();
                w->hover.previewDeviceTrack(id, TrackRules::transitionPreviewName(*tile), out ? Play::leave : Play::enter,
                                            [edge, kind = *tile](DeviceTrack& d) {
                                                (edge.get() ? d.leave : d.enter) = kind;
                                            });
            },
            transition);
        tiles->setObjectName("tiles");
        transition->addRow(tiles);
        column->addWidget(transition);
    }

    // ---- the track's own rotations
    auto* rotations = dtiSection(page, settings, "Mid-Clip Rotations", "extra.rotations",
                                 TrackRules::rotationsCollapsedAtFirst(t));
    auto* addTurn = symbolPill("rotate.right", "Add Rotation at Playhead", rotations);
    addTurn->setObjectName("addRotation");
    QObject::connect(addTurn, &QAbstractButton::clicked, addTurn,
                     [w, id] { addExtraTrackRotation(w->model, id, std::nullopt); });
    rotations->addRow(addTurn);
    std::vector<SegmentItem<float>> angles;
    for (const auto& [title, deg] : MarkerPageRules::rotationAngles()) angles.push_back({deg, title, {}, 0});
    for (const auto& r : t.rotationMarkers) {
        auto* block = new QWidget(rotations);
        block->setObjectName("rotationRow");
        auto* stack = new QVBoxLayout(block);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(6);
        auto* line = new QHBoxLayout();
        line->setContentsMargins(0, 0, 0, 0);
        auto* at = new QLabel(QString::fromStdString(ostrel::NumText::formatTime(r.at)), block);
        QFont mono = KitLook::font(at, 11);
        mono.setStyleHint(QFont::Monospace);
        at->setFont(mono);
        QPalette pal = at->palette();
        pal.setColor(QPalette::WindowText, KitLook::secondary(at));
        at->setPalette(pal);
        line->addWidget(at);
        line->addStretch(1);
        const auto marker = dtiMarker(track, r.id);
        auto* angle = InspectorSegmented::make<float>(
            std::nullopt,
            marker.map<float>([](const DeviceRotation& m) { return m.angleDeg; },
                              [](DeviceRotation& m, const float& v) { m.angleDeg = v; }),
            angles, block);
        angle->setObjectName("angle");
        angle->setFixedWidth(150);
        line->addWidget(angle);
        auto* remove = symbolPill("xmark.circle.fill", QString(), block);
        remove->setObjectName("removeRotation");
        remove->setAccessibleName("Remove rotation marker");
        const auto markerId = r.id;
        QObject::connect(remove, &QAbstractButton::clicked, remove,
                         [track, markerId] { TrackRules::removeRotation(track, markerId); });
        line->addWidget(remove);
        stack->addLayout(line);
        auto* content = new InspectorToggleRow(
            "Rotate Video Content",
            marker.map<bool>([](const DeviceRotation& m) { return m.rotateContent; },
                             [](DeviceRotation& m, const bool& on) { m.rotateContent = on; }),
            block);
        content->setObjectName("rotateContent");
        stack->addWidget(content);
        rotations->addRow(block);
    }
    column->addWidget(rotations);

    // ---- Crop
    auto* crop = dtiSection(page, settings, "Crop", "extra.crop", true);
    auto* statusBar = new InspectorToggleRow(
        "Hide Status Bar",
        dtiBinding<bool>(
            track, [track] { return TrackRules::hidesStatusBar(track.get()); },
            [track](const bool& on) { TrackRules::setHidesStatusBar(track, on); }),
        crop);
    statusBar->setObjectName("hideStatusBar");
    crop->addRow(statusBar);
    auto* home = new InspectorToggleRow(
        "Hide Home Indicator",
        dtiBinding<bool>(
            track, [track] { return TrackRules::hidesHomeIndicator(track.get()); },
            [track](const bool& on) { TrackRules::setHidesHomeIndicator(track, on); }),
        crop);
    home->setObjectName("hideHomeIndicator");
    crop->addRow(home);
    column->addWidget(crop);

    // ---- duplicate and delete
    auto* duplicateRow = new QWidget(page);
    auto* dr = new QHBoxLayout(duplicateRow);
    dr->setContentsMargins(16, 10, 16, 0);
    dr->setSpacing(8);
    auto* duplicate = new InspectorPillButton("Duplicate Device", Qt::AlignCenter, duplicateRow);
    duplicate->setObjectName("duplicate");
    QObject::connect(duplicate, &QAbstractButton::clicked, duplicate,
                     [w, id] { duplicateDeviceTrack(w->model, id); });
    dr->addWidget(duplicate);
    column->addWidget(duplicateRow);
    auto* remove = addDeleteRow(column, page, [w, id] { removeDeviceTrack(w->model, id); });
    remove->setText("Delete Device Track");
    remove->setObjectName("delete");
    return page;
}

FaceCamInspector* DeviceTrackInspector::faceCam() const {
    return body_->current() && body_->current()->objectName() == "faceCamInspector"
               ? static_cast<FaceCamInspector*>(body_->current())
               : nullptr;
}

InspectorSection* DeviceTrackInspector::section(const QString& id) const {
    if (!body_->current() || faceCam()) return nullptr;
    return static_cast<InspectorSection*>(body_->current()->findChild<QWidget*>(id));
}

QWidget* DeviceTrackInspector::control(const QString& name) const {
    return body_->current() ? body_->current()->findChild<QWidget*>(name) : nullptr;
}

}  // namespace nimbalo
