#pragma once
// The edits that take explicit arguments and answer with a refusal, and how
// the window says one; the lane's lock every form asks is `laneOpen`.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/EditStatus.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

class AppModel;

// A form's answer as the window gives it: a refusal's sentence with the
// alert sound (`refuse`). Whether the edit was refused.
bool refused(AppModel& model, const EditStatus& status);

// Changes to a list of items with ids: some added at the end, some replaced
// by id, some removed by id.
template <class T>
struct ListEdit {
    std::vector<T> added;
    std::vector<T> changed;
    std::vector<ostrel::Uuid> removed;

    static ListEdit adding(T item) {
        ListEdit edit;
        edit.added.push_back(std::move(item));
        return edit;
    }
    static ListEdit changing(std::vector<T> items) {
        ListEdit edit;
        edit.changed = std::move(items);
        return edit;
    }
    // The items of `gone` by their ids.
    static ListEdit removing(const std::vector<T>& gone) {
        ListEdit edit;
        for (const T& item : gone) edit.removed.push_back(item.id);
        return edit;
    }
};

// `items` with `edit` made; refused, and nothing made, when an item to
// replace or remove is not among them. `what` names the items ("title").
template <class T>
Edited<std::vector<T>> editedList(std::vector<T> items, const ListEdit<T>& edit, const std::string& what) {
    const auto has = [&](const ostrel::Uuid& id) {
        return std::any_of(items.begin(), items.end(), [&](const T& item) { return item.id == id; });
    };
    for (const T& c : edit.changed)
        if (!has(c.id)) return refuseEdit(EditRefusal::Kind::notFound, "No " + what + " has the id " + c.id.string() + ".");
    for (const ostrel::Uuid& id : edit.removed)
        if (!has(id)) return refuseEdit(EditRefusal::Kind::notFound, "No " + what + " has the id " + id.string() + ".");
    for (T& item : items)
        for (const T& c : edit.changed)
            if (item.id == c.id) item = c;
    std::erase_if(items, [&](const T& item) {
        return std::find(edit.removed.begin(), edit.removed.end(), item.id) != edit.removed.end();
    });
    items.insert(items.end(), edit.added.begin(), edit.added.end());
    return items;
}

}  // namespace nimbalo
