#pragma once
// The cards of the preset tray: one face every preset card draws (a 176 x 99
// picture, its title, an accent ring when selected, a lift under the
// pointer), previews that start only once the pointer rests, the dashed card
// that saves the current motion or look, and the "Yours" divider.
#include <QImage>
#include <QMenu>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Scheduler.h"
#include "NimbaloApp/model/Template.h"
#include "NimbaloApp/styles/HoverPreview.h"

namespace nimbalo {

struct CardMenuItem {
    std::string title;
    std::function<void()> action;
    bool destructive = false;
    bool enabled = true;
};

class PresetCardWidget final : public QWidget {
public:
    static constexpr int kPictureWidth = 176;
    static constexpr int kPictureHeight = 99;
    using Picture = std::function<void(QPainter&, const QRectF&)>;

    struct Face {
        std::string title;
        bool selected = false;
        Picture picture;  // none: the empty picture
        std::string tooltip;
        std::string accessible;
        std::function<void()> click;
        std::function<void()> hoverStart;
        std::function<void()> hoverStop;
        std::vector<CardMenuItem> menu;
    };

    PresetCardWidget(Scheduler& scheduler, Face face, QWidget* parent = nullptr);

    const Face& face() const { return face_; }
    bool hovering() const { return hovering_; }
    HoverPreview& preview() { return preview_; }

    // A picture filling the card with its aspect kept, or the empty picture.
    static Picture image(std::optional<QImage> picture);
    // The sketch of a template: its shape, picture, headline bars and cards badge.
    static Picture templatePicture(const Template& chosen, std::optional<QImage> picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Face face_;
    HoverPreview preview_;
    bool hovering_ = false;
};

class SaveCardWidget final : public QWidget {
public:
    SaveCardWidget(std::string title, std::string help, std::function<void()> action,
                   std::vector<CardMenuItem> menu, QWidget* parent = nullptr);
    const std::string& title() const { return title_; }
    const std::vector<CardMenuItem>& menu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::string title_;
    std::function<void()> action_;
    std::vector<CardMenuItem> menu_;
    bool hovering_ = false;
};

class YoursDivider final : public QWidget {
public:
    explicit YoursDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A menu of the items, for a card's context menu.
QMenu* cardMenu(const std::vector<CardMenuItem>& items, QWidget* parent);

}  // namespace nimbalo
