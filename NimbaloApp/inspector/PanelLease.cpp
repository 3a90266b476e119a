#include "NimbaloApp/inspector/PanelLease.h"

#include <utility>

namespace nimbalo {

ColorPanelLink::ColorPanelLink(MakePanel makePanel) : makePanel_(std::move(makePanel)) {}

void ColorPanelLink::open(const QColor& color, const QUuid& owner, OnChange onChange) {
    if (!panel_) panel_ = makePanel_();
    if (!panel_) return;
    // Cleared first, so the well losing the panel is not written by the switch.
    panel_->setTarget({});
    panel_->setColor(color);
    onChange_ = std::move(onChange);
    owner_ = owner;
    panel_->setTarget([this](const QColor& c) { changed(c); });
    panel_->present();
}

void ColorPanelLink::changed(const QColor& color) {
    if (onChange_) {
        // A copy: the callback may reattach the link while it runs.
        const OnChange call = onChange_;
        call(color);
    }
}

void ColorPanelLink::detach() {
    if (!onChange_) return;
    onChange_ = {};
    owner_.reset();
    if (panel_) {
        panel_->setTarget({});
        panel_->close();
    }
}

void ColorPanelLink::detach(const QUuid& owner) {
    if (owner_ && *owner_ == owner) detach();
}

}  // namespace nimbalo
