#pragma once
// The application's one colour panel and the one well it serves. A click on
// a well attaches the link to that well (replacing any other) and every
// colour the panel reports goes to that well's binding. The link lets go when
// the well goes away or is bound to another item, and when its window stops
// being the active one, so the panel never recolours an item no longer shown.
// Interface thread only.
#include <QColor>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace nimbalo {

// The panel as the link drives it: a non-modal colour chooser without an
// opacity control that reports continuously while the user drags.
class ColorPanel {
public:
    using Target = std::function<void(const QColor&)>;
    virtual ~ColorPanel() = default;
    // Where each reported colour goes; empty: nowhere.
    virtual void setTarget(Target target) = 0;
    virtual void setColor(const QColor& color) = 0;
    // Shows the panel in front, taking the keyboard.
    virtual void present() = 0;
    virtual void close() = 0;
};

class ColorPanelLink {
public:
    using MakePanel = std::function<std::unique_ptr<ColorPanel>()>;
    using OnChange = std::function<void(const QColor&)>;

    // The panel is made on the first open, never before.
    explicit ColorPanelLink(MakePanel makePanel);

    // Attaches `owner`: the panel shows `color` (the previous well hears
    // nothing of that) and reports to `onChange` from now on.
    void open(const QColor& color, const QUuid& owner, OnChange onChange);
    // A colour the panel reports; nothing while detached.
    void changed(const QColor& color);
    // Lets go of the attached well and closes the panel; nothing when detached.
    void detach();
    // Detaches only when `owner` is the attached well.
    void detach(const QUuid& owner);

    bool attached() const { return bool(onChange_); }
    std::optional<QUuid> owner() const { return owner_; }
    // The panel, once made.
    ColorPanel* panel() const { return panel_.get(); }

private:
    MakePanel makePanel_;
    std::unique_ptr<ColorPanel> panel_;
    OnChange onChange_;
    std::optional<QUuid> owner_;
};

}  // namespace nimbalo
