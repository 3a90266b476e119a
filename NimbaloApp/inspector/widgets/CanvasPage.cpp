#include "NimbaloApp/inspector/widgets/CanvasPage.h"

#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/inspector/InspectorPanelState.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/features/BrandKitSection.h"
#include "NimbaloApp/inspector/widgets/features/CardViews.h"
#include "NimbaloApp/inspector/widgets/features/CaptionsCanvasSection.h"
#include "NimbaloApp/inspector/widgets/scene/BackgroundSection.h"
#include "NimbaloApp/documents/Wallpapers.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// The aspect menu's entries as the pop-up holds them, the divider a row of
// its own that no value stands behind.
ChoiceBinding aspectChoices(AppModel& model) {
    const auto& menu = InspectorPanel::aspectMenu();
    ChoiceBinding out;
    out.marked = [&model, &menu] {
        std::vector<bool> marked;
        for (const auto& entry : menu) marked.push_back(entry.aspect && *entry.aspect == model.aspect());
        return marked;
    };
    out.choose = [&model, &menu](size_t i) {
        if (i < menu.size() && menu[i].aspect) SceneEdits::setOutputShape(model, *menu[i].aspect);
    };
    out.watch = [&model](std::function<void()> changed) -> std::shared_ptr<void> {
        return std::make_shared<QPropertyNotifier>(model.bindableAspect().addNotifier(std::move(changed)));
    };
    return out;
}

}  // namespace

CanvasPage::CanvasPage(Features& window, const ostrel::PreviewQuery*, ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent) {
    AppModel& model = window.model;
    Defaults* defaults = model.settingsStore();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    canvas_ = new InspectorSection("Canvas", defaults, InspectorSection::Options().withId("Canvas").withMotion(reduceMotion),
                                   this);
    QStringList labels;
    for (const auto& entry : InspectorPanel::aspectMenu()) labels << QString::fromStdString(entry.label);
    aspect_ = new InspectorPicker("Aspect Ratio", labels, aspectChoices(model), canvas_);
    for (int i = 0; i < int(InspectorPanel::aspectMenu().size()); ++i)
        if (!InspectorPanel::aspectMenu()[size_t(i)].aspect) {
            aspect_->menu()->removeItem(i);
            aspect_->menu()->insertSeparator(i);
        }
    aspect_->refresh();
    canvas_->addRow(aspect_);
    column->addWidget(canvas_);

    column->addWidget(new BackgroundSection(window, Wallpapers::shared(), reduceMotion, this));
    column->addWidget(new CardsSection(window, reduceMotion, this));
    column->addWidget(new CaptionsCanvasSection(window, reduceMotion, this));
    column->addWidget(new BrandKitSection(window, reduceMotion, this));
}

}  // namespace nimbalo
