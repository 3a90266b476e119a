#include "NimbaloApp/inspector/widgets/TitleInspector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/TitleFields.h"
#include "NimbaloApp/inspector/TitlePreset.h"
#include "NimbaloApp/inspector/widgets/InspectorActions.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/TitleAnimField.h"
#include "NimbaloApp/inspector/widgets/TitleAppearance.h"
#include "NimbaloApp/inspector/widgets/TitlePresetList.h"
#include "NimbaloApp/inspector/widgets/TitleTransformRows.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace nimbalo {

namespace {

using ostrel::Title;

template <class T>
std::shared_ptr<void> pageNotice(QBindable<T> bindable, std::function<void()> changed) {
    return std::make_shared<QPropertyNotifier>(bindable.addNotifier(std::move(changed)));
}

// The "square.grid.2x2" symbol of the presets button.
class PresetsGlyph : public QWidget {
public:
    explicit PresetsGlyph(QWidget* parent) : QWidget(parent) {
        setFixedSize(14, 14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = KitLook::primary(this);
        if (KitLook::drawSymbol(p, "square.grid.2x2", rect(), ink)) return;
        p.setPen(QPen(ink, 1.2));
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) p.drawRoundedRect(QRectF(1 + i * 7, 1 + j * 7, 5, 5), 1.2, 1.2);
    }
};

}  // namespace

// ---- the text field

TitleTextField::TitleTextField(Features& window, Binding<Title> title, QWidget* parent)
    : QPlainTextEdit(parent), window_(window), title_(std::move(title)) {
    setPlaceholderText("Text");
    setAccessibleName("Title text");
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setFont(KitLook::font(this, 13));
    document()->setDocumentMargin(0);
    setViewportMargins(10, 8, 10, 8);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setObjectName("titleText");
    setStyleSheet(
        "QPlainTextEdit#titleText { background: rgba(128,128,128,0.10); border-radius: 8px;"
        " border: 1px solid rgba(128,128,128,0.20); }"
        "QPlainTextEdit#titleText:focus { border: 1px solid rgba(10,132,255,0.8); }");
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        fitLines();
        if (showing_) return;
        Title t = title_.get();
        const std::string text = toPlainText().toStdString();
        if (t.text == text) return;
        t.text = text;
        title_.set(t);
    });
    refresh();
}

void TitleTextField::refresh() {
    const QString text = QString::fromStdString(title_.get().text);
    if (toPlainText() == text) return;
    showing_ = true;
    setPlainText(text);
    showing_ = false;
}

void TitleTextField::fitLines() {
    // The plain layout measures its document in lines, wrapped ones included.
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    lines_ = std::clamp(lines, 3, 6);
    const int height = int(std::ceil(fontMetrics().lineSpacing() * lines_)) + 16 + 2;
    if (this->height() != height) setFixedHeight(height);
}

void TitleTextField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        clearFocus();
        window_.model.window().setEditingTitle(std::nullopt);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TitleTextField::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    auto& w = window_.model.window();
    if (w.editingTitle() && *w.editingTitle() == title_.get().id) w.setEditingTitle(std::nullopt);
}

// ---- the page

Binding<Title> TitleInspector::observed(Features& window, Binding<Title> title) {
    AppModel* m = &window.model;
    return Binding<Title>([title] { return title.get(); }, [title](const Title& t) { title.set(t); },
                          [m](std::function<void()> changed) -> std::shared_ptr<void> {
                              return pageNotice(m->bindableTitles(), std::move(changed));
                          });
}

TitleInspector::TitleInspector(Features& window, const PanelMakers& makers, Binding<Title> title, double length,
                               QWidget* parent)
    : QWidget(parent), window_(window), title_(observed(window, std::move(title))), length_(std::max(length, 0.5)) {
    AppModel& model = window.model;
    Defaults* defaults = model.settingsStore();
    using Options = InspectorSection::Options;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // 1. the presets button
    auto* actions = new InspectorActions(this);
    presets_ = new InspectorPillButton(QString(), Qt::AlignLeft | Qt::AlignVCenter, actions);
    presets_->setToolTip("Size, weight, colour and background together");
    presets_->setAccessibleName("Text Presets");
    auto* label = new QHBoxLayout(presets_);
    label->setContentsMargins(12, 0, 12, 0);
    label->setSpacing(8);
    label->addWidget(new PresetsGlyph(presets_));
    auto* presetsTitle = new QLabel("Text Presets", presets_);
    presetsTitle->setFont(KitLook::font(this, 13));
    presetsTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->addWidget(presetsTitle);
    label->addStretch(1);
    label->addSpacing(4);
    presetName_ = new QLabel(presets_);
    presetName_->setFont(KitLook::font(this, 13));
    presetName_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette secondary = presetName_->palette();
    secondary.setColor(QPalette::WindowText, KitLook::secondary(this));
    presetName_->setPalette(secondary);
    label->addWidget(presetName_);
    connect(presets_, &QAbstractButton::clicked, this, [this] { togglePresets(); });
    actions->add(presets_);
    column->addWidget(actions);

    // 2-3. Content: the words and the timing pair
    column->addWidget(new InspectorGroupHeader("Content", this));
    auto* textSection = new InspectorSection("Text", defaults, Options().withId("Text"), this);
    text_ = new TitleTextField(window, title_, textSection);
    textSection->addRow(text_);
    timingHolder_ = new QWidget(textSection);
    auto* timingColumn = new QVBoxLayout(timingHolder_);
    timingColumn->setContentsMargins(0, 0, 0, 0);
    textSection->addRow(timingHolder_);
    column->addWidget(textSection);
    buildTiming();

    // 4-5. Transform
    column->addWidget(new InspectorGroupHeader("Transform", this));
    auto* transformSection = new InspectorSection("Transform", defaults, Options().withId("title.transform"), this);
    transform_ = new TitleTransformRows(window, title_, transformSection);
    transformSection->addRow(transform_);
    column->addWidget(transformSection);

    // 6-7. Animation: hover reports preview only
    column->addWidget(new InspectorGroupHeader("Animation", this));
    auto* animation = new InspectorSection("Animation", defaults, Options().withId("Animation"), this);
    const ostrel::Uuid id = title_.get().id;
    Features* w = &window;
    const auto report = [w, id](bool leaving) {
        return [w, id, leaving](std::optional<ostrel::TextAnim> anim) {
            std::optional<std::string> name;
            if (anim) name = std::string(ostrel::TextAnims::title(*anim));
            w->hover.previewTitleAnim(anim, id, leaving, name);
        };
    };
    const auto inAnim = title_.map<ostrel::TextAnim>([](const Title& t) { return t.animIn; },
                                                     [](Title& t, const ostrel::TextAnim& a) { t.animIn = a; });
    const auto outAnim = title_.map<ostrel::TextAnim>([](const Title& t) { return t.animOut; },
                                                      [](Title& t, const ostrel::TextAnim& a) { t.animOut = a; });
    animIn_ = nullptr;
    animOut_ = nullptr;
    if (const auto& animField = makers.titleAnimField) {
        animation->addRow(animField("In", inAnim, report(false), animation));
        animation->addRow(animField("Out", outAnim, report(true), animation));
    } else {
        animIn_ = new TitleAnimField("In", inAnim, report(false), animation);
        animOut_ = new TitleAnimField("Out", outAnim, report(true), animation);
        animation->addRow(animIn_);
        animation->addRow(animOut_);
    }
    column->addWidget(animation);

    // 8-13. Appearance
    column->addWidget(new InspectorGroupHeader("Appearance", this));
    appearance_ = new TitleAppearance(model, title_, this);
    column->addWidget(appearance_);

    // 14. delete
    auto* deleteRow = new QWidget(this);
    auto* deleteLine = new QHBoxLayout(deleteRow);
    deleteLine->setContentsMargins(16, 12, 16, 16);
    delete_ = new InspectorDeleteButton(QString(), deleteRow);
    connect(delete_, &QAbstractButton::clicked, this, [w] { w->items.deleteAllSelected(); });
    deleteLine->addWidget(delete_);
    deleteLine->addStretch(1);
    column->addWidget(deleteRow);
    column->addStretch(1);

    QPointer<TitleInspector> self(this);
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.push_back(pageNotice(model.bindableTitles(), later));
    watches_.push_back(pageNotice(model.bindableAspect(), later));
    watches_.push_back(pageNotice(model.bindableCards(), later));
    watches_.push_back(pageNotice(model.bindableShots(), later));
    watches_.push_back(pageNotice(model.bindableSelection(), later));
    watches_.push_back(pageNotice(model.bindableAlsoSelected(), later));
    watches_.push_back(pageNotice(model.window().bindableEditingTitle(), [self] {
        if (self) self->followTyping();
    }));
    refresh();
}

TitleInspector::~TitleInspector() {
    watches_.clear();
    delete popover_;  // a window of its own, watching the model: it goes with the page
}

void TitleInspector::buildTiming() {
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
    ValueSlider::Setup start;
    start.title = "Starts";
    start.value = title_.map<float>([lead](const Title& t) { return TitleFields::shownStart(t, lead); },
                                    [lead](Title& t, const float& v) { TitleFields::setShownStart(t, v, lead); });
    start.range = TitleFields::startRange(lead, length_);
    start.format = SliderFormat::seconds;
    ValueSlider::Setup lasts;
    lasts.title = "Lasts";
    lasts.value = title_.map<float>([](const Title& t) { return float(t.duration); },
                                    [](Title& t, const float& v) { t.duration = double(v); });
    lasts.range = TitleFields::lastsRange(length_);
    lasts.format = SliderFormat::seconds;
    lasts.defaultValue = TitleFields::kLastsDefault;
    starts_ = new ValueSlider(std::move(start), KitSeams{}, nullptr);
    lasts_ = new ValueSlider(std::move(lasts), KitSeams{}, nullptr);
    holder->addWidget(new InspectorPair(starts_, lasts_, timingHolder_));
}

QString TitleInspector::presetName() const { return presetName_->text(); }

bool TitleInspector::presetsShown() const { return popover_ && popover_->isVisible(); }

void TitleInspector::togglePresets() {
    if (presetsShown()) {
        popover_->hide();
        return;
    }
    if (!popover_) {
        popover_ = new QFrame(nullptr, Qt::Popup);
        popover_->setFrameShape(QFrame::StyledPanel);
        auto* inside = new QVBoxLayout(popover_);
        inside->setContentsMargins(0, 0, 0, 0);
        presetList_ = new TitlePresetList(title_, popover_);
        inside->addWidget(presetList_);
    }
    popover_->adjustSize();
    // Hangs towards the canvas, from the button's leading edge.
    const QPoint corner = presets_->mapToGlobal(QPoint(0, 0));
    popover_->move(corner.x() - popover_->width() - 4, corner.y());
    popover_->show();
}

void TitleInspector::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    followTyping();
}

void TitleInspector::followTyping() {
    const auto typing = window_.model.window().editingTitle();
    if (typing && *typing == title_.get().id && !text_->hasFocus()) {
        text_->setFocus(Qt::OtherFocusReason);
        // A new title's words stand in for the user's: selected, typing replaces them.
        if (title_.get().text == Title{}.text)
            text_->selectAll();
        else
            text_->moveCursor(QTextCursor::End);
    }
}

void TitleInspector::refresh() {
    const Title title = title_.get();
    presetName_->setText(QString::fromStdString(TitlePreset::shownName(title)));
    text_->refresh();
    buildTiming();
    transform_->refresh();
    appearance_->refresh();
    if (presetList_) presetList_->refresh();
    delete_->setText(QString::fromStdString(window_.selection.deleteLabel("Title", "Titles")));
    delete_->updateGeometry();
}

}  // namespace nimbalo
