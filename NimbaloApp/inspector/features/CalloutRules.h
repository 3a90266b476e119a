#pragma once
// The rules of the callout views, apart from their widgets: the lead-in of
// the opening card, the ranges and writes of "Starts" and "Length", where a
// click on a row seeks to, which controls a style leaves on, the choices of
// the style and side menus and the labelling button's words.
#include <string>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/SliderFormat.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CardTiming.h"

namespace nimbalo::calloutrules {

// The opening card's lead-in L: its length less 0.5 s when that is not
// negative and the card is shown, else 0.
double lead(const ostrel::CardTiming& timing);

ValueRange startsRange(double lead, double length);
ValueRange lengthRange(double length);
// "Starts" shows start + L and writes the start it stands for, within the video.
Binding<float> starts(Binding<ostrel::Callout> callout, double lead, double length);
Binding<float> duration(Binding<ostrel::Callout> callout);
Binding<std::string> text(Binding<ostrel::Callout> callout);
Binding<ostrel::CalloutStyle> style(Binding<ostrel::Callout> callout);
Binding<ostrel::CalloutSide> side(Binding<ostrel::Callout> callout);
Binding<ostrel::Rgb> color(Binding<ostrel::Callout> callout);

// Where a click on the callout's row moves the playhead: its middle, at most
// a second in.
double seekTime(const ostrel::Callout& callout, double trimStart);
// An outline has no label: its words and side are not for editing.
bool labelEditable(ostrel::CalloutStyle style);

std::vector<PickerItem<ostrel::CalloutStyle>> styles();
std::vector<PickerItem<ostrel::CalloutSide>> sides();
std::string labelAllTitle(bool hasCallouts);
std::string deleteName(const ostrel::Callout& callout);
// "Remove All Callouts" shows from two callouts on.
bool offersRemoveAll(size_t callouts);

}  // namespace nimbalo::calloutrules
