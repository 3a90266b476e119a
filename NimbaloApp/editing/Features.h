#pragma once
// The features of one editing window, each a class of its own over the
// window's model, made in an order where each finds the ones it uses already
// made. The command catalogue, the editor's panels and the agent tools reach
// the features through this.
#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/editing/pictures/Pictures.h"
#include "NimbaloApp/editing/hover/HoverPreviews.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/clips/ClipEdits.h"
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/editing/selection/SelectionEdits.h"
#include "NimbaloApp/editing/suggestions/ZoomSuggestions.h"
#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/editing/recording/Recording.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/editing/inspection/Inspection.h"
#include "NimbaloApp/editing/styles/StyleEdits.h"
#include "NimbaloApp/editing/keyframes/KeyframeEdits.h"
#include "NimbaloApp/editing/multidevice/MultiDevice.h"
#include "NimbaloApp/editing/captions/Captions.h"
#include "NimbaloApp/editing/callouts/Callouts.h"
#include "NimbaloApp/editing/posing/ScenePosing.h"
#include "NimbaloApp/editing/brand/BrandKit.h"
#include "NimbaloApp/direction/ProjectReview.h"
#include "NimbaloApp/direction/Director.h"
#include "NimbaloApp/direction/Polish.h"
#include "NimbaloApp/editing/notes/NoteSession.h"

namespace nimbalo {

class AppModel;

struct Features : std::enable_shared_from_this<Features> {
    // Over a model someone else keeps alive.
    explicit Features(AppModel& model);
    // Over a model the features keep alive, and go before.
    explicit Features(std::shared_ptr<AppModel> model);
    // Ends the window's tasks and drops the hooks the features gave the
    // model, so nothing of theirs runs once they are gone.
    ~Features();
    Features(const Features&) = delete;
    Features& operator=(const Features&) = delete;

private:
    std::shared_ptr<AppModel> owned_;

public:
    AppModel& model;
    Pictures pictures;
    HoverPreviews hover;
    PausesAndBeats timing;
    Scans scans;
    ClipEdits clips;
    ItemEdits items;
    Loading loading;
    Recording recording;
    Exports exports;
    Modes modes;
    CardEdits cards;
    Inspection inspection;
    StyleEdits styles;
    SelectionEdits selection;
    ZoomSuggestions suggestions;
    KeyframeEdits keyframes;
    MultiDevice multiDevice;
    Captions captions;
    Callouts callouts;
    ScenePosing posing;
    BrandKitEdits brand;
    ProjectReview review;
    CameraDirector director;
    Polish polish;
    NoteSession notes;

    // The ports the editor wires that are still unset, by name: an unset
    // one silently turns its feature off.
    std::vector<std::string> missingPorts() const;
    // The model, which keeps these features (when shared) alive as long as
    // the returned pointer is.
    std::shared_ptr<AppModel> sharedModel();
};

// A window's model with its features.
std::shared_ptr<Features> makeFeatures(std::shared_ptr<AppModel> model);

}  // namespace nimbalo
