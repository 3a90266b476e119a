#include "NimbaloApp/editing/callouts/CalloutStyleEdit.h"

#include <algorithm>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

void setCalloutStyle(AppModel& model, const ostrel::Uuid& id, ostrel::CalloutStyle style) {
    auto l = model.callouts();
    auto it = std::find_if(l.begin(), l.end(), [&](const auto& c) { return c.id == id; });
    if (it == l.end() || it->style == style) return;
    model.checkpoint();
    it->style = style;
    model.setCallouts(l);
}

}  // namespace nimbalo
