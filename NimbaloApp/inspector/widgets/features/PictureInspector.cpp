#include "NimbaloApp/inspector/widgets/features/PictureInspector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/inspector/TitleFields.h"
#include "NimbaloApp/inspector/widgets/IconField.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/PositionControl.h"
#include "NimbaloApp/inspector/widgets/TitleAnimField.h"
#include "NimbaloApp/inspector/widgets/TitleInspector.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/XYPad.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace nimbalo {

namespace {

using ostrel::Title;

template <class T, T Title::*Field>
Binding<T> pictureField(const Binding<Title>& title) {
    return title.map<T>([](const Title& t) { return t.*Field; }, [](Title& t, const T& v) { t.*Field = v; });
}

// The 44-point square of the content row: the thumbnail fitted, or a
// picture with a warning mark while there is none to show.
class PictureThumbSquare : public QWidget {
public:
    explicit PictureThumbSquare(QWidget* parent) : QWidget(parent) {
        setFixedSize(44, 44);
        setAccessibleName({});
    }
    void setImage(const QImage& image) {
        image_ = image;
        update();
    }
    bool placeholder() const { return image_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath square;
        square.addRoundedRect(QRectF(rect()), 7, 7);
        p.fillPath(square, KitLook::faded(KitLook::primary(this), 0.06));
        if (!image_.isNull()) {
            const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            const QRectF at((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                            fitted.height());
            p.drawImage(at, image_);
            return;
        }
        const QColor ink = KitLook::secondary(this);
        KitLook::drawSymbol(p, "photo", QRectF(10, 10, 22, 22), ink);
        // The badge: a filled disc with an exclamation mark.
        const QRectF badge(25, 23, 13, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(badge);
        p.setPen(QPen(palette().color(QPalette::Window), 1.6, Qt::SolidLine, Qt::RoundCap));
        const double cx = badge.center().x();
        p.drawLine(QPointF(cx, badge.top() + 3), QPointF(cx, badge.top() + 7.6));
        p.drawPoint(QPointF(cx, badge.bottom() - 2.8));
    }

private:
    QImage image_;
};

// One line of the file's name, shortened in its middle to the width it gets.
class MiddleElidedName : public QLabel {
public:
    explicit MiddleElidedName(QWidget* parent) : QLabel(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setName(const QString& name) {
        name_ = name;
        setAccessibleName(name);
        setToolTip(name);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit() { setText(fontMetrics().elidedText(name_, Qt::ElideMiddle, std::max(width(), 40))); }
    QString name_;
};

}  // namespace

Binding<TitlePlace> PictureInspector::placeBinding(AppModel& model, Binding<Title> title) {
    AppModel* m = &model;
    // Two writes, y then x, which the model's watch folds into one step.
    return Binding<TitlePlace>([title] { return TitleFields::place(title.get()); },
                               [m, title](const TitlePlace& place) {
                                   const auto y = picturepage::placedY(title.get(), m->aspect(), place);
                                   if (!y) return;
                                   Title t = title.get();
                                   t.y = *y;
                                   title.set(t);
                                   t = title.get();
                                   t.x = 0.5f;
                                   title.set(t);
                               },
                               [title](std::function<void()> changed) { return title.watch(std::move(changed)); });
}

PictureInspector::PictureInspector(Features& window, const PanelMakers& makers, Binding<Title> title, double length,
                                   QWidget* parent)
    : QWidget(parent), window_(window), title_(TitleInspector::observed(window, std::move(title))),
      length_(std::max(length, 0.5)), thumbnail_(std::make_unique<picturepage::Thumbnail>(window.model.workers())) {
    AppModel& model = window.model;
    Defaults* defaults = model.settingsStore();
    using Options = InspectorSection::Options;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // ---- Content: the file row and the timing pair
    column->addWidget(new InspectorGroupHeader("Content", this));
    auto* pictureSection = new InspectorSection("Picture", defaults, Options().withId("picture"), this);
    auto* fileRow = new QWidget(pictureSection);
    auto* line = new QHBoxLayout(fileRow);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    thumb_ = new PictureThumbSquare(fileRow);
    line->addWidget(thumb_, 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    name_ = new MiddleElidedName(fileRow);
    name_->setFont(KitLook::font(this, 13));
    words->addWidget(name_);
    note_ = new QLabel(QString::fromUtf8(picturepage::kMissingNote), fileRow);
    note_->setWordWrap(true);
    note_->setFont(KitLook::font(this, 11));
    QPalette secondary = note_->palette();
    secondary.setColor(QPalette::WindowText, KitLook::secondary(this));
    note_->setPalette(secondary);
    words->addWidget(note_);
    line->addLayout(words, 1);
    line->addSpacing(4);
    replace_ = new InspectorPillButton(QString::fromUtf8("Replace\u2026"), Qt::AlignCenter, fileRow);
    replace_->setToolTip(picturepage::kReplaceHelp);
    replace_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Features* w = &window;
    const ostrel::Uuid id = title_.get().id;
    connect(replace_, &QAbstractButton::clicked, this, [w, id] { w->items.replacePicture(id); });
    line->addWidget(replace_, 0, Qt::AlignVCenter);
    pictureSection->addRow(fileRow);
    timingHolder_ = new QWidget(pictureSection);
    auto* timingColumn = new QVBoxLayout(timingHolder_);
    timingColumn->setContentsMargins(0, 0, 0, 0);
    pictureSection->addRow(timingHolder_);
    column->addWidget(pictureSection);
    buildTiming();

    // ---- Transform
    column->addWidget(new InspectorGroupHeader("Transform", this));
    auto* transform = new InspectorSection("Transform", defaults, Options().withId("picture.transform"), this);
    auto* rows = new QWidget(transform);
    transformRows_ = new QVBoxLayout(rows);
    transformRows_->setContentsMargins(0, 0, 0, 0);
    transformRows_->setSpacing(12);
    const std::vector<SegmentItem<ostrel::LayerDepth>> depths{
        {ostrel::LayerDepth::scene, "3D", ""},
        {ostrel::LayerDepth::front, "Front", ""},
        {ostrel::LayerDepth::back, "Back", ""},
    };
    layering_ = InspectorSegmented::make<ostrel::LayerDepth>(
        QString("Layering"), pictureField<ostrel::LayerDepth, &Title::depth>(title_), depths, rows);
    layering_->setToolTip(picturepage::kLayeringHelp);
    for (size_t i = 0; i < layering_->count(); ++i) layering_->segment(i)->setToolTip(layering_->toolTip());
    transformRows_->addWidget(layering_);
    const std::vector<SegmentItem<TitlePlace>> places{
        {TitlePlace::top, "Top", "align.vertical.top"},
        {TitlePlace::middle, "Middle", "align.vertical.center"},
        {TitlePlace::bottom, "Bottom", "align.vertical.bottom"},
    };
    place_ = InspectorSegmented::make<TitlePlace>(QString("Place"), placeBinding(model, title_), places, rows);
    transformRows_->addWidget(place_);
    buildPosition();
    size_ = pageSlider("Size", pictureField<float, &Title::size>(title_), {0.05f, 1.5f}, SliderFormat::percent,
                       std::nullopt, rows, picturepage::kSizeHelp);
    transformRows_->addWidget(size_);
    auto* rotationRow = new QWidget(rows);
    auto* turn = new QHBoxLayout(rotationRow);
    turn->setContentsMargins(0, 0, 0, 0);
    turn->setSpacing(8);
    auto* label = new RowLabel("Rotation", rotationRow);
    label->setAccessibleName({});
    turn->addWidget(label);
    turn->addStretch(1);
    turn->addSpacing(8);
    rotation_ = new IconField({"rotate.right", "Picture rotation", pictureField<float, &Title::rotation>(title_),
                               ValueRange{-180, 180}, SliderFormat::degrees, 0.0f},
                              KitSeams{}, rotationRow);
    rotation_->setFixedWidth(92);
    turn->addWidget(rotation_);
    transformRows_->addWidget(rotationRow);
    transform->addRow(rows);
    column->addWidget(transform);

    // ---- Animation: hover reports preview only
    column->addWidget(new InspectorGroupHeader("Animation", this));
    auto* animation = new InspectorSection("Animation", defaults, Options().withId("picture.animation"), this);
    const auto report = [w, id](bool leaving) {
        return [w, id, leaving](std::optional<ostrel::TextAnim> anim) {
            std::optional<std::string> name;
            if (anim) name = std::string(ostrel::TextAnims::title(*anim));
            w->hover.previewTitleAnim(anim, id, leaving, name);
        };
    };
    const auto inAnim = pictureField<ostrel::TextAnim, &Title::animIn>(title_);
    const auto outAnim = pictureField<ostrel::TextAnim, &Title::animOut>(title_);
    if (const auto& animField = makers.pictureAnimField) {
        animation->addRow(animField("In", inAnim, report(false), animation));
        animation->addRow(animField("Out", outAnim, report(true), animation));
    } else {
        animation->addRow(new TitleAnimField("In", inAnim, report(false), animation));
        animation->addRow(new TitleAnimField("Out", outAnim, report(true), animation));
    }
    column->addWidget(animation);

    // ---- Appearance: the shadow
    column->addWidget(new InspectorGroupHeader("Appearance", this));
    shadow_ = new InspectorSection(
        "Shadow", defaults, Options().withId("picture.shadow").withSwitch(pictureField<bool, &Title::shadow>(title_)),
        this);
    auto* shadowRow = new QWidget(shadow_);
    auto* shadowLine = new QHBoxLayout(shadowRow);
    shadowLine->setContentsMargins(0, 0, 0, 0);
    shadowLine->setSpacing(14);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(12);
    stack->addWidget(pageSlider("Strength", pictureField<float, &Title::shadowStrength>(title_), {0, 2.2f},
                                SliderFormat::percent, 1, shadowRow));
    stack->addWidget(pageSlider("Blur", pictureField<float, &Title::shadowBlur>(title_), {0, 3},
                                SliderFormat::multiplier, 1, shadowRow));
    const Binding<QColor> shadowColour =
        title_.map<QColor>([](const Title& t) { return SwatchColors::color(t.shadowColor); },
                           [](Title& t, const QColor& c) { t.shadowColor = SwatchColors::rgb(c); });
    stack->addWidget(new InspectorColorRow("Colour", "Shadow colour", shadowColour, nullptr, shadowRow));
    shadowLine->addLayout(stack, 1);
    XYPad::Setup pad;
    pad.title = "Shadow offset";
    pad.x = pictureField<float, &Title::shadowX>(title_);
    pad.y = pictureField<float, &Title::shadowY>(title_);
    pad.xRange = {-0.3f, 0.3f};
    pad.yRange = {-0.3f, 0.3f};
    pad.aspect = 1;
    pad.centre = std::pair{0.0f, 0.0f};
    auto* offset = new XYPad(std::move(pad), KitSeams{}, shadowRow);
    offset->setFixedWidth(92);
    shadowLine->addWidget(offset, 0, Qt::AlignVCenter);
    shadow_->addRow(shadowRow);
    column->addWidget(shadow_);

    // ---- delete: every selected item, as one step
    delete_ = addDeleteRow(column, this, [w] { w->items.deleteAllSelected(); });
    column->addStretch(1);

    QPointer<PictureInspector> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    thumbnail_->changed = later;
    watches_.on(model.bindableTitles(), later);
    watches_.on(model.bindableAspect(), later);
    watches_.on(model.bindableCards(), later);
    watches_.on(model.bindableShots(), later);
    watches_.on(model.bindableSelection(), later);
    watches_.on(model.bindableAlsoSelected(), later);
    refresh();
}

PictureInspector::~PictureInspector() {
    watches_.clear();
    thumbnail_->changed = nullptr;
}

void PictureInspector::buildTiming() {
    const float lead = TitleFields::lead(window_.model.query().cardTiming());
    if (starts_ && lead == builtLead_) return;
    builtLead_ = lead;
    auto* holder = timingHolder_->layout();
    while (QLayoutItem* item = holder->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    starts_ = pageSlider("Starts",
                         title_.map<float>([lead](const Title& t) { return TitleFields::shownStart(t, lead); },
                                           [lead](Title& t, const float& v) { TitleFields::setShownStart(t, v, lead); }),
                         TitleFields::startRange(lead, length_), SliderFormat::seconds, std::nullopt, nullptr);
    lasts_ = pageSlider("Lasts",
                        title_.map<float>([](const Title& t) { return float(t.duration); },
                                          [](Title& t, const float& v) { t.duration = double(v); }),
                        TitleFields::lastsRange(length_), SliderFormat::seconds, TitleFields::kLastsDefault, nullptr);
    holder->addWidget(new InspectorPair(starts_, lasts_, timingHolder_));
}

void PictureInspector::buildPosition() {
    const double aspect = TitleFields::padAspect(window_.model.aspect());
    if (position_ && aspect == padAspect_) return;
    padAspect_ = aspect;
    Binding<Title> title = title_;
    PositionControl::Setup setup;
    setup.title = "Position";
    setup.x = pictureField<float, &Title::x>(title_);
    setup.y = pictureField<float, &Title::y>(title_);
    setup.xRange = {0, 1};
    setup.yRange = {0, 1};
    setup.zRange = {-1, 1};
    setup.format = SliderFormat::percent;
    setup.aspect = aspect;
    setup.centre = std::pair{0.5f, 0.5f};
    setup.defaults = std::array<float, 3>{0.5f, 0.5f, 0};
    setup.reset = [title] {
        Title t = title.get();
        t.x = 0.5f;
        title.set(t);
        t = title.get();
        t.y = 0.5f;
        title.set(t);
    };
    auto* next = new PositionControl(std::move(setup), KitSeams{}, transformRows_->parentWidget());
    next->setToolTip(picturepage::kPositionHelp);
    if (position_) {
        transformRows_->replaceWidget(position_, next);
        position_->hide();
        position_->deleteLater();
    } else {
        transformRows_->addWidget(next);
    }
    position_ = next;
}

bool PictureInspector::showsPlaceholder() const {
    return !picturepage::readable(title_.get()) || static_cast<PictureThumbSquare*>(thumb_)->placeholder();
}

void PictureInspector::refresh() {
    const Title title = title_.get();
    const bool readable = picturepage::readable(title);
    // A file gone drops its thumbnail, so one put back is read again.
    thumbnail_->load(readable ? title.image : std::nullopt);
    static_cast<PictureThumbSquare*>(thumb_)->setImage(thumbnail_->image());
    static_cast<MiddleElidedName*>(name_)->setName(QString::fromStdString(picturepage::fileName(title)));
    note_->setVisible(!readable);
    buildTiming();
    buildPosition();
    delete_->setText(QString::fromStdString(window_.selection.deleteLabel("Picture", "Pictures")));
    delete_->updateGeometry();
}

}  // namespace nimbalo
