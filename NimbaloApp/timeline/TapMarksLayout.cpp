#include "NimbaloApp/timeline/TapMarksLayout.h"

#include <cmath>

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/AxisPreview.h"

namespace nimbalo::tapmarks {

std::vector<Mark> marks(Features& f, const TimelineScale& s, double lead) {
    std::vector<Mark> out;
    const auto selection = f.model.selection();
    for (const auto& track : f.model.editedTouches().tracks) {
        const double b = ostrel::beginTime(track);
        const double e = ostrel::endTime(track);
        Mark m;
        m.begin = b;
        m.x = s.x(b) - 4;
        m.width = std::fmax(s.x(e) - s.x(b), kHeight);
        m.text = std::string(ostrel::isDrag(track) ? "Drag at " : "Tap at ") + formatTime(b + lead);
        m.selected = selection == Selection::tap(b);
        out.push_back(std::move(m));
    }
    return out;
}

std::string tooltip(const Mark& mark) { return mark.text + ". Click to jump there."; }

void jump(Features& f, AxisPreview& preview, double begin) {
    // The skim ends where it is: the playhead stays and nothing resumes.
    f.hover.commitSkim();
    preview.pause();
    preview.seek(std::fmax(begin - 0.3, 0));
    f.model.select(Selection::tap(begin));
}

}  // namespace nimbalo::tapmarks
