#pragma once
// Auto-Create & Export: the open recording cut toward the destination's
// length, directed again, given its template, headline, cards, callouts and
// music, then styled, branded, polished, reviewed and exported once per shape
// of the destination. It changes the project as it goes and records no undo
// step for the whole run: its caller folds the run into one. Interface
// thread only; the model is read afresh after every wait.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/direction/Destination.h"
#include "NimbaloApp/model/Template.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

struct Features;

// Runs one make-video over the window's model. Fails with "NO_VIDEO" (and
// changes nothing) without a recording, and with the export's own sentence
// when an export fails for a reason other than an App Store length; throws
// Cancelled once the window's tasks are.
ostrel::Task<MakeVideoResult> makeVideo(Features& window, MakeVideoRequest request, MakeVideoProgress progress = {});

// The destination's numbers, seconds: what the cut aims for and what the
// too-short note names; walkthrough aims for nothing and is never cut.
struct DestinationLengths {
    std::optional<double> aim;
    double shortest = 0;
    int64_t longest = 0;
};
DestinationLengths lengthsOf(Destination d);
// How many tapped controls keep their callout.
int64_t calloutLimit(Destination d);
// "16x9", "9x16", "appstore-886x1920": the shape's name in file names and notes.
std::string fileLabel(ostrel::OutputAspect shape);

class VideoMaker {
public:
    VideoMaker(Features& window, MakeVideoRequest request, MakeVideoProgress progress);
    ostrel::Task<MakeVideoResult> run(ostrel::CancelToken token);

private:
    // Worked out before anything changes.
    struct Start {
        bool landscape = false;
        std::string appName;
        bool endsOnCard = false;
        double cardTime = 0;
        std::optional<std::string> button;
        bool redirect = false;
    };

    ostrel::Task<> cut(ostrel::CancelToken token);
    ostrel::Task<> keepTheBestStretch(ostrel::CancelToken token);
    ostrel::Task<> redirectCamera(ostrel::CancelToken token);
    void chooseHeadlineAndTemplate();
    void cardNotes();
    ostrel::Task<> pointOutTaps(ostrel::CancelToken token);
    ostrel::Task<> addMusic(ostrel::CancelToken token);
    // One shape's finish and export; an error ends the run.
    ostrel::Task<std::optional<MakeVideoError>> finishShape(ostrel::OutputAspect shape, bool first,
                                                            ostrel::CancelToken token);
    void styleShape(ostrel::OutputAspect shape);
    void timeHeadline();
    void clearPlaceholders();
    void setCards(bool first);
    void brand(ostrel::OutputAspect shape, bool first);
    ostrel::Task<std::optional<MakeVideoError>> exportShape(ostrel::OutputAspect shape, ostrel::CancelToken token);
    // None for a refused App Store length, which only adds a note.
    std::optional<MakeVideoError> refused(const std::exception_ptr& failed, const std::string& label);
    // Makes `list` the cut and waits for the preview to take it.
    ostrel::Task<> applyCut(const ostrel::EditList& list, ostrel::CancelToken token);
    void say(const std::string& text) const;
    double trimmedLength() const;
    bool multiShape() const { return shapes_.size() >= 2; }

    Features& w_;
    MakeVideoRequest request_;
    MakeVideoProgress progress_;
    DestinationLengths lengths_;
    std::vector<ostrel::OutputAspect> shapes_;
    Start start_;
    std::string headline_;
    bool headlineOnCard_ = false;
    std::optional<Template> template_;
    MadeVideo made_;
};

}  // namespace nimbalo
