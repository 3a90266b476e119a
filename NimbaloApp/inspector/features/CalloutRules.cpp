#include "NimbaloApp/inspector/features/CalloutRules.h"

#include <cctype>
#include <cmath>

namespace nimbalo::calloutrules {

using ostrel::Callout;

namespace {

constexpr double kCalloutFloor = 0.3;

template <class T>
Binding<T> part(Binding<Callout> callout, T Callout::*field) {
    return callout.map<T>([field](const Callout& c) { return c.*field; }, [field](Callout& c, const T& v) { c.*field = v; });
}

}  // namespace

double lead(const ostrel::CardTiming& timing) {
    const double l = timing.intro - 0.5;
    return timing.intro > 0 && l >= 0 ? l : 0.0;
}

ValueRange startsRange(double lead, double length) {
    return {float(lead), float(lead + std::fmax(length, kCalloutFloor))};
}

ValueRange lengthRange(double length) {
    return {float(kCalloutFloor), float(length < 15 ? std::fmax(length, 0.6) : 15.0)};
}

Binding<float> starts(Binding<Callout> callout, double lead, double length) {
    return callout.map<float>([lead](const Callout& c) { return float(c.start + lead); },
                              [lead, length](Callout& c, const float& v) {
                                  c.start = std::fmin(std::fmax(double(v) - lead, 0.0),
                                                      std::fmax(length - kCalloutFloor, 0.0));
                              });
}

Binding<float> duration(Binding<Callout> callout) {
    return callout.map<float>([](const Callout& c) { return float(c.duration); },
                              [](Callout& c, const float& v) { c.duration = std::fmax(double(v), kCalloutFloor); });
}

Binding<std::string> text(Binding<Callout> callout) { return part(std::move(callout), &Callout::text); }
Binding<ostrel::CalloutStyle> style(Binding<Callout> callout) { return part(std::move(callout), &Callout::style); }
Binding<ostrel::CalloutSide> side(Binding<Callout> callout) { return part(std::move(callout), &Callout::side); }
Binding<ostrel::Rgb> color(Binding<Callout> callout) { return part(std::move(callout), &Callout::color); }

double seekTime(const Callout& callout, double trimStart) {
    return trimStart + callout.start + std::fmin(callout.duration * 0.5, 1.0);
}

bool labelEditable(ostrel::CalloutStyle style) { return style != ostrel::CalloutStyle::outline; }

std::vector<PickerItem<ostrel::CalloutStyle>> styles() {
    using S = ostrel::CalloutStyle;
    return {{S::label, "Label"}, {S::outline, "Outline"}, {S::spotlight, "Spotlight"}};
}

std::vector<PickerItem<ostrel::CalloutSide>> sides() {
    using S = ostrel::CalloutSide;
    std::vector<PickerItem<S>> out;
    for (S s : {S::auto_, S::left, S::right, S::above, S::below}) {
        std::string name(ostrel::rawValue(s));
        if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        out.push_back({s, name});
    }
    return out;
}

std::string labelAllTitle(bool hasCallouts) { return hasCallouts ? "Label Every Tap Again" : "Label Every Tap"; }

std::string deleteName(const Callout& callout) { return "Delete callout " + callout.text; }

bool offersRemoveAll(size_t callouts) { return callouts >= 2; }

}  // namespace nimbalo::calloutrules
