#include "NimbaloApp/inspector/widgets/features/CardViews.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/features/CardFields.h"
#include "NimbaloApp/inspector/widgets/features/CardLook.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::CardKind;

CardsSection::CardsSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent), window_(window) {
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection("Intro & Outro", model.settingsStore(),
                                    InspectorSection::Options().withId("Intro & Outro").withMotion(reduceMotion), this);
    description_ = new QLabel(
        "Cards that play before and after the video, with your app's name. They add to its length; nothing of the "
        "recording is covered.",
        section_);
    description_->setWordWrap(true);
    description_->setFont(KitLook::font(description_, 12));
    QPalette pal = description_->palette();
    pal.setColor(QPalette::WindowText, KitLook::secondary(description_));
    description_->setPalette(pal);
    introSwitch_ = makeCardSwitch(model, CardKind::intro, section_);
    introWords_ = new CardWords(model, CardKind::intro, section_);
    outroSwitch_ = makeCardSwitch(model, CardKind::outro, section_);
    outroWords_ = new CardWords(model, CardKind::outro, section_);
    lookRow_ = new QWidget(section_);
    auto* lookColumn = new QVBoxLayout(lookRow_);
    lookColumn->setContentsMargins(0, 0, 0, 0);
    lookColumn->setSpacing(12);
    auto* divider = new QFrame(lookRow_);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, KitLook::faded(KitLook::secondary(divider), 0.3));
    divider->setPalette(line);
    lookColumn->addWidget(divider);
    look_ = new CardLook(window, lookRow_);
    lookColumn->addWidget(look_);
    for (QWidget* row : {static_cast<QWidget*>(description_), static_cast<QWidget*>(introSwitch_),
                         static_cast<QWidget*>(introWords_), static_cast<QWidget*>(outroSwitch_),
                         static_cast<QWidget*>(outroWords_), lookRow_})
        section_->addRow(row);
    column->addWidget(section_);

    QPointer<CardsSection> self(this);
    watches_.on(model.bindableCards(), [self] {
        if (self) self->refresh();
    });
    refresh();
}

InspectorToggleRow* CardsSection::cardSwitch(CardKind kind) const {
    return kind == CardKind::intro ? introSwitch_ : outroSwitch_;
}

CardWords* CardsSection::words(CardKind kind) const { return kind == CardKind::intro ? introWords_ : outroWords_; }

void CardsSection::refresh() {
    const auto& cards = window_.model.cards();
    introWords_->setVisible(cards.intro);
    outroWords_->setVisible(cards.outro);
    lookRow_->setVisible(cards.intro || cards.outro);
}

CardInspector::CardInspector(Features& window, CardKind kind, QWidget* parent) : QWidget(parent) {
    AppModel& model = window.model;
    const bool intro = kind == CardKind::intro;
    const QString title = QString::fromStdString(std::string(ostrel::title(kind)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection(title, model.settingsStore(),
                                    InspectorSection::Options().withId(intro ? "card.intro" : "card.outro"), this);
    style_ = makeCardStylePicker(model, kind, section_);
    words_ = new CardWords(model, kind, section_);
    content_ = new CardContent(model, kind, section_);
    for (QWidget* row : {static_cast<QWidget*>(style_), static_cast<QWidget*>(words_), static_cast<QWidget*>(content_)})
        section_->addRow(row);
    column->addWidget(section_);
    column->addWidget(new InspectorGroupHeader("Both Cards", this));
    lookSection_ = new InspectorSection("Look", model.settingsStore(), InspectorSection::Options().withId("card.look"), this);
    lookSection_->addRow(new CardLook(window, lookSection_));
    column->addWidget(lookSection_);
    AppModel* m = &model;
    remove_ = addDeleteRow(column, this, [m, kind] { setCard(*m, kind, false); });
    remove_->setText("Remove " + title);
    remove_->setAccessibleName("Remove " + title);
    column->addStretch(1);
}

}  // namespace nimbalo
