#include "NimbaloApp/documents/UnkeptChanges.h"

#include <cerrno>

namespace nimbalo {

namespace {

bool noRoom(int code) { return code == ENOSPC || code == EDQUOT; }

}  // namespace

UnkeptNotice unkeptNotice(const std::string& name, const std::optional<UnkeptWrite>& saving,
                          const UnkeptWrite& keeping) {
    UnkeptNotice notice;
    notice.message = "Your changes to \u201C" + name + "\u201D aren't saved anywhere.";
    const bool full = noRoom(keeping.code) && (!saving || noRoom(saving->code));
    const std::string kept = "unsaved changes in " + keeping.where.string();
    std::string text;
    if (full) {
        text = saving ? "The disk is full: they couldn't be saved in the project at " + saving->where.string() +
                            ", nor kept as " + kept + "."
                      : "The disk is full: they couldn't be kept as " + kept + ".";
        text += " Free some space on the disk, and Trevanta saves them as soon as there's room.";
    } else {
        if (saving) text = "Saving to " + saving->where.string() + ": " + saving->description + " ";
        text += "Keeping " + kept + ": " + keeping.description;
        text += " Trevanta tries again as soon as it can write there.";
    }
    notice.informative = text + " Until then they're only in this window, and closing it asks first.";
    return notice;
}

}  // namespace nimbalo
