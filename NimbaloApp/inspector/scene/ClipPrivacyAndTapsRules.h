#pragma once
// The rules of the sections at the foot of the video page: the crop
// toggles and edges, the kinds of private text the scan blurred, and the
// taps group (whether it shows, its source line, icon and menu, and Remove
// All Taps, the one action here that records an undo step).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo {

class AppModel;
struct Features;

// One kind of blurred text and how many areas carry it.
struct FoundKind {
    std::string label;
    int count = 0;
    bool operator==(const FoundKind&) const = default;
};

class ClipPrivacyAndTapsRules {
public:
    static constexpr const char* kPrivacyIntro =
        "Auto-Blur finds emails, phone numbers, card and bank numbers and API keys, and blurs them. The recording "
        "is read on this Mac.";
    static constexpr float kStatusBarOn = 0.059f;
    static constexpr float kHomeIndicatorOn = 0.029f;

    explicit ClipPrivacyAndTapsRules(Features& features);

    // ---- crop
    enum class Edge { top, bottom, left, right };
    Binding<bool> hideStatusBar() const;
    Binding<bool> hideHomeIndicator() const;
    Binding<float> edge(Edge edge) const;
    void setEdge(Edge edge, float value);

    // ---- private text
    // The scan's areas by label (hand-drawn "Area"s left out), labels in order.
    static std::vector<FoundKind> foundKinds(const std::vector<std::string>& labels);
    std::vector<FoundKind> foundKinds() const;
    // The status line: empty while the scan runs (the progress row shows).
    std::string privacyLine() const;

    // ---- taps
    static std::string sourceText(const ostrel::TouchSet& touches);
    bool showsTaps() const;
    std::string firstLine() const;
    // The second line; none when it is not shown.
    std::optional<std::string> statusLine() const;
    std::string icon() const;
    bool offersFind() const;
    bool canRemoveTaps() const;
    void removeAllTaps();
    bool showsEffects() const;

    Binding<int>::Watch watch() const;

private:
    Features& features_;
    AppModel& model_;
};

}  // namespace nimbalo
