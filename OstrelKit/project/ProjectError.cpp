#include "OstrelKit/project/ProjectError.h"

#include <cstdlib>

namespace ostrel {

bool ProjectError::detectSandbox() { return std::getenv("APP_SANDBOX_CONTAINER_ID") != nullptr; }

bool ProjectError::sandboxed() {
    static const bool value = detectSandbox();
    return value;
}

std::string ProjectError::errorDescription() const {
    if (kind == Kind::empty) return "There's nothing in this window to save yet.";
    return "This project can't be opened.";
}

std::string ProjectError::description(bool sandboxed) const {
    switch (kind) {
    case Kind::missingVideo:
        if (sandboxed)
            return "Trevanta can't get to the recording this project uses (" + path +
                   "). If it is still there, open the recording itself once with File > Open, then open the "
                   "project again.";
        return "Can't find the recording this project uses (" + path +
               "). Move it back, or open the video and redo the edit.";
    case Kind::newer:
        return "It was saved by a newer version of Trevanta. Opening it here could lose what this version "
               "doesn't know about, so it's left alone. Update Trevanta to open it.";
    case Kind::unreadable:
        return "The project file couldn't be read. It may be damaged, or not a Trevanta project.";
    case Kind::empty: return "There's nothing to save yet.";
    }
    return {};
}

std::string ProjectError::recoverySuggestion(bool sandboxed) const {
    if (kind == Kind::empty) return "Open a recording or screenshot first.";
    return description(sandboxed);
}

}  // namespace ostrel
