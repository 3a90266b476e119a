#include "NimbaloApp/inspector/widgets/FontPicker.h"

#include <QAction>
#include <QPointer>

#include "NimbaloApp/kit/widgets/KitLook.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace nimbalo {

FontPicker::FontPicker(Binding<std::string> family, QWidget* parent) : QPushButton(parent), family_(std::move(family)) {
    setAccessibleName(QStringLiteral("Font"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPointer<FontPicker> self(this);
    watch_ = family_.watch([self] {
        if (self) self->refresh();
    });
    refresh();
}

QSize FontPicker::minimumSizeHint() const { return QSize(40, QPushButton::minimumSizeHint().height()); }

QAction* FontPicker::entry(const std::string& name, QMenu* menu) {
    const QString title = QString::fromStdString(name);
    auto* action = menu->addAction(title);
    action->setData(title);
    action->setFont(ostrel::TitleRenderer::font(name, 13, ostrel::TitleWeight::regular));
    QPointer<FontPicker> self(this);
    connect(action, &QAction::triggered, this, [self, action] {
        if (!self) return;
        const QVariant picked = action->data();
        if (picked.typeId() != QMetaType::QString) return;
        self->family_.set(picked.toString().toStdString());
        self->refresh();
    });
    return action;
}

void FontPicker::refresh() {
    const std::string family = family_.get();
    if (!built_.needsBuild(family)) return;
    const FontMenu layout =
        FontMenu::build(family, ostrel::TitleRenderer::fontChoices(), FontMenu::installedFamilies());
    // No parent: a page fading in draws itself into a picture, which first
    // lays out every widget under it, hidden menus too, and this one's few
    // hundred entries, each in its own font, held the window for seconds.
    auto* menu = new QMenu();
    connect(this, &QObject::destroyed, menu, [menu] { menu->deleteLater(); });
    for (const std::string& name : layout.front) entry(name, menu)->setCheckable(true);
    menu->addSeparator();
    QMenu* all = menu->addMenu(QStringLiteral("All Fonts"));
    for (const std::string& name : layout.allFonts) entry(name, all);
    selected_ = layout.selected;
    if (QAction* chosen = menu->actions().value(selected_)) chosen->setChecked(true);

    QMenu* old = menu_;
    menu_ = menu;
    setMenu(menu_);
    // Later: a pick from the old menu may be what led here.
    if (old) old->deleteLater();
    ++builds_;
    setText(QString::fromStdString(family));
    QFont shown = ostrel::TitleRenderer::font(family, 13, ostrel::TitleWeight::regular);
    KitLook::setSize(shown, this, 13);
    setFont(shown);
}

}  // namespace nimbalo
