#pragma once
// More of the project edits scripted runs make as a user would: the closing
// card's settings, the first background colour alone, and a blur area
// handed to the preview as the window's own edits hand it.
#include <functional>
#include <string>

#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {
class AppModel;
}

namespace nimbalo::ScriptedEdits {

// One change of the cards, then titles and cards handed to the preview.
void editCards(AppModel& model, const std::function<void(ostrel::CardSettings&)>& change);
void setColor1(AppModel& model, const ModelColor& color);

}  // namespace nimbalo::ScriptedEdits
