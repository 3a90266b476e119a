#pragma once
// Where a timeline item lies in time, as the timeline's drags place it: each
// kind's start (or moment) is written, then its length or end, two writes as
// a drag makes them, so each follows its own change handling. The caller
// gives the values its limits already hold; an item that has gone is left.
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

class AppModel;

namespace ItemSpans {

// Titles, callouts and camera or device moves: start and length in content time.
void placeTitle(AppModel& model, const ostrel::Uuid& id, double start, double duration);
void placeCallout(AppModel& model, const ostrel::Uuid& id, double start, double duration);
void placeShot(AppModel& model, const ostrel::Uuid& id, double start, double duration);
// A caption cue from start to end; its words keep their places within it.
void placeCaption(AppModel& model, const ostrel::Uuid& id, double start, double end);
// Rotation and fold markers: the moment and the length of the turn.
void placeRotation(AppModel& model, const ostrel::Uuid& id, double at, double duration);
void placeFold(AppModel& model, const ostrel::Uuid& id, double at, double duration);
// A blur area from start to end in recording time.
void placeBlur(AppModel& model, const ostrel::Uuid& id, double start, double end);
void placeAudio(AppModel& model, const ostrel::Uuid& id, double start);

}  // namespace ItemSpans

}  // namespace nimbalo
