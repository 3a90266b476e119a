#include "NimbaloApp/kit/IssueRows.h"

#include "NimbaloApp/editing/FormatTime.h"

namespace nimbalo::IssueRows {

namespace {

// The opening card overlaps the video by this much.
constexpr double kCardOverlap = 0.5;

}  // namespace

std::string countLabel(size_t issues) { return std::to_string(issues) + " to check"; }

std::string symbol(ostrel::ReviewIssue::Kind kind) {
    using K = ostrel::ReviewIssue::Kind;
    switch (kind) {
    case K::deadAir: return "hourglass";
    case K::shortEnding: return "forward.end";
    case K::briefZoom: return "plus.viewfinder";
    case K::previewLength: return "clock";
    case K::cutMidGesture: return "scissors";
    case K::deviceAtEdge: return "crop";
    case K::deviceTurnedAway: return "rotate.3d";
    case K::tooManyFonts: return "textformat";
    case K::titleBrief: return "timer";
    case K::titleSmall: return "textformat.size.smaller";
    case K::titleOffFrame: return "rectangle.dashed";
    case K::titleCovered: return "rectangle.bottomhalf.inset.filled";
    case K::titleNearEdge: return "rectangle.dashed";
    case K::titleOnDevice: return "iphone.gen3";
    case K::titlesOverlap: return "square.on.square";
    case K::titleLowContrast: return "circle.lefthalf.filled";
    case K::captionsSmall: return "textformat.size.smaller";
    case K::captionsCovered: return "rectangle.bottomhalf.inset.filled";
    case K::captionsNearEdge: return "rectangle.dashed";
    case K::calloutBrief: return "timer";
    case K::calloutAfterTap: return "hand.tap";
    case K::calloutOverTitle: return "square.on.square";
    case K::calloutOnDevice: return "iphone.gen3";
    case K::closeUpEmpty: return "viewfinder";
    }
    return "exclamationmark.triangle";
}

double shownSeconds(const ostrel::ReviewIssue& issue, double trimStart, double openingCard) {
    const double lead = openingCard - kCardOverlap;
    const double shownLead = (openingCard > 0 && lead >= 0) ? lead : 0;
    return trimStart + issue.start + shownLead;
}

std::string timeText(const ostrel::ReviewIssue& issue, double trimStart, double openingCard) {
    return formatTime(shownSeconds(issue, trimStart, openingCard));
}

}  // namespace nimbalo::IssueRows
