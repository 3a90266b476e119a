#pragma once
// What the automatic review reads and reports, and the results of its fixes.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/Title.h"

namespace ostrel {

// Where the device stands in the output frame at one moment (frame units).
struct DeviceSample {
    double time = 0;
    std::vector<Point> screen;
    std::vector<Point> body;
    Rect bodyBox;  // the bounding box of `body`; zero when it is empty

    DeviceSample() = default;
    DeviceSample(double time, std::vector<Point> screen, std::vector<Point> body);
    // Each rectangle as its four corners from the top left, clockwise on screen.
    DeviceSample(double time, const Rect& screen, const Rect& body);
    bool operator==(const DeviceSample&) const = default;
};

struct ReviewInput {
    OutputAspect aspect = OutputAspect::landscape;  // given by the maker
    std::vector<OutputAspect> otherAspects;
    CardTiming timing;  // given by the maker
    std::vector<Title> titles;
    std::vector<Callout> callouts;
    Rect screen{0, 0, 1, 1};
    double screenAspect = 0.46;
    CaptionTrack captions;
    double trimStart = 0;
    std::vector<CameraShot> shots;
    std::vector<double> taps;
    std::vector<ClosedRange> gestures;
    std::optional<EditList> edits;
    std::vector<ClosedRange> moments;
    std::optional<std::vector<ClosedRange>> stills;
    std::vector<ClosedRange> sounds;
    std::vector<ClosedRange> folds;
    bool entrance = true;
    bool exit = false;
    bool outroOverApp = false;
    bool endIsOpen = true;
    std::map<OutputAspect, std::vector<DeviceSample>> device;
    bool canvasExported = true;

    ReviewInput() = default;
    ReviewInput(OutputAspect aspect, CardTiming timing) : aspect(aspect), timing(timing) {}
    double content() const { return timing.content; }
    bool operator==(const ReviewInput&) const = default;
};

struct ReviewIssue {
    enum class Kind : uint8_t {
        deadAir, shortEnding, briefZoom, previewLength, cutMidGesture, deviceAtEdge, deviceTurnedAway,
        tooManyFonts, titleBrief, titleSmall, titleOffFrame, titleCovered, titleNearEdge, titleOnDevice,
        titlesOverlap, titleLowContrast, captionsSmall, captionsCovered, captionsNearEdge, calloutBrief,
        calloutAfterTap, calloutOverTitle, calloutOnDevice, closeUpEmpty,
    };

    // The item to select when going to the issue.
    struct Target {
        enum class Kind : uint8_t { title, shot, captions, callout };
        Kind kind = Kind::captions;
        Uuid id;  // title, shot and callout
        bool operator==(const Target&) const = default;
    };

    Kind kind = Kind::deadAir;  // kind, start, end, aspect and message: given by the maker
    double start = 0;
    double end = 0;
    std::optional<Target> target;
    OutputAspect aspect = OutputAspect::landscape;
    std::string message;

    // Kind, shape, target and start in hundredths: "deadAir|9:16||346".
    std::string id() const;
    bool operator==(const ReviewIssue&) const = default;
};

namespace Review {

struct TitleFixes {
    std::vector<Title> titles;  // given by the maker
    int64_t lengthened = 0;
    int64_t enlarged = 0;
    int64_t moved = 0;
    int64_t cleared = 0;
    std::set<Uuid> clearedTitles;
    int64_t retimed = 0;
    int64_t changed() const { return lengthened + enlarged + moved + cleared + retimed; }
    bool operator==(const TitleFixes&) const = default;
};

struct ShapeFit {
    std::vector<Title> titles;  // titles and captions: given by the maker
    CaptionTrack captions;
    int64_t movedTitles = 0;
    bool movedCaptions = false;
    bool changed() const { return movedTitles > 0 || movedCaptions; }
    bool operator==(const ShapeFit&) const = default;
};

struct CalloutFixes {
    std::vector<Callout> callouts;  // given by the maker
    int64_t ended = 0;
    int64_t lengthened = 0;
    int64_t moved = 0;
    int64_t changed() const { return ended + lengthened + moved; }
    bool operator==(const CalloutFixes&) const = default;
};

}  // namespace Review

}  // namespace ostrel

// The kind names agents see and issue ids carry.
OSTREL_RAW_ENUM(ReviewIssue::Kind, {"deadAir", deadAir}, {"shortEnding", shortEnding}, {"briefZoom", briefZoom},
                {"previewLength", previewLength}, {"cutMidGesture", cutMidGesture}, {"deviceAtEdge", deviceAtEdge},
                {"deviceTurnedAway", deviceTurnedAway}, {"tooManyFonts", tooManyFonts}, {"titleBrief", titleBrief},
                {"titleSmall", titleSmall}, {"titleOffFrame", titleOffFrame}, {"titleCovered", titleCovered},
                {"titleNearEdge", titleNearEdge}, {"titleOnDevice", titleOnDevice}, {"titlesOverlap", titlesOverlap},
                {"titleLowContrast", titleLowContrast}, {"captionsSmall", captionsSmall},
                {"captionsCovered", captionsCovered}, {"captionsNearEdge", captionsNearEdge},
                {"calloutBrief", calloutBrief}, {"calloutAfterTap", calloutAfterTap},
                {"calloutOverTitle", calloutOverTitle}, {"calloutOnDevice", calloutOnDevice},
                {"closeUpEmpty", closeUpEmpty});
