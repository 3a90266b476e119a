#pragma once
// The blur area page's times: what a blur says it hides, and the two
// sliders' reads, writes and ranges. Every written time stays inside the
// recording and a blur never lasts under 0.2 s; moving its start carries
// its length along.
#include <string>

#include "NimbaloApp/inspector/SliderFormat.h"
#include "OstrelKit/timeline/Censor.h"

namespace nimbalo::CensorFields {

inline constexpr double kShortest = 0.2;

// "An area you drew" for a drawn blur, else the scan's label.
std::string hides(const ostrel::Censor& censor);

// The latest start: 0.2 s before the recording's end, never below 0.
double maxStart(double sourceDuration);
ValueRange startRange(double sourceDuration);
void setStart(ostrel::Censor& censor, float value, double sourceDuration);

float lasts(const ostrel::Censor& censor);
void setLasts(ostrel::Censor& censor, float value, double sourceDuration);
// Never shrinks below 0.2 to 0.4 near the end.
ValueRange lastsRange(const ostrel::Censor& censor, double sourceDuration);

}  // namespace nimbalo::CensorFields
