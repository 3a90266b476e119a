#include "NimbaloApp/editing/palette/NotesPort.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

void NoteStandIn::give(const std::string& text, Features& window) {
    given.push_back(text);
    window.model.notify(notice);
}

}  // namespace nimbalo
