#include "NimbaloApp/inspector/widgets/features/CaptionCueInspector.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/features/CaptionRules.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/features/CaptionStyleControls.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

CaptionCueInspector::CaptionCueInspector(Features& window, Binding<ostrel::CaptionCue> cue, double maxDuration,
                                         QWidget* parent)
    : QWidget(parent), window_(window), cue_(std::move(cue)) {
    AppModel& model = window.model;
    Features* w = &window;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    section_ = new InspectorSection("Caption", model.settingsStore(), InspectorSection::Options().withId("caption.cue"),
                                    this);
    text_ = new QPlainTextEdit(section_);
    text_->setAccessibleName("Text");
    text_->setPlaceholderText("Text");
    text_->setFont(KitLook::font(text_, 13));
    text_->setTabChangesFocus(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text_->setPlainText(QString::fromStdString(cue_.get().text));
    const Binding<std::string> words = captionrules::text(cue_);
    connect(text_, &QPlainTextEdit::textChanged, this, [this, words] {
        const std::string typed = text_->toPlainText().toStdString();
        if (typed != words.get()) words.set(typed);
        fitText();
    });
    section_->addRow(new InspectorRow("Text", text_, section_));

    // The lead is read as the page is built; the page is built anew when the selection changes.
    const double lead = captionrules::lead(model.query().cardTiming());
    starts_ = pageSlider("Starts", captionrules::starts(cue_, lead, maxDuration),
                         captionrules::startsRange(lead, maxDuration), SliderFormat::seconds, std::nullopt, section_);
    lasts_ = pageSlider("Lasts", captionrules::lasts(cue_, maxDuration), captionrules::lastsRange(maxDuration),
                        SliderFormat::seconds, std::nullopt, section_);
    section_->addRow(starts_);
    section_->addRow(lasts_);
    column->addWidget(section_);

    column->addWidget(new InspectorGroupHeader("All Captions", this));
    styleSection_ = new InspectorSection("Style", model.settingsStore(),
                                         InspectorSection::Options().withId("caption.style"), this);
    style_ = new CaptionStyleControls(window, styleSection_);
    styleSection_->addRow(style_);
    column->addWidget(styleSection_);
    delete_ = addDeleteRow(column, this, [w] { w->items.deleteAllSelected(); });
    column->addStretch(1);

    QPointer<CaptionCueInspector> self(this);
    watch_ = cue_.watch([self] {
        if (self) self->refresh();
    });
    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(model.bindableSelection(), later);
    watches_.on(model.bindableAlsoSelected(), later);
    fitText();
    refresh();
}

void CaptionCueInspector::fitText() {
    // Two lines at first, growing to four as the words wrap.
    const int lines = std::clamp(int(text_->document()->size().height()), 2, 4);
    const int line = text_->fontMetrics().lineSpacing();
    const int frame = int(text_->document()->documentMargin() * 2) + text_->frameWidth() * 2;
    text_->setFixedHeight(lines * line + frame);
}

void CaptionCueInspector::refresh() {
    const QString stored = QString::fromStdString(cue_.get().text);
    // Not while the user types: the field is the source then.
    if (!text_->hasFocus() && text_->toPlainText() != stored) {
        const QSignalBlocker quiet(text_);
        text_->setPlainText(stored);
        fitText();
    }
    delete_->setText(QString::fromStdString(window_.selection.deleteLabel("Caption", "Captions")));
    delete_->updateGeometry();
}

}  // namespace nimbalo
