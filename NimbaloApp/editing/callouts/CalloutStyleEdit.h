#pragma once
// A callout's look (label, outline, spotlight) chosen from its bar's menu:
// one undo step, nothing when the callout is gone or already so.
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Callout.h"

namespace nimbalo {

class AppModel;

void setCalloutStyle(AppModel& model, const ostrel::Uuid& id, ostrel::CalloutStyle style);

}  // namespace nimbalo
