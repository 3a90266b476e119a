#pragma once
// Previews of a value while the pointer rests on it (motions, looks, templates, backgrounds, transitions, device tracks, title animations) and skimming the timeline; the committed project comes back when the preview ends.
namespace nimbalo {

class AppModel;

class HoverPreviews {
public:
    explicit HoverPreviews(AppModel& model);
    HoverPreviews(const HoverPreviews&) = delete;
    HoverPreviews& operator=(const HoverPreviews&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
