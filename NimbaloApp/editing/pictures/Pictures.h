#pragma once
// The look, template, studio and stage pictures and the motion-tile thumbnails, rendered from the preview's poster on workers.
namespace nimbalo {

class AppModel;

class Pictures {
public:
    explicit Pictures(AppModel& model);
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
