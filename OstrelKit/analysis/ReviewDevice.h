#pragma once
// Where the device stands against the titles and the frame, from the device
// outline samples the live preview measures along the cut: the titles it
// hides, the titles its screen turns away from, which way the screen faces,
// whether the body grazes a frame edge, and when camera moves run.
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

// The titles the device hides: covered in most of their samples, or hidden
// behind it for hiddenTitleSeconds or more. None without samples.
std::set<Uuid> titlesOnDevice(const std::vector<Title>& titles, OutputAspect aspect, double content,
                              const std::vector<DeviceSample>& device, const TitleMeasure& measure);

// Whether the device in one sample covers a title that shows then.
bool blocks(const DeviceSample& sample, const Title& title, OutputAspect aspect, const TitleMeasure& measure);

// The side a title stands on (-1 left of the device, +1 right) when the
// screen turns away from it in half its samples or more; none otherwise.
std::optional<int> turnedAway(const Title& title, OutputAspect aspect, double content,
                              const std::vector<DeviceSample>& device, const TitleMeasure& measure);
// turnedAway of each title that starts before the content ends, by id.
std::map<Uuid, int> turnedAwayTitles(const std::vector<Title>& titles, OutputAspect aspect, double content,
                                     const std::vector<DeviceSample>& device, const TitleMeasure& measure);

// +1 when the screen turns towards the right of the frame (its right edge
// recedes), -1 towards the left, 0 straight on; none unless the screen
// outline has four corners. `frame` in pixels.
std::optional<int> facing(const DeviceSample& sample, Size frame);

// Whether the body reaches to within 0.004 of a frame edge or past it, by
// less than a tenth of its own size (0.08 of the frame at most).
bool grazes(const DeviceSample& sample);

// The spans in which camera moves run, blends and 0.3 s either side
// included, in shot order; device moves give none.
std::vector<ClosedRange> cameraBusy(const std::vector<CameraShot>& shots, double content);

}  // namespace ostrel::Review
