#pragma once
// The grid of transition tiles: no transition (titled by the caller: "With
// Motion" or "Stay"), Slide, Flip, Tumble, Drop and Push Through, three
// to a row. Made from a binding and plain values, so the video page and an
// extra device's inspector place it alike; it writes only its binding.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/inspector/scene/DeviceTransitionSectionRules.h"
#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

class InspectorTiles;

class TransitionTiles : public QWidget {
public:
    // Told the tile under the pointer (its value), and none once it left them all.
    using OnHover = std::function<void(const std::optional<TransitionChoice>&)>;

    TransitionTiles(Binding<TransitionChoice> selection, const std::string& noneTitle, OnHover onHover = {},
                    QWidget* parent = nullptr, Scheduler& scheduler = QtScheduler::shared());

    InspectorTiles* tiles() const { return tiles_; }

private:
    InspectorTiles* tiles_;
};

}  // namespace nimbalo
