#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/TextUnits.h"

namespace nimbalo {

namespace {

std::string secs(double t) { return ostrel::NumText::fixed(t, 2); }

std::optional<std::string> phrase(const AppModel& model, const Selection& item) {
    using Kind = Selection::Kind;
    switch (item.kind) {
    case Kind::title:
        for (const auto& t : model.titles())
            if (t.id == item.id)
                return "the title \u201c" + ostrel::TextUnits::characterPrefix(t.text, 40) + "\u201d (from " +
                       secs(t.start) + " s)";
        return std::nullopt;
    case Kind::shot:
        for (const auto& s : model.shots()) {
            if (s.id != item.id) continue;
            const std::string word = s.target == ostrel::ShotTarget::device ? "Device Move"
                                                                             : std::string(ostrel::title(s.kind));
            std::string out = "the " + ostrel::TextUnits::lowercased(word) + " at " + secs(s.start) + "\u2013" +
                              secs(s.start + s.duration) + " s";
            const auto key = model.window().selectedKeyframe();
            if (s.kind == ostrel::CameraMoveKind::keyframes && key)
                for (const auto& k : s.keys)
                    if (k.id == *key) {
                        out += ", its keyframe at " + secs(s.start + s.duration * k.at) + " s";
                        break;
                    }
            return out;
        }
        return std::nullopt;
    case Kind::censor: return "a blur";
    case Kind::tap: return "the tap at " + secs(item.time) + " s";
    case Kind::audio: return "an audio clip";
    case Kind::deviceTrack: return "a device track";
    case Kind::rotation: return "a rotation marker";
    case Kind::music: return "the music";
    case Kind::fold:
    case Kind::caption:
    case Kind::card:
    case Kind::callout:
    case Kind::cover: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> selectionInWords(const AppModel& model) {
    std::string out;
    for (const auto& item : model.allSelected())
        if (auto p = phrase(model, item)) out += (out.empty() ? "" : "; ") + *p;
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> selectionInWords(const Features& window) { return selectionInWords(window.model); }

}  // namespace nimbalo
