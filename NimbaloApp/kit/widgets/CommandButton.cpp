#include "NimbaloApp/kit/widgets/CommandButton.h"

#include "NimbaloApp/kit/Icons.h"

namespace nimbalo {

namespace {

// The row's face on a button: its own short title, else the row's for the state.
QString buttonTitle(const Command& c, const Features& window) {
    const std::string title = c.button.title.empty() ? c.titleFor(window) : c.button.title;
    return QString::fromStdString(title).replace('&', "&&");  // no mnemonic
}

}  // namespace

CommandButton::CommandButton(Features& window, CommandId id, QWidget* parent, CommandCall call)
    : QToolButton(parent), window_(window), id_(id), call_(std::move(call)) {
    const QString tip = QString::fromStdString(Commands::buttonTip(id));
    setToolTip(tip);
    setAccessibleName(tip);
    if (const std::string s = symbol(); !s.empty()) setIcon(Icons::icon(s));
    bindRow();
    liveChanged_ = live_.addNotifier([this] { setEnabled(live_.value()); });
    titleChanged_ = title_.addNotifier([this] { setText(title_.value()); });
    connect(this, &QToolButton::clicked, this, [this] { pressed(); });
}

std::string CommandButton::symbol() const {
    const Command& c = Commands::get(id_);
    return c.button.symbol.empty() ? c.palette.symbol : c.button.symbol;
}

void CommandButton::bindRow() {
    const Command& c = Commands::get(id_);
    live_.setBinding([this, &c] { return c.button.explains || c.canRun(window_, call_); });
    title_.setBinding([this, &c] { return buttonTitle(c, window_); });
    setEnabled(live_.value());
    setText(title_.value());
}

void CommandButton::refresh() { bindRow(); }

void CommandButton::pressed() {
    const Command& c = Commands::get(id_);
    if (c.button.explains) {
        c.run(window_, call_);
        return;
    }
    Commands::runIfAllowed(window_, id_, call_);
}

}  // namespace nimbalo
