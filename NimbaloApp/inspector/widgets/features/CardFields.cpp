#include "NimbaloApp/inspector/widgets/features/CardFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/inspector/features/CardRules.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::CardKind;
using ostrel::CardSettings;
using ostrel::CardStyle;

namespace {

QString cardText(const std::string& s) { return QString::fromStdString(s); }

QVBoxLayout* cardStack(QWidget* owner, int spacing) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

}  // namespace

CardTextField::CardTextField(Binding<std::string> text, const QString& prompt, QWidget* parent)
    : QLineEdit(parent), text_(std::move(text)) {
    setPlaceholderText(prompt);
    setClearButtonEnabled(false);
    setFont(KitLook::font(this, 13));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& v) { text_.set(v.toStdString()); });
    QPointer<CardTextField> self(this);
    watch_ = text_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

void CardTextField::refresh() {
    const QString now = cardText(text_.get());
    if (now != text()) setText(now);
}

QWidget* cardFieldRow(const QString& title, QWidget* field, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* label = new RowLabel(title, row);
    label->setFixedWidth(96);
    line->addWidget(label);
    field->setParent(row);
    line->addWidget(field, 1);
    if (field->accessibleName().isEmpty()) field->setAccessibleName(title);
    return row;
}

InspectorToggleRow* makeCardSwitch(AppModel& model, CardKind kind, QWidget* parent) {
    AppModel* m = &model;
    const auto all = cardrules::cards(model);
    Binding<bool> on([all, kind] { return all.get().isOn(kind); }, [m, kind](const bool& v) { setCard(*m, kind, v); },
                     [all](std::function<void()> changed) { return all.watch(std::move(changed)); });
    auto* row = new InspectorToggleRow(cardText(std::string(ostrel::title(kind))), std::move(on), parent);
    row->setToolTip(cardText(cardrules::switchHelp(kind)));
    return row;
}

InspectorPicker* makeCardStylePicker(AppModel& model, CardKind kind, QWidget* parent) {
    AppModel* m = &model;
    const auto all = cardrules::cards(model);
    Binding<CardStyle> style([all, kind] { return all.get().style(kind); },
                             [m, all, kind](const CardStyle& s) {
                                 auto c = all.get();
                                 (kind == CardKind::intro ? c.introStyle : c.outroStyle) = s;
                                 all.set(c);
                                 showCard(*m, kind);
                             },
                             [all](std::function<void()> changed) { return all.watch(std::move(changed)); });
    auto* picker = InspectorPicker::make("Shows", std::move(style), cardrules::styles(), parent);
    picker->setToolTip(
        "Title: the name and a line. Feature List: a heading and up to four lines, ticked in turn. Stat: a number "
        "counting up and what it counts. End Card: the logo, the name, what to do next on a button and a web address.");
    return picker;
}

CardWords::CardWords(AppModel& model, CardKind kind, QWidget* parent) : QWidget(parent), model_(model), kind_(kind) {
    const bool intro = kind == CardKind::intro;
    auto* column = cardStack(this, 10);
    name_ = new CardTextField(cardrules::name(model, kind), QString(), this);
    name_->setAccessibleName(intro ? "Intro name" : "Outro name");
    nameRow_ = cardFieldRow("Name", name_, this);
    line_ = new CardTextField(cardrules::line(model, kind), cardText(cardrules::linePrompt(kind)), this);
    line_->setAccessibleName(intro ? "Intro tagline" : "Outro call to action");
    lineRow_ = cardFieldRow(cardText(cardrules::lineLabel(kind)), line_, this);
    if (!intro) {
        name_->setToolTip("Left empty, the outro shows the intro's name");
        line_->setToolTip("What viewers should do next: where to get the app, a website, a launch date");
    }
    hintRow_ = new QWidget(this);
    auto* hintLine = new QHBoxLayout(hintRow_);
    hintLine->setContentsMargins(0, 0, 0, 0);
    hintLine->setSpacing(6);
    hintLine->addWidget(new SymbolGlyph("exclamationmark.circle", 14, hintRow_), 0, Qt::AlignTop);
    hint_ = new QLabel(hintRow_);
    hint_->setWordWrap(true);
    hint_->setFont(KitLook::font(hint_, 12));
    QPalette pal = hint_->palette();
    pal.setColor(QPalette::WindowText, KitLook::secondary(hint_));
    hint_->setPalette(pal);
    hintLine->addWidget(hint_, 1);
    ValueSlider::Setup setup;
    setup.title = "Length";
    setup.value = cardrules::length(model, kind);
    setup.range = {float(CardSettings::lengths.lower), float(CardSettings::lengths.upper)};
    setup.format = SliderFormat::seconds;
    length_ = new ValueSlider(std::move(setup), KitSeams{}, this);
    length_->setToolTip(cardText(cardrules::lengthHelp(kind)));
    for (QWidget* row : {nameRow_, lineRow_, hintRow_, static_cast<QWidget*>(length_)}) column->addWidget(row);

    QPointer<CardWords> self(this);
    watches_.on(model.bindableCards(), [self] {
        if (self) self->refresh();
    });
    // The request is written inside a change of its own: taken a turn later.
    watches_.on(model.window().bindableCardToFocus(), [self] {
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self) self->focusIfNew();
            },
            Qt::QueuedConnection);
    });
    refresh();
}

void CardWords::refresh() {
    const CardSettings& cards = model_.cards();
    const bool words = cards.style(kind_) != CardStyle::stat;
    nameRow_->setVisible(words);
    lineRow_->setVisible(words);
    name_->setPlaceholderText(cardText(cardrules::namePrompt(cards, kind_)));
    hint_->setText(cardText(cardrules::hint(cards.style(kind_), kind_)));
    hintRow_->setVisible(!cards.shows(kind_));
}

void CardWords::focusIfNew() {
    if (!isVisible()) return;
    const auto field = cardrules::takeFocus(model_, kind_);
    if (!field) return;
    (*field == cardrules::WordsField::name ? name_ : line_)->setFocus(Qt::OtherFocusReason);
}

void CardWords::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!follow_) follow_ = cardrules::followWords(model_, kind_);
    focusIfNew();
}

void CardWords::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    follow_.reset();
}

CardContent::CardContent(AppModel& model, CardKind kind, QWidget* parent)
    : QWidget(parent), model_(model), kind_(kind), part_(new RebuiltPart(this)) {
    cardStack(this, 0)->addWidget(part_);
    QPointer<CardContent> self(this);
    watches_.on(model.bindableCards(), [self] {
        if (self) self->refresh();
    });
    refresh();
}

std::vector<CardTextField*> CardContent::fields() const {
    std::vector<CardTextField*> out;
    if (part_->current())
        for (auto* f : part_->current()->findChildren<CardTextField*>()) out.push_back(f);
    return out;
}

void CardContent::refresh() {
    const CardStyle style = model_.cards().style(kind_);
    AppModel& model = model_;
    const CardKind kind = kind_;
    part_->show(std::to_string(int(style)), [&model, kind, style](QWidget* parent) -> QWidget* {
        if (style == CardStyle::title) return nullptr;
        auto* box = new QWidget(parent);
        auto* column = cardStack(box, style == CardStyle::features ? 6 : 10);
        const auto add = [box, column](const QString& title, Binding<std::string> text, const QString& prompt,
                                       const QString& help = {}) {
            auto* field = new CardTextField(std::move(text), prompt, box);
            if (!help.isEmpty()) field->setToolTip(help);
            column->addWidget(cardFieldRow(title, field, box));
        };
        switch (style) {
            case CardStyle::features:
                for (size_t i = 0; i < cardrules::kFeatureFields; ++i)
                    add(QString("Feature %1").arg(qlonglong(i + 1)), cardrules::featureField(model, kind, i),
                        i == 0 ? "What it does, in a few words" : "Another (optional)");
                break;
            case CardStyle::stat:
                add("Number", cardrules::field(model, &CardSettings::statValue), "10\u00d7, 2,500+, 99.9%",
                    "The number it counts up to, as it should read");
                add("What it counts", cardrules::field(model, &CardSettings::statLabel), "faster than by hand");
                break;
            case CardStyle::endCard:
                if (kind == CardKind::outro)
                    add("Line", cardrules::field(model, &CardSettings::outroLine), "Over the button (optional)",
                        "A line between the name and the button: the video's headline, say");
                add("Web address", cardrules::field(model, &CardSettings::url), "example.com (optional)",
                    "Shown under the call to action");
                break;
            case CardStyle::title: break;
        }
        return box;
    });
}

}  // namespace nimbalo
