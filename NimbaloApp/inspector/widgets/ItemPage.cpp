#include "NimbaloApp/inspector/widgets/ItemPage.h"

#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/PagePlaceholder.h"
#include "NimbaloApp/inspector/widgets/TitleInspector.h"

namespace nimbalo {

namespace {

QString lengthText(double s) { return QString::number(s, 'f', 2) + " s"; }

}  // namespace

ItemPage::ItemPage(Features& window, std::shared_ptr<ostrel::PreviewController> preview, QWidget* parent)
    : QWidget(parent), window_(window), preview_(std::move(preview)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    refresh();
}

QString ItemPage::givenText(const ItemPageChoice& c) {
    const QString id = c.id ? QString::fromStdString(c.id->string()).left(8) : QString();
    switch (c.inspector) {
    case ItemInspector::video: return c.clip ? QString("Clip %1").arg(*c.clip) : QString("Whole recording");
    case ItemInspector::picture:
    case ItemInspector::title:
    case ItemInspector::shot:
    case ItemInspector::callout: return id + " \u00b7 video length " + lengthText(c.videoLength);
    case ItemInspector::rotation:
    case ItemInspector::fold:
    case ItemInspector::caption: return id + " \u00b7 recording length " + lengthText(c.recordingLength);
    case ItemInspector::tap: return "At " + lengthText(c.time);
    case ItemInspector::card: return c.card == ostrel::CardKind::intro ? "Intro card" : "Outro card";
    case ItemInspector::censor:
    case ItemInspector::audio:
    case ItemInspector::deviceTrack: return id;
    case ItemInspector::music:
    case ItemInspector::cover:
    case ItemInspector::nothing: return {};
    }
    return {};
}

void ItemPage::refresh() {
    const ItemPageChoice next = ItemPages::choose(window_);
    if (built_ && next == choice_) return;
    built_ = true;
    choice_ = next;
    if (inspector_) {
        inspector_->hide();
        inspector_->deleteLater();  // it may be the one that wrote
        inspector_ = nullptr;
    }
    if (choice_.inspector == ItemInspector::nothing) return;
    const QString name = QString::fromStdString(ItemPages::inspectorName(choice_.inspector)) +
                         (choice_.inspector == ItemInspector::video ? " Page" : " Inspector");
    if (choice_.inspector == ItemInspector::title) {
        const auto title = choice_.id ? window_.inspection.binding(*choice_.id) : std::nullopt;
        if (!title) return;
        inspector_ = new TitleInspector(window_, *title, choice_.videoLength, this);
        column_->addWidget(inspector_);
        return;
    }
    inspector_ = new PagePlaceholder(name, givenText(choice_), this);
    column_->addWidget(inspector_);
}

}  // namespace nimbalo
