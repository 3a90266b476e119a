#pragma once
// The timeline tool switch: select, blade and slip, the chosen one filled
// in the accent colour. A click on the chosen tool writes nothing.
#include <QColor>
#include <QWidget>
#include <optional>
#include <tuple>
#include <vector>

class QToolButton;

namespace nimbalo {

struct Features;

class ToolModes : public QWidget {
public:
    explicit ToolModes(Features& features, QWidget* parent = nullptr);
    void refresh();
    const std::vector<QToolButton*>& buttons() const { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Features& f_;
    std::vector<QToolButton*> buttons_;
    // The tool and colours the buttons were last dressed for: a refresh
    // that finds them unchanged (each playhead move) restyles nothing.
    std::optional<std::tuple<int, QRgb, QRgb>> shown_;
};

}  // namespace nimbalo
