#include "NimbaloApp/inspector/widgets/InspectorView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/inspector/widgets/CanvasPage.h"
#include "NimbaloApp/inspector/widgets/InspectorFooter.h"
#include "NimbaloApp/inspector/widgets/InspectorTabBar.h"
#include "NimbaloApp/inspector/widgets/ItemPage.h"
#include "NimbaloApp/inspector/widgets/PagePlaceholder.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePage.h"
#include "NimbaloApp/inspector/widgets/multidevice/MultiDeviceSection.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

InspectorView::InspectorView(Features& window, const ostrel::PreviewQuery* preview, ReduceMotion* reduceMotion, QWidget* parent,
                             PanelMakers makers)
    : QWidget(parent), window_(window), preview_(preview), reduceMotion_(reduceMotion), makers_(std::move(makers)) {
    setObjectName("InspectorView");
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    WindowState& w = window_.model.window();
    tabBar_ = new InspectorTabBar(Binding<InspectorTab>([&w] { return w.inspectorTab(); },
                                                        [&w](const InspectorTab& t) { w.setInspectorTab(t); }),
                                  this);
    auto* barHolder = new QWidget(this);
    auto* barRow = new QVBoxLayout(barHolder);
    barRow->setContentsMargins(14, 12, 14, 6);
    barRow->addWidget(tabBar_);
    column_->addWidget(barHolder);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("InspectorPages");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column_->addWidget(scroll_, 1);

    // Everything the panel and its item read; each change lays it out again.
    AppModel& m = window_.model;
    const auto again = [this] { refresh(); };
    watches_.on(w.bindableInspectorTab(), again);
    watches_.on(w.bindableMode(), again);
    watches_.on(m.bindableSelection(), again);
    watches_.on(m.bindableSelectedClip(), again);
    watches_.on(m.bindableFootage(), again);
    watches_.on(m.bindableEdits(), again);
    watches_.on(m.bindableTitles(), again);
    watches_.on(m.bindableShots(), again);
    watches_.on(m.bindableCensors(), again);
    watches_.on(m.bindableTouches(), again);
    watches_.on(m.bindableAudio(), again);
    watches_.on(m.bindableExtraTracks(), again);
    watches_.on(m.bindableRotationMarkers(), again);
    watches_.on(m.bindableFoldMarkers(), again);
    watches_.on(m.bindableCaptions(), again);
    watches_.on(m.bindableCards(), again);
    watches_.on(m.bindableCallouts(), again);
    watches_.on(m.bindableOuterVideo(), again);
    // The notes tab's symbol follows a working note; the page keeps the
    // note that progressed or was shown in view.
    NoteSession& notes = window_.notes;
    watches_.on(notes.bindableNotes(), [this] {
        setWorking(window_.notes.working());
        if (!window_.notes.notes().empty()) scrollToNote(window_.notes.notes().back().id);
    });
    watches_.on(notes.bindableShowing(), [this] {
        if (const auto& id = window_.notes.showing()) scrollToNote(*id);
    });
    working_ = notes.working();
    refresh();
}

void InspectorView::scrollToNote(const ostrel::Uuid& id) {
    if (state_.page != PanelPage::notes) return;
    // After the page has laid out the note's row.
    QMetaObject::invokeMethod(
        this,
        [this, key = QString::fromStdString(id.string())] {
            if (!page_) return;
            for (QWidget* row : page_->findChildren<QWidget*>())
                if (row->property("noteId").toString() == key && row->isVisibleTo(page_)) {
                    scroll_->ensureWidgetVisible(row, 0, 0);
                    return;
                }
        },
        Qt::QueuedConnection);
}

void InspectorView::setWorking(bool working) {
    if (working_ == working) return;
    working_ = working;
    refresh();
}

void InspectorView::refresh() {
    // Every mode's layout has its panel: only the one on screen is laid out
    // at each change (a window not yet shown lays out all, as it may show any).
    if (built_ && window()->isVisible() && !isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    const InspectorPanelState next = InspectorPanelState::of(window_, working_);
    const bool newPage = !built_ || next.page != state_.page || next.identity != state_.identity;
    // The footer itself follows the mode; it is made anew only for another kind of strip.
    const auto strip = [](PanelFooter f) { return f == PanelFooter::looks ? PanelFooter::editTiming : f; };
    const bool newFooter = !built_ || strip(next.footer) != strip(state_.footer);
    built_ = true;
    state_ = next;
    tabBar_->present(state_.shown, state_.segments);
    if (newPage)
        buildPage();
    else if (auto* item = dynamic_cast<ItemPage*>(page_))
        item->refresh();
    if (newFooter) placeFooter();
}

void InspectorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) refresh();
}

void InspectorView::buildPage() {
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();  // a control of it may be the one that wrote
    }
    auto* content = new QWidget();
    content->setObjectName("InspectorPageContent");
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 16);
    stack->setSpacing(0);
    switch (state_.page) {
    case PanelPage::canvas: page_ = new CanvasPage(window_, preview_, reduceMotion_, content); break;
    case PanelPage::scene: {
        ScenePage::Parts parts;
        parts.multiDeviceSection = [w = &window_](QWidget* parent) { return new MultiDeviceSection(*w, parent); };
        if (const auto& scenes = makers_.renderedScene)
            parts.renderedSceneSection = [w = &window_, scenes](QWidget* parent) { return scenes(*w, parent); };
        // The desk's companion pill: lay the devices out on the desk, or bring a phone in for it.
        parts.stage.arrangeEcosystemDesk = [w = &window_] {
            applyLayoutWithoutCheckpoint(w->model, ostrel::MultiDeviceLayout::ecosystemDesk);
        };
        parts.stage.chooseCompanionForDesk = [w = &window_] { w->multiDevice.chooseCompanionDeviceForDesk(); };
        page_ = new ScenePage(window_, std::move(parts), reduceMotion_, content);
        break;
    }
    case PanelPage::item: page_ = new ItemPage(window_, makers_, preview_, content); break;
    case PanelPage::notes:
        page_ = makers_.notesPage ? makers_.notesPage(window_, content)
                                  : new PagePlaceholder("Notes", "The window's editing notes", content);
        break;
    }
    stack->addWidget(page_);
    stack->addStretch(1);
    scroll_->setWidget(content);
    scroll_->verticalScrollBar()->setValue(0);
}

void InspectorView::placeFooter() {
    for (QWidget* old : {static_cast<QWidget*>(footer_), composer_})
        if (old) {
            old->hide();
            old->deleteLater();
        }
    footer_ = nullptr;
    composer_ = nullptr;
    switch (state_.footer) {
    case PanelFooter::none: return;
    case PanelFooter::composer:
        composer_ = makers_.noteComposer ? makers_.noteComposer(window_, this)
                                         : new PagePlaceholder("Note Composer", "A new note for this window", this);
        column_->addWidget(composer_);
        composer_->show();
        return;
    case PanelFooter::editTiming:
    case PanelFooter::looks:
        footer_ = new InspectorFooter(window_, this);
        column_->addWidget(footer_);
        footer_->show();
        return;
    }
}

}  // namespace nimbalo
