#pragma once
// The header's small controls: `ToolIcon` (a symbol, and a title beside it
// when given, at least 30 points wide and 26 tall) as the face of
// `ToolButton` (a borderless button whose help is its tooltip and spoken
// name) and of the header's menus.
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>

namespace nimbalo {

// Dresses `button` as a ToolIcon: the symbol at 14, the title at 12 with 5
// points either side, 26 tall; `name` the spoken name when given.
void dressToolIcon(QToolButton* button, const std::string& symbol, const std::optional<std::string>& title,
                   const std::optional<std::string>& name = std::nullopt);

class ToolButton : public QToolButton {
public:
    ToolButton(const std::string& symbol, const std::optional<std::string>& title, const std::string& help,
               std::function<void()> action, QWidget* parent = nullptr);
};

}  // namespace nimbalo
