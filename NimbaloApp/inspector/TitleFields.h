#pragma once
// What the title page derives from a title and writes back: its vertical
// place as a word, its start as a time of the finished video (after the
// opening card's lead), the bold and backing switches, the position pad's
// shape and the two warnings' wording.
#include <string>

#include "NimbaloApp/editing/selection/SelectionEdits.h"
#include "NimbaloApp/inspector/SliderFormat.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

enum class TitlePlace : uint8_t { top, middle, bottom, custom };

namespace TitleFields {

// "custom" unless centred across (within 0.01) and within one place's band.
TitlePlace place(const ostrel::Title& title);
// Sets y for the place, then x to the centre; "custom" changes nothing.
void setPlace(ostrel::Title& title, TitlePlace place);
// Where the position reset puts a title.
constexpr float kHomeX = 0.5f, kHomeY = 0.13f;

// The time from the start of the finished video to the content: the intro
// card less its 0.5 s dissolve, never below 0.
float lead(const ostrel::CardTiming& timing);
float shownStart(const ostrel::Title& title, float lead);
void setShownStart(ostrel::Title& title, float shown, float lead);
// "Starts" runs over the content as the finished video shows it.
ValueRange startRange(float lead, double length);
// "Lasts" is never an empty range, however short the content.
ValueRange lastsRange(double length);
constexpr float kLastsDefault = 3;

bool bold(ostrel::TitleWeight weight);
ostrel::TitleWeight boldWritten(bool on);
bool backed(ostrel::TitleBackground background);
// Switching on gives a pill, whatever backing the title had before.
ostrel::TitleBackground backingWritten(bool on);

// Width over height of the output at 1080 lines (a height below 2 counts as 1).
double padAspect(ostrel::OutputAspect aspect);

std::string coveredMessage(SelectionEdits::CoveredBand band);
// `at` is a time of the trimmed recording; the message shows the finished video's.
std::string overScreenMessage(double at, double lead);

}  // namespace TitleFields

}  // namespace nimbalo
