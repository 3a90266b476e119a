#include "NimbaloApp/keyframes/widgets/KeyframeEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyNotifier>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/keyframes/KeyframeEdits.h"
#include "NimbaloApp/keyframes/widgets/ChannelChips.h"
#include "NimbaloApp/keyframes/widgets/CurveEditor.h"
#include "NimbaloApp/keyframes/widgets/KeyedField.h"
#include "NimbaloApp/keyframes/widgets/KeyframeButtons.h"
#include "NimbaloApp/keyframes/widgets/KeyframeGraph.h"
#include "NimbaloApp/keyframes/widgets/SecondsSlider.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/views/keyframes/ChannelSpec.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

using ostrel::CameraEasing;
using ostrel::CameraShot;

namespace {

const CameraEasing kEditorEasings[] = {CameraEasing::linear,    CameraEasing::ease,   CameraEasing::easeIn,
                                 CameraEasing::easeOut,   CameraEasing::easeInOut, CameraEasing::smooth,
                                 CameraEasing::spring,    CameraEasing::custom};

QLabel* editorLabel(const QString& text, const QWidget* look, double size, QFont::Weight weight, bool secondary) {
    auto* l = new QLabel(text);
    l->setFont(KitLook::font(look, size, weight, KitLook::FontUnit::pixels));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, secondary ? KitLook::secondary(look) : KitLook::primary(look));
    l->setPalette(pal);
    return l;
}

QString editorText(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

KeyframeEditor::KeyframeEditor(Features& features, const ostrel::Uuid& shot, Watch timeWatch, QWidget* parent)
    : KeyframeEditor(features, features.keyframes.shot(shot), std::move(timeWatch), parent) {}

KeyframeEditor::KeyframeEditor(Features& features, Binding<CameraShot> shot, Watch timeWatch, QWidget* parent)
    : QWidget(parent), model_(features.model), edits_(features.keyframes), shot_(std::move(shot)) {
    device_ = shot_.get().isDevice();
    place_ = EditorPlace::of(shot_.get(), model_.query());
    build();
    QPointer<KeyframeEditor> self(this);
    if (!timeWatch) timeWatch = previewWatch(model_);
    if (timeWatch) watches_.push_back(timeWatch([self] {
            if (self) self->schedule(true);
        }));
    if (auto w = shot_.watch([self] {
            if (self) self->schedule(false);
        }))
        watches_.push_back(std::move(w));
    watches_.push_back(std::make_shared<QPropertyNotifier>(model_.window().bindableShowKeyLanes().addNotifier([self] {
        if (self) self->schedule(false);
    })));
    refresh();
}

KeyframeEditor::~KeyframeEditor() {
    if (bigGraph_) bigGraph_->removeEventFilter(this);
}

KeyframeEditor::Watch KeyframeEditor::previewWatch(AppModel& model) {
    // The preview lives as long as the model, which outlives its editors.
    ostrel::PreviewWatch* preview = &model.watch();
    return [preview](std::function<void()> changed) -> std::shared_ptr<void> {
        auto handles = std::make_shared<std::vector<QPropertyNotifier>>();
        handles->push_back(preview->bindableTime().addNotifier(changed));
        handles->push_back(preview->bindableTrimStart().addNotifier(changed));
        handles->push_back(preview->bindableIsPlaying().addNotifier(changed));
        return handles;
    };
}

void KeyframeEditor::schedule(bool timeOnly) {
    if (timeOnly)
        timePending_ = true;
    else
        refreshPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool whole = refreshPending_;
            const bool time = timePending_;
            refreshPending_ = timePending_ = false;
            if (whole)
                refresh();
            else if (time)
                followTime();
        },
        Qt::QueuedConnection);
}

void KeyframeEditor::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildNavigator());
    column->addWidget(buildGraphStrip());
    chips_ = new ChannelChips(ChannelSpec::all(device_), Binding<std::set<ostrel::CameraChannel>>::variable(hidden_),
                              [this] { hiddenChanged(); }, this);
    column->addWidget(chips_);
    column->addWidget(buildRows());
    column->addWidget(buildEasing());
    hold_ = new QCheckBox(QStringLiteral("Hold Framing After the Move"), this);
    hold_->setFont(KitLook::font(this, 12, QFont::Normal, KitLook::FontUnit::pixels));
    hold_->setToolTip(
        QStringLiteral("Keep the last keyframe's framing until the next custom move, instead of easing back"));
    connect(hold_, &QCheckBox::clicked, this, [this](bool on) {
        CameraShot s = shot_.get();
        s.hold = on;
        shot_.set(s);
    });
    column->addWidget(hold_);
    column->addWidget(buildInOut());
}

QWidget* KeyframeEditor::buildNavigator() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    const auto step = [this](const QString& symbol, const QString& name, bool forward) {
        auto* b = new SymbolButton(symbol, 22, 11, this);
        b->setBacked(true);
        b->setSymbolWeight(1.8);
        b->setColor(KitLook::primary(this));
        b->setToolTip(name);
        b->setAccessibleName(name);
        connect(b, &QAbstractButton::clicked, this, [this, forward] {
            const auto to = forward ? place_.neighbours.after : place_.neighbours.before;
            if (to) edits_.seek(shot_.get(), *to);
        });
        return b;
    };
    previous_ = step(QStringLiteral("chevron.left"), QStringLiteral("Previous keyframe"), false);
    next_ = step(QStringLiteral("chevron.right"), QStringLiteral("Next keyframe"), true);
    auto* status = new QWidget(row);
    auto* v = new QVBoxLayout(status);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    statusTitle_ = editorLabel({}, this, 12, QFont::Medium, false);
    statusTime_ = editorLabel({}, this, 10, QFont::Normal, true);
    statusTime_->setFont(KitLook::digits(this, 10));
    for (auto* l : {statusTitle_, statusTime_}) {
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l);
    }
    status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    keyAll_ = new PillButton(this);
    keyAll_->setText(QStringLiteral("Key All"));
    keyAll_->setAccessibleName(QStringLiteral("Key All"));
    keyAll_->setToolTip(QStringLiteral("Keys every value here, as the pose the move has at the playhead"));
    connect(keyAll_, &QAbstractButton::clicked, this, [this] { edits_.keyAll(shot_); });
    delete_ = new SymbolButton(QStringLiteral("trash"), 22, 13, this);
    delete_->setAccessibleName(QStringLiteral("Delete keyframe at playhead"));
    connect(delete_, &QAbstractButton::clicked, this, [this] { edits_.deleteHere(shot_); });
    h->addWidget(previous_);
    h->addWidget(status, 1);
    h->addWidget(next_);
    h->addWidget(keyAll_);
    h->addWidget(delete_);
    return row;
}

QWidget* KeyframeEditor::buildGraphStrip() {
    graph_ = new KeyframeGraph(model_, shot_, ChannelSpec::all(device_),
                               Binding<std::set<ostrel::CameraChannel>>::variable(hidden_), false, this);
    graph_->setFixedHeight(124);
    lanes_ = new SymbolButton(QStringLiteral("list.bullet.indent"), 20, 9, graph_);
    lanes_->setSymbolWeight(1.5);
    lanes_->setAccessibleName(QStringLiteral("Lanes on the timeline"));
    connect(lanes_, &QAbstractButton::clicked, this, [this] { edits_.flipKeyLanes(); });
    big_ = new SymbolButton(QStringLiteral("arrow.up.left.and.arrow.down.right"), 20, 9, graph_);
    big_->setSymbolWeight(1.5);
    big_->setToolTip(QStringLiteral("Open a larger graph"));
    big_->setAccessibleName(QStringLiteral("Open a larger graph"));
    connect(big_, &QAbstractButton::clicked, this, [this] { openBigGraph(); });
    graph_->installEventFilter(this);
    placeGraphButtons();
    return graph_;
}

void KeyframeEditor::placeGraphButtons() {
    big_->move(graph_->width() - big_->width(), 0);
    lanes_->move(big_->x() - lanes_->width(), 0);
    lanes_->raise();
    big_->raise();
}

bool KeyframeEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == graph_ && event->type() == QEvent::Resize) placeGraphButtons();
    if (watched == bigGraph_ && event->type() == QEvent::Hide) {
        // Closing the popover clears it.
        QWidget* popup = bigGraph_;
        bigGraph_ = nullptr;
        bigGraphView_ = nullptr;
        bigChips_ = nullptr;
        if (popup) popup->deleteLater();
    }
    return QWidget::eventFilter(watched, event);
}

Binding<float> KeyframeEditor::valueBinding(const ChannelSpec& spec) {
    const float here = ostrel::CameraChannels::field(place_.framing, spec.channel);
    const float shown = spec.shown(here);
    return Binding<float>([shown] { return shown; },
                          [this, spec](const float& v) { edits_.setValue(shot_, spec.channel, spec.stored(v)); });
}

QWidget* KeyframeEditor::buildRows() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const auto& row : ChannelSpec::rows(device_)) {
        auto* rowBox = new QWidget(box);
        auto* v = new QVBoxLayout(rowBox);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        v->addWidget(editorLabel(editorText(row.title), this, 11, QFont::DemiBold, true));
        auto* h = new QHBoxLayout();
        h->setSpacing(8);
        h->setContentsMargins(0, 0, 0, 0);
        for (const auto& spec : row.specs) {
            const auto channel = spec.channel;
            auto* field = new KeyedField(spec, valueBinding(spec), [this, channel] { edits_.toggleKey(shot_, channel); },
                                         rowBox);
            fields_.push_back(field);
            h->addWidget(field, 1, Qt::AlignTop);
        }
        // Fillers keep a short row in three columns.
        for (size_t i = row.specs.size(); i < 3; ++i) {
            auto* filler = new QWidget(rowBox);
            filler->setMaximumHeight(1);
            filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            h->addWidget(filler, 1, Qt::AlignTop);
        }
        v->addLayout(h);
        column->addWidget(rowBox);
    }
    return box;
}

QWidget* KeyframeEditor::buildEasing() {
    easingBox_ = new QWidget(this);
    auto* column = new QVBoxLayout(easingBox_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    afterLast_ = editorLabel({}, this, 12, QFont::Normal, true);
    afterLast_->setWordWrap(true);
    column->addWidget(afterLast_);
    pickerBox_ = new QWidget(easingBox_);
    auto* pv = new QVBoxLayout(pickerBox_);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(0);
    auto* pickerRow = new QHBoxLayout();
    pickerRow->setContentsMargins(0, 0, 0, 0);
    auto* title = editorLabel(QStringLiteral("Easing to next"), this, 12, QFont::Normal, false);
    easing_ = new QComboBox(pickerBox_);
    easing_->setFont(KitLook::font(this, 12, QFont::Normal, KitLook::FontUnit::pixels));
    easing_->setAccessibleName(QStringLiteral("Easing to next"));
    for (auto e : kEditorEasings) easing_->addItem(editorText(KeyframeTexts::easingTitle(e)));
    const QString tip = QStringLiteral("How the values set at the keyframe before the playhead travel on to their next ones");
    easing_->setToolTip(tip);
    title->setToolTip(tip);
    connect(easing_, &QComboBox::activated, this, [this](int index) {
        if (!place_.easingIndex || index < 0 || index >= int(std::size(kEditorEasings))) return;
        edits_.setEasing(shot_, *place_.easingIndex, kEditorEasings[index]);
    });
    pickerRow->addWidget(title);
    pickerRow->addStretch(1);
    pickerRow->addWidget(easing_);
    pv->addLayout(pickerRow);
    curve_ = new CurveEditor({}, pickerBox_);
    curve_->setFixedHeight(110);
    pv->addSpacing(4);
    pv->addWidget(curve_);
    pv->addSpacing(4);
    column->addWidget(pickerBox_);
    return easingBox_;
}

QWidget* KeyframeEditor::buildInOut() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    in_ = new SecondsSlider(QStringLiteral("In"), 0, 2, {}, row);
    link_ = new SymbolButton(QStringLiteral("link"), 22, 11, row);
    link_->setBacked(true);
    link_->setAccessibleName(QStringLiteral("Link In and Out"));
    connect(link_, &QAbstractButton::clicked, this, [this] { edits_.setLinked(shot_, shot_.get().blendOut.has_value()); });
    out_ = new SecondsSlider(QStringLiteral("Out"), 0, 2, {}, row);
    h->addWidget(in_, 1, Qt::AlignBottom);
    h->addWidget(link_, 0, Qt::AlignBottom);
    h->addWidget(out_, 1, Qt::AlignBottom);
    return row;
}

void KeyframeEditor::hiddenChanged() {
    graph_->refresh();
    chips_->refresh(shot_.get());
    if (bigGraphView_) bigGraphView_->refresh();
    if (bigChips_) bigChips_->refresh(shot_.get());
}

void KeyframeEditor::followTime() {
    graph_->followTime();
    if (bigGraphView_) bigGraphView_->followTime();
    refresh();
}

void KeyframeEditor::refresh() {
    const CameraShot s = shot_.get();
    place_ = EditorPlace::of(s, model_.query());
    // Navigator.
    statusTitle_->setText(editorText(place_.statusTitle(s)));
    statusTime_->setText(editorText(place_.statusTime(s)));
    previous_->setEnabled(place_.neighbours.before.has_value());
    next_->setEnabled(place_.neighbours.after.has_value());
    const bool whole = place_.keyHereIsWhole(s);
    keyAll_->setSymbol(whole ? QStringLiteral("diamond.fill") : QStringLiteral("diamond"));
    keyAll_->setEnabled(!whole);
    delete_->setEnabled(place_.canDelete(s));
    delete_->setToolTip(editorText(place_.deleteTip(s)));
    // Graph and its buttons.
    graph_->refresh();
    graph_->followTime();
    const bool lanes = model_.window().showKeyLanes();
    lanes_->setColor(lanes ? KitLook::accent(this) : KitLook::secondary(this));
    lanes_->setToolTip(editorText(KeyframeTexts::lanesTip(lanes)));
    lanes_->setAccessibleDescription(lanes ? QStringLiteral("Shown") : QStringLiteral("Hidden"));
    chips_->refresh(s);
    if (bigChips_) bigChips_->refresh(s);
    // Value rows.
    for (auto* field : fields_) {
        const auto c = field->spec().channel;
        field->setState(valueBinding(field->spec()), s.isKeyed(c, place_.local, place_.snap), s.isAnimated(c));
    }
    // Easing.
    easingBox_->setVisible(place_.easingIndex.has_value());
    if (place_.easingIndex) {
        const bool last = place_.easingIsLast(s);
        afterLast_->setVisible(last);
        pickerBox_->setVisible(!last);
        afterLast_->setText(editorText(KeyframeTexts::afterLast(s)));
        const size_t index = *place_.easingIndex;
        const auto& key = s.keys[index];
        {
            const QSignalBlocker block(easing_);
            for (size_t i = 0; i < std::size(kEditorEasings); ++i)
                if (kEditorEasings[i] == key.easing) easing_->setCurrentIndex(int(i));
        }
        const bool bezier = ostrel::bezier(key.easing).has_value() || key.easing == CameraEasing::custom;
        curve_->setVisible(!last && bezier);
        curve_->setCurve(Binding<std::vector<float>>(
            [s, index] { return KeyframeEdits::curve(s, index); },
            [this, index](const std::vector<float>& points) { edits_.setCurve(shot_, index, points); }));
    }
    // Hold and In/Out.
    hold_->setChecked(s.hold);
    in_->setValue(Binding<double>([s] { return s.blend; },
                                  [this](const double& v) {
                                      CameraShot x = shot_.get();
                                      x.blend = v;
                                      shot_.set(x);
                                  }));
    in_->setToolTip(editorText(KeyframeTexts::inTip(s)));
    const bool linked = !s.blendOut.has_value();
    link_->setColor(linked ? KitLook::accent(this) : KitLook::faded(KitLook::secondary(this), 0.6));
    link_->setToolTip(editorText(KeyframeTexts::linkTip(linked)));
    link_->setAccessibleDescription(linked ? QStringLiteral("Linked") : QStringLiteral("Apart"));
    out_->setValue(Binding<double>([s] { return KeyframeEdits::out(s); },
                                   [this](const double& v) { edits_.setOut(shot_, v); }));
    out_->setEnabled(!s.hold);
    out_->setToolTip(editorText(KeyframeTexts::outTip(s.hold)));
}

void KeyframeEditor::openBigGraph() {
    if (bigGraph_) return;
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(popup);
    v->setContentsMargins(14, 14, 14, 14);
    v->setSpacing(10);
    bigGraphView_ = new KeyframeGraph(model_, shot_, ChannelSpec::all(device_),
                                      Binding<std::set<ostrel::CameraChannel>>::variable(hidden_), true, popup);
    bigGraphView_->setFixedSize(720, 360);
    v->addWidget(bigGraphView_);
    bigChips_ = new ChannelChips(ChannelSpec::all(device_), Binding<std::set<ostrel::CameraChannel>>::variable(hidden_),
                                 [this] { hiddenChanged(); }, popup);
    bigChips_->refresh(shot_.get());
    v->addWidget(bigChips_);
    auto* help = editorLabel(
        QStringLiteral("Drag a dot up or down to change a value, sideways to move its keyframe · double-click a curve "
                       "to key it there · click a curve for handles that shape its speed · drag elsewhere to scrub"),
        this, 11, QFont::Normal, true);
    help->setWordWrap(true);
    help->setMaximumWidth(720);
    v->addWidget(help);
    bigGraph_ = popup;
    popup->installEventFilter(this);
    popup->adjustSize();
    // Beside the button, on its leading side's right.
    popup->move(big_->mapToGlobal(QPoint(big_->width() + 4, 0)));
    popup->show();
}

void KeyframeEditor::closeBigGraph() {
    if (bigGraph_) bigGraph_->hide();
}

KeyframeGraph* KeyframeEditor::bigGraph() const { return bigGraphView_; }

}  // namespace nimbalo
