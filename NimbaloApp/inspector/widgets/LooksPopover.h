#pragma once
// The looks popover of the inspector's footer: "Looks" over a grid of three
// columns, the built-in looks first, then the user's saved ones. A click
// applies the look and leaves the popover open; the tile of the look the
// project shows is marked, worked out again whenever the style, colours or
// background change. Opened before any picture exists, it asks for them.
#include <QFrame>

#include <memory>
#include <vector>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Look.h"

class QGridLayout;

namespace nimbalo {

struct Features;
class LookTile;

class LooksPopover : public QFrame {
public:
    static constexpr int kWidth = 340;

    explicit LooksPopover(Features& window, QWidget* parent = nullptr);

    // A look's key: its saved id as text, else its name.
    static std::string key(const Look& look);

    size_t count() const { return tiles_.size(); }
    LookTile* tile(size_t i) const { return tiles_.at(i); }
    QGridLayout* grid() const { return grid_; }
    // Marks the current look's tile and takes newly rendered pictures.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Features& window_;
    QGridLayout* grid_;
    std::vector<LookTile*> tiles_;
    Watches watches_;
};

}  // namespace nimbalo
