#pragma once
// A grid of picture tiles for picking one value: equal columns 8 points
// apart, tiles of a fixed height in item order. A tile is marked (an accent
// border) while its value is the bound one; a click writes its value. With a
// hover handler the grid reports the tile under the pointer, and none 0.12 s
// after the pointer left the tiles or at once when the grid goes away. The
// grid is one tab stop; the arrows move the focus between tiles (a ring
// shows it) and Space chooses the focused tile.
#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

// What one tile shows.
struct TileFace {
    QString title;
    QString help;  // the tooltip; empty: the title
    TileArt art;
};

class InspectorTile : public QAbstractButton {
public:
    struct Look {
        double height = 64;
        bool fills = false;  // full-bleed pictures
        bool showsTitle = true;
    };

    InspectorTile(TileFace face, Look look, QWidget* parent);
    // Told of each hover change, after the tile took it.
    std::function<void(bool)> onHover;
    // Told of an arrow key; true when it moved the focus.
    std::function<bool(int key)> onArrow;
    // Told when the tile takes the keyboard focus.
    std::function<void()> onFocus;

    void setSelected(bool selected);
    bool selected() const { return selected_; }
    bool hovering() const { return hovering_; }
    const TileFace& face() const { return face_; }
    // The area the picture is given.
    QRectF artRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void setHovering(bool on);

    TileFace face_;
    Look look_;
    bool selected_ = false;
    bool hovering_ = false;
};

class InspectorTiles : public QWidget {
public:
    struct Look {
        int columns = 3;
        double height = 64;
        bool fills = false;
        bool showsTitles = true;
    };

    // `title` names the grid for accessibility; it is not drawn.
    InspectorTiles(const QString& title, std::vector<TileFace> faces, ChoiceBinding selection, Look look,
                   ChoiceHover hover = {}, QWidget* parent = nullptr);
    ~InspectorTiles() override;

    template <class T>
    static InspectorTiles* make(const QString& title, Binding<T> selection, const std::vector<TileItem<T>>& items,
                                Look look, std::function<void(const std::optional<T>&)> onHover = {},
                                Scheduler& scheduler = QtScheduler::shared(), QWidget* parent = nullptr) {
        std::vector<TileFace> faces;
        for (const auto& item : items)
            faces.push_back(
                {QString::fromStdString(item.title), QString::fromStdString(item.help.value_or("")), item.art});
        auto values = valuesOf(items);
        ChoiceHover hover = choiceHover(values, std::move(onHover), scheduler);
        return new InspectorTiles(title, std::move(faces), choiceBinding(std::move(selection), std::move(values)), look,
                                  std::move(hover), parent);
    }

    size_t count() const { return tiles_.size(); }
    InspectorTile* tile(size_t i) const { return tiles_.at(i); }
    // The tile Tab lands on.
    size_t tabStop() const;
    void refresh();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    int rows() const;
    bool moveFocus(size_t from, int key);

    ChoiceBinding selection_;
    ChoiceHover hover_;
    Look look_;
    std::vector<InspectorTile*> tiles_;
    std::optional<size_t> lastFocused_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
