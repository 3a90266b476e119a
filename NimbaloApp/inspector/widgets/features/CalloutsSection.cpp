#include "NimbaloApp/inspector/widgets/features/CalloutsSection.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/features/CalloutRules.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/features/CalloutRow.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

CalloutsSection::CalloutsSection(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    AppModel& model = window.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    section_ = new InspectorSection("Callouts", model.settingsStore(), InspectorSection::Options().withId("callouts"),
                                    this);
    labelAll_ = symbolPill("text.badge.plus", QString(), section_);
    labelAllText_ = labelAll_->findChild<QLabel*>();
    labelAll_->setToolTip(
        "Rings each tapped control on the screen and names it beside the device, from the words on the button. Each "
        "leads up to its tap and leaves as it happens.");
    QPointer<CalloutsSection> self(this);
    Features* w = &window;
    connect(labelAll_, &QAbstractButton::clicked, this, [w] { w->callouts.startLabelling(); });
    busy_ = new QProgressBar(section_);
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedHeight(6);
    list_ = new QWidget(section_);
    auto* rows = new QVBoxLayout(list_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    auto* remove = new QToolButton(section_);
    remove->setText("Remove All Callouts");
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(QString("QToolButton { border: none; padding: 0; color: %1; }")
                              .arg(KitLook::destructive().name(QColor::HexArgb)));
    connect(remove, &QAbstractButton::clicked, this, [w] { w->callouts.removeAllCallouts(); });
    removeAll_ = remove;
    for (QWidget* row : {static_cast<QWidget*>(labelAll_), static_cast<QWidget*>(busy_), list_, static_cast<QWidget*>(remove)})
        section_->addRow(row);
    column->addWidget(section_);

    const auto later = [self] {
        if (self) self->refresh();
    };
    watches_.on(model.bindableCallouts(), later);
    watches_.on(model.bindableTouches(), later);
    watches_.on(w->callouts.bindableLabelling(), later);
    refresh();
}

void CalloutsSection::rebuildRows() {
    const auto& callouts = window_.model.callouts();
    // Rows are made anew only when the list of ids changes, so a row being
    // typed into stays; each row follows its callout through its binding.
    std::string key;
    for (const auto& c : callouts) key += c.id.string() + ",";
    if (key == rowsKey_) return;
    rowsKey_ = key;
    for (CalloutRow* row : rows_) {
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (const auto& c : callouts)
        if (auto bound = window_.callouts.binding(c.id)) {
            auto* row = new CalloutRow(window_, *bound, list_);
            list_->layout()->addWidget(row);
            rows_.push_back(row);
        }
}

bool CalloutsSection::working() const { return window_.callouts.labelling(); }

void CalloutsSection::refresh() {
    const AppModel& model = window_.model;
    const auto count = model.callouts().size();
    if (auto* text = qobject_cast<QLabel*>(labelAllText_))
        text->setText(QString::fromStdString(calloutrules::labelAllTitle(count > 0)));
    labelAll_->setAccessibleName(QString::fromStdString(calloutrules::labelAllTitle(count > 0)));
    const bool working = window_.callouts.labelling();
    labelAll_->setEnabled(!working && !model.touches().tracks.empty());
    busy_->setVisible(working);
    rebuildRows();
    list_->setVisible(!rows_.empty());
    removeAll_->setVisible(calloutrules::offersRemoveAll(count));
}

}  // namespace nimbalo
