#include "NimbaloApp/shell/widgets/ModeSwitcher.h"

#include <QHBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/widgets/AppearanceSheet.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// Three joined segments; the chosen one raised on a lighter face.
const char* const kSegmentStyle = R"(
QToolButton { border: 1px solid palette(mid); background: palette(button); padding: 3px 14px; margin: 0; }
QToolButton:checked { background: palette(base); font-weight: 600; }
QToolButton:disabled { color: palette(mid); }
QToolButton[segment="first"] { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }
QToolButton[segment="middle"] { border-left: none; }
QToolButton[segment="last"] { border-left: none; border-top-right-radius: 6px; border-bottom-right-radius: 6px; }
)";

}  // namespace

ModeSwitcher::ModeSwitcher(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName("ModeSwitcher");
    setToolTip(QString::fromStdString("Style the look, edit the timeline, then export (" +
                                      Commands::withKey(CommandId::goToStyle, "{key}") + ", " +
                                      Commands::withKey(CommandId::goToEdit, "{key}") + ", " +
                                      Commands::withKey(CommandId::goToShare, "{key}") + ")"));
    setAccessibleName("Mode");
    setAppearanceSheet(this, kSegmentStyle);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    group_.setExclusive(true);
    const char* const places[] = {"first", "middle", "last"};
    for (const ModeInfo& info : ModeTable::all()) {
        const size_t i = static_cast<size_t>(info.mode);
        auto* b = new QToolButton(this);
        b->setText(QString::fromStdString(info.title));
        b->setToolTip(QString::fromStdString(info.help));
        b->setCheckable(true);
        b->setProperty("segment", places[i]);
        b->setObjectName(QString::fromStdString("mode-" + info.raw));
        group_.addButton(b, int(i));
        row->addWidget(b);
        segments_[i] = b;
        connect(b, &QToolButton::clicked, this, [this, mode = info.mode] {
            window_.modes.switchMode(mode);
            refresh();  // a switch the model refused leaves the mode as it was
        });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watches_.on(window.model.window().bindableMode(), [this] { refresh(); });
    watches_.on(window.model.bindableFootage(), [this] { refresh(); });
    refresh();
}

AppMode ModeSwitcher::shown() const { return static_cast<AppMode>(group_.checkedId()); }

void ModeSwitcher::refresh() {
    segment(window_.model.window().mode())->setChecked(true);
    setEnabled(window_.modes.hasRecording());
}

}  // namespace nimbalo
