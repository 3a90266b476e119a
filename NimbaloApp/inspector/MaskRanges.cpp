#include "NimbaloApp/inspector/MaskRanges.h"

#include <algorithm>

namespace nimbalo::CensorFields {

std::string hides(const ostrel::Censor& censor) { return censor.label == "Area" ? "An area you drew" : censor.label; }

double maxStart(double sourceDuration) { return std::max(0.0, sourceDuration - kShortest); }

ValueRange startRange(double sourceDuration) { return {0, float(std::max(maxStart(sourceDuration), kShortest))}; }

void setStart(ostrel::Censor& censor, float value, double sourceDuration) {
    const double length = censor.end - censor.start;
    const double start = std::clamp(double(value), 0.0, maxStart(sourceDuration));
    censor.start = start;
    censor.end = std::min(start + (length >= kShortest ? length : kShortest), sourceDuration);
}

float lasts(const ostrel::Censor& censor) { return float(std::max(censor.end - censor.start, kShortest)); }

void setLasts(ostrel::Censor& censor, float value, double sourceDuration) {
    censor.end = std::min(censor.start + std::max(double(value), kShortest), sourceDuration);
}

ValueRange lastsRange(const ostrel::Censor& censor, double sourceDuration) {
    return {float(kShortest), float(std::max(sourceDuration - censor.start, 0.4))};
}

}  // namespace nimbalo::CensorFields
