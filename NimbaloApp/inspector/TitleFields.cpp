#include "NimbaloApp/inspector/TitleFields.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/platform/NumText.h"

namespace nimbalo::TitleFields {

using ostrel::Title;

TitlePlace place(const Title& title) {
    const float x = title.x, y = title.y;
    if (!std::isfinite(x) || !std::isfinite(y) || !(std::fabs(x - 0.5f) < 0.01f)) return TitlePlace::custom;
    if (y >= 0.07f && y <= 0.16f) return TitlePlace::top;
    if (y >= 0.49f && y <= 0.51f) return TitlePlace::middle;
    if (y >= 0.86f && y <= 0.88f) return TitlePlace::bottom;
    return TitlePlace::custom;
}

void setPlace(Title& title, TitlePlace place) {
    switch (place) {
    case TitlePlace::top: title.y = 0.1f; break;
    case TitlePlace::middle: title.y = 0.5f; break;
    case TitlePlace::bottom: title.y = 0.87f; break;
    case TitlePlace::custom: return;
    }
    title.x = 0.5f;
}

float lead(const ostrel::CardTiming& timing) { return float(timing.lead()); }

float shownStart(const Title& title, float lead) { return float(title.start + double(lead)); }

void setShownStart(Title& title, float shown, float lead) { title.start = double(shown) - double(lead); }

ValueRange startRange(float lead, double length) { return {lead, lead + float(length)}; }

ValueRange lastsRange(double length) { return {0.5f, std::max(float(length), 0.6f)}; }

bool bold(ostrel::TitleWeight weight) {
    return weight == ostrel::TitleWeight::bold || weight == ostrel::TitleWeight::heavy;
}

ostrel::TitleWeight boldWritten(bool on) { return on ? ostrel::TitleWeight::bold : ostrel::TitleWeight::regular; }

bool backed(ostrel::TitleBackground background) { return background != ostrel::TitleBackground::none; }

ostrel::TitleBackground backingWritten(bool on) {
    return on ? ostrel::TitleBackground::pill : ostrel::TitleBackground::none;
}

double padAspect(ostrel::OutputAspect aspect) {
    const auto px = ostrel::size(aspect, ostrel::OutputPreset::hd1080);
    return double(px.width) / double(px.height < 2 ? 1 : px.height);
}

std::string coveredMessage(SelectionEdits::CoveredBand band) {
    return band == SelectionEdits::CoveredBand::bottom
               ? "Reels, TikTok and Shorts put captions and buttons over the bottom of a 9:16 video. Part of "
                 "this title is under them."
               : "Reels, TikTok and Shorts draw their own interface over the top of a 9:16 video. Part of this "
                 "title is under it.";
}

std::string overScreenMessage(double at, double lead) {
    return "A zoom puts the phone's screen behind this title at " + ostrel::NumText::formatTime(at + lead) +
           ", where the words may be hard to read.";
}

}  // namespace nimbalo::TitleFields
