#pragma once
// The timed items over the video: taps, camera and device moves, zoom and blur areas, titles and pictures, audio clips, deleting, the clipboard and importing files.
namespace nimbalo {

class AppModel;

class ItemEdits {
public:
    explicit ItemEdits(AppModel& model);
    ItemEdits(const ItemEdits&) = delete;
    ItemEdits& operator=(const ItemEdits&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
