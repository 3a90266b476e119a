#include "NimbaloApp/editing/commands/Commands.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo::Commands {

namespace {

std::vector<Command> makeCatalogue() {
    std::vector<Command> rows = playbackCommands();
    for (auto more : {toolCommands(), viewCommands(), windowCommands(), fileCommands(), editCommands(),
                      insertCommands(), findCommands(), itemCommands(), trackCommands(), controlCommands(),
                      documentCommands()})
        for (auto& c : more) rows.push_back(std::move(c));
    // get() indexes the table by id, whichever file a row is in.
    std::sort(rows.begin(), rows.end(), [](const Command& a, const Command& b) { return a.id < b.id; });
    for (size_t i = 0; i < rows.size(); ++i)
        if (size_t(rows[i].id) != i)
            throw std::logic_error("The command catalogue has no row, or two rows, for command " + std::to_string(i) +
                                   ".");
    return rows;
}

}  // namespace

const std::vector<Command>& all() {
    static const std::vector<Command> catalogue = makeCatalogue();
    return catalogue;
}

const Command& get(CommandId id) { return all().at(size_t(id)); }

ostrel::Task<std::optional<CommandSaid>> runAndWait(Features& window, CommandId id, CommandCall call) {
    const Command& row = get(id);
    if (!row.canRun(window, call)) co_return std::nullopt;
    if (!row.task) {
        row.run(window, std::move(call));
        co_return CommandSaid{};
    }
    std::optional<CommandSaid> said = co_await row.task(window, std::move(call));
    co_return said;
}

bool runIfAllowed(Features& window, CommandId id, CommandCall call) {
    const Command& row = get(id);
    if (!row.canRun(window, call)) return false;
    row.run(window, std::move(call));
    return true;
}

namespace {

// Every `mark` in `text` made `key`.
void fillIn(std::string& text, const std::string& mark, const std::string& key) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + key.size()))
        text.replace(at, mark.size(), key);
}

// The row's key as the window writes it; a tooltip reads the hyphen key as
// the minus sign it is drawn with.
std::string shownKey(const std::string& mac) {
    std::string key = KeyMap::text(mac);
    if (key.size() > 1 && key.back() == '-') key = key.substr(0, key.size() - 1) + "\u2212";
    return key;
}

}  // namespace

// `text` with the row's key where it says "{key}", and with Shift added where
// it says "{shift+key}", as the window writes keys (KeyMap::text): every text
// a person reads that names a command's key is made here, never from the
// row's written shortcut.
std::string withKey(CommandId id, std::string text) {
    const std::string& mac = get(id).shortcut;
    fillIn(text, "{shift+key}", shownKey("\u21E7" + mac));
    fillIn(text, "{key}", shownKey(mac));
    return text;
}

std::string buttonTip(CommandId id) {
    const Command& c = get(id);
    if (!c.button.tip.empty()) return withKey(id, c.button.tip);
    const std::string& title = c.button.title.empty() ? c.title : c.button.title;
    return c.shortcut.empty() ? title : withKey(id, title + " ({key})");
}

std::optional<KeyMatch> forKey(const KeyPress& key) {
    for (const auto& c : all())
        for (const auto& b : c.keys)
            if (b.keyCode && *b.keyCode == key.keyCode) return KeyMatch{&c, &b};
    if (key.characters.empty()) return std::nullopt;
    const auto first = static_cast<unsigned char>(key.characters.front());
    // Only a lone ASCII letter can name a command; any other text is typing.
    if (first >= 0x80) return std::nullopt;
    const char typed = char(std::tolower(first));
    for (const auto& c : all())
        for (const auto& b : c.keys)
            if (b.letter && *b.letter == typed) return KeyMatch{&c, &b};
    return std::nullopt;
}

std::optional<CommandId> command(const KeyPress& key) {
    const auto match = forKey(key);
    if (!match) return std::nullopt;
    return match->command->id;
}

bool handleKey(Features& features, const KeyPress& key, const KeyFocus& focus) {
    WindowState& window = features.model.window();
    if (window.showCommands()) {
        if (key.keyCode != KeyCode::escape) return false;
        window.setShowCommands(false);
        return true;
    }
    if (focus.windowIsKey && !*focus.windowIsKey) return false;
    if (window.showExport()) return false;
    if (focus.sheetAttached) return false;
    if (key.blockingModifier()) return false;
    if (focus.firstResponder == Responder::text || focus.firstResponder == Responder::control) return false;

    const auto match = forKey(key);
    if (!match) return false;
    if (window.trayHasFocus() && match->binding->yieldsToTray) return false;
    if (!match->command->enabled(features)) return false;
    match->command->run(features, CommandCall{key.shift()});
    return true;
}

}  // namespace nimbalo::Commands
