#pragma once
// Every field of the project, once, in the order a restore writes them back:
//   FIELD(type, name, Name, held, default)   a model property, kept in a
//       snapshot as held<type> under its own name (held: Whole or Shared)
//   OWN(type, name, Name, entry type, entry)  a model property whose snapshot
//       entry snapshot() and restore() handle by hand: the footage is kept as
//       its clips, and the cut waits for the preview to reload it
//   PREVIEW(type, name, default)   a snapshot entry that the preview holds
// The snapshot's members, ModelField and its names, the model's properties,
// the undo watch, snapshot(), restore() and the finite check are expanded
// from this list; copies that cannot be (the step names, the project file,
// the preview pushes) assert kProjectFieldCount and fail the build until
// they are brought along.
#include <cstddef>

#define NIMBALO_PROJECT_FIELDS(FIELD, OWN, PREVIEW) \
    FIELD(ostrel::MotionPreset, motion, Motion, Whole, ostrel::MotionPreset::tiltSlide) \
    FIELD(ostrel::OutputAspect, aspect, Aspect, Whole, ostrel::OutputAspect::landscape) \
    FIELD(ostrel::BackgroundMode, backgroundMode, BackgroundMode, Whole, ostrel::BackgroundMode::auto_) \
    FIELD(ModelColor, color1, Color1, Whole, ModelColor{0.36, 0.42, 0.98, 1}) \
    FIELD(ModelColor, color2, Color2, Whole, ModelColor{0.09, 0.07, 0.25, 1}) \
    FIELD(std::optional<std::filesystem::path>, backgroundImage, BackgroundImage, Whole, ) \
    FIELD(std::optional<std::filesystem::path>, backgroundVideo, BackgroundVideo, Whole, ) \
    FIELD(std::optional<std::filesystem::path>, environmentImage, EnvironmentImage, Whole, ) \
    FIELD(std::optional<ostrel::SceneChoice>, scene, Scene, Whole, ) \
    FIELD(ostrel::Style, style, Style, Shared, ) \
    FIELD(ostrel::AudioSettings, audio, Audio, Shared, ) \
    FIELD(std::vector<ostrel::Title>, titles, Titles, Shared, ) \
    FIELD(std::vector<ostrel::Callout>, callouts, Callouts, Shared, ) \
    FIELD(ostrel::CardSettings, cards, Cards, Shared, ) \
    FIELD(std::vector<ostrel::CameraShot>, shots, Shots, Shared, ) \
    FIELD(ostrel::CropSettings, crop, Crop, Whole, ) \
    FIELD(std::vector<ostrel::Censor>, censors, Censors, Shared, ) \
    FIELD(ostrel::TouchSet, touches, Touches, Shared, ) \
    FIELD(std::vector<ostrel::DeviceTrack>, extraTracks, ExtraTracks, Shared, ) \
    FIELD(ostrel::PrimaryPlacement, primaryPlacement, PrimaryPlacement, Whole, ) \
    FIELD(std::optional<double>, primaryVisibleEnd, PrimaryVisibleEnd, Whole, ) \
    FIELD(std::vector<ostrel::DeviceRotation>, rotationMarkers, RotationMarkers, Shared, ) \
    FIELD(std::vector<ostrel::DeviceFold>, foldMarkers, FoldMarkers, Shared, ) \
    FIELD(std::optional<std::filesystem::path>, outerVideo, OuterVideo, Whole, ) \
    FIELD(double, outerVideoOffset, OuterVideoOffset, Whole, 0.0) \
    FIELD(ostrel::CaptionTrack, captions, Captions, Shared, ) \
    FIELD(std::set<ostrel::TrackLane>, offLanes, OffLanes, Whole, ) \
    OWN(std::optional<ostrel::Footage>, footage, Footage, Shared<std::vector<ostrel::FootageClip>>, clips) \
    OWN(std::optional<ostrel::EditList>, edits, Edits, Shared<std::optional<ostrel::EditList>>, edits) \
    PREVIEW(Trim, trim, ) \
    PREVIEW(std::optional<double>, stillDuration, )

namespace nimbalo {

// A field's value held in a snapshot as it is.
template <class T>
using Whole = T;

#define NIMBALO_COUNT_FIELD(...) +1
#define NIMBALO_COUNT_NONE(...)
inline constexpr size_t kProjectFieldCount =
    0 NIMBALO_PROJECT_FIELDS(NIMBALO_COUNT_FIELD, NIMBALO_COUNT_FIELD, NIMBALO_COUNT_FIELD);
// The entries snapshot() and restore() handle by hand.
inline constexpr size_t kOwnFieldCount = 0 NIMBALO_PROJECT_FIELDS(NIMBALO_COUNT_NONE, NIMBALO_COUNT_FIELD,
                                                                  NIMBALO_COUNT_NONE);
inline constexpr size_t kPreviewEntryCount = 0 NIMBALO_PROJECT_FIELDS(NIMBALO_COUNT_NONE, NIMBALO_COUNT_NONE,
                                                                      NIMBALO_COUNT_FIELD);
#undef NIMBALO_COUNT_FIELD
#undef NIMBALO_COUNT_NONE

}  // namespace nimbalo
