#pragma once
// The repairs of the review's title findings: titles too small are raised to
// the size floor, titles over the safe area's edges are wrapped, shrunk and
// slid inside it, titles the device hides move to the nearest clear spot,
// titles on top of each other are retimed or moved apart, and titles up too
// briefly get their reading time. Pure functions over values, any thread.
#include <optional>
#include <vector>

#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/timeline/TitleWrap.h"

namespace ostrel::Review {

// The titles repaired in five passes (size and place, overlaps, reading
// time, the device), each pass reading what the ones before changed. The
// counts are of distinct titles; `content` in seconds.
TitleFixes fixTitles(const std::vector<Title>& titles, OutputAspect aspect, double content,
                     const std::vector<DeviceSample>& device, const TitleMeasure& measure);

struct Placement {
    bool moved = false;    // refitted inside the safe area
    bool cleared = false;  // moved off the device, which covered it where it was
    bool operator==(const Placement&) const = default;
};
// One title fitted into the safe area (wrapped, shrunk to no less than the
// floor, slid inside) and then off the device when it hides the title.
// `others` are the titles it must not land on. A title with no clear spot
// keeps its fitted place when it was in the device's way before too, else
// goes back to how it came.
Placement place(Title& title, OutputAspect aspect, double content, const std::vector<DeviceSample>& device,
                const std::vector<Title>& others, const TitleMeasure& measure);

// `title` at the free position nearest `near`'s, at the first size that has
// one (its own, then smaller steps of `near`'s down to the floor), in its own
// text, `near`'s or either wrapped; none when nothing is free. Free: clear of
// the other titles showing with it and of the device while it shows.
std::optional<Title> clearSpot(const Title& title, const Title& near, OutputAspect aspect, double content,
                               const std::vector<DeviceSample>& device, const std::vector<Title>& others,
                               const TitleMeasure& measure);

// The safe area less 0.008 at the top and the bottom: where fixed titles go.
Rect placementArea(OutputAspect aspect);

}  // namespace ostrel::Review
