#include "NimbaloApp/kit/widgets/CommandShortcut.h"

#include <QWidget>

#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {

CommandShortcut::CommandShortcut(Features& window, CommandId id, QWidget* host)
    : QShortcut(host), window_(window), id_(id) {
    setKeys(KeyMap::sequences(Commands::get(id).shortcut));
    setContext(Qt::WindowShortcut);
    const Command& c = Commands::get(id);
    live_.setBinding([this, &c] { return c.enabled(window_); });
    setEnabled(live_.value());
    liveChanged_ = live_.addNotifier([this] { setEnabled(live_.value()); });
    connect(this, &QShortcut::activated, this, [this] { pressed(); });
    // Two controls of one window may show the same row (the toolbar's and
    // the start screen's record buttons): either runs it once.
    connect(this, &QShortcut::activatedAmbiguously, this, [this] { pressed(); });
}

void CommandShortcut::pressed() { Commands::runIfAllowed(window_, id_); }

}  // namespace nimbalo
