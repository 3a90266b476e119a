#pragma once
// The shadow's tint chips: the background's own colour (with a wand over
// it), six named tints and a well for any other. One chip is marked by the
// rules' closeness test; hovering a chip previews it, and the row ends its
// hover when it goes, so a preview never outlives it.
#include <QWidget>

#include <memory>
#include <vector>

#include "NimbaloApp/inspector/HoverReporter.h"
#include "NimbaloApp/inspector/scene/DeviceShadowSectionRules.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

class ColorWell;
class SwatchChip;

class ShadowTintRow : public QWidget {
public:
    explicit ShadowTintRow(Features& window, QWidget* parent = nullptr,
                           Scheduler& scheduler = QtScheduler::shared());
    ~ShadowTintRow() override;

    SwatchChip* backgroundChip() const { return background_; }
    // Chip i of the tint table.
    SwatchChip* tint(size_t i) const { return tints_.at(i); }
    ColorWell* well() const { return well_; }
    void refresh();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    DeviceShadowSectionRules rules_;
    HoverReporter<int> hover_;
    SwatchChip* background_;
    std::vector<SwatchChip*> tints_;
    ColorWell* well_;
    Watches watches_;
};

}  // namespace nimbalo
