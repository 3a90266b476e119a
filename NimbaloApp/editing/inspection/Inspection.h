#pragma once
// What the inspector edits: the item the selection points at (a key, a
// symbol and a name, worked out afresh on every read), the two-way bindings
// of titles, camera moves and blur areas found by id on every read and
// write, and applying a look. No operation here makes an undo step: the
// model's change watch does.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/model/Look.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

class AppModel;
class Modes;

struct InspectedItem {
    std::string key;     // unique per item, stable while it lives
    std::string symbol;  // a system symbol name
    std::string name;    // the item tab's tooltip
    bool operator==(const InspectedItem&) const = default;
};

// A tap's key part: the shortest decimal that reads back to `seconds`,
// always with a point ("3.0", "12.25").
std::string tapTimeText(double seconds);

class Inspection {
public:
    Inspection(AppModel& model, Modes& modes);
    Inspection(const Inspection&) = delete;
    Inspection& operator=(const Inspection&) = delete;

    // None when nothing is selected (and no clip), or the selection no
    // longer resolves: deleted, a card switched off, a tap without a touch.
    std::optional<InspectedItem> inspectedItem() const;

    // None when no element has the id. Once the element is gone, reads give
    // it as it was when the binding was made and writes are dropped.
    std::optional<Binding<ostrel::Title>> binding(const ostrel::Uuid& title) const;
    std::optional<Binding<ostrel::CameraShot>> shotBinding(const ostrel::Uuid& shot) const;
    std::optional<Binding<ostrel::Censor>> censorBinding(const ostrel::Uuid& censor) const;

    // The look's style over the current one, its colours, its picture when it
    // is a picture look, then its background mode.
    void apply(const Look& look);
    bool isCurrent(const Look& look) const;

    // The user's saved looks in the library's order, as the looks popover
    // lists them; the editor wires it from the presets library. None: no
    // saved looks.
    std::function<std::vector<Look>()> savedLooks;

private:
    AppModel& model_;
    Modes& modes_;
};

}  // namespace nimbalo
