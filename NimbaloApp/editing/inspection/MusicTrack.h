#pragma once
// Replacing the single music track of an older project: the chosen file
// joins the music lane as a clip, and the old track goes in the same undo
// step, so the project never holds two music tracks.
namespace nimbalo {

class AppModel;
class ItemEdits;

namespace MusicTrack {

// Asks for one file (the locked lane's notice instead, when the music lane
// is locked); nothing changes when none is chosen.
void replace(AppModel& model, ItemEdits& items);

}  // namespace MusicTrack

}  // namespace nimbalo
