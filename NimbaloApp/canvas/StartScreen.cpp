#include "NimbaloApp/canvas/StartScreen.h"

#include <algorithm>

namespace nimbalo::StartScreen {

std::optional<SpottedApp> spotted(const ZeroTouchState& s) {
    if (s.chosenDevice) {
        const auto it = std::find_if(s.choices.begin(), s.choices.end(),
                                     [&](const SpottedApp& a) { return a.deviceID == *s.chosenDevice; });
        if (it != s.choices.end()) return *it;
    }
    if (s.choices.size() == 1) return s.choices.front();
    return std::nullopt;
}

std::string choiceTitle(const SpottedApp& app) { return app.appName + " on " + app.deviceName; }

Banner banner(const ZeroTouchState& s, bool sandboxed) {
    Banner b;
    if (sandboxed || s.choices.empty()) return b;
    b.shown = true;
    const auto app = spotted(s);
    b.menu = s.choices.size() >= 2 && !s.busy;
    if (b.menu)
        b.menuLabel = app ? choiceTitle(*app) : "Choose which app\u2026";
    else
        b.title = app ? app->appName + " is open on " + app->deviceName : std::string();
    const bool reports = s.status && (s.busy || s.failed);
    b.subtitle = reports ? *s.status : "Trevanta can play it and make the videos for you";
    b.subtitleOrange = s.failed;
    b.spinner = s.busy;
    b.buttonEnabled = !s.busy && app.has_value();
    b.help = "Trevanta plays " + (app ? app->appName : std::string("the app")) +
             " by itself (it never buys, signs in, deletes or saves), records it and makes a reel, an App Store "
             "preview and a website video.";
    return b;
}

std::vector<Tip> recordingTips(bool sandboxed) {
    if (sandboxed)
        return {{"laptopcomputer", "iOS Simulator",
                 "Run your app in Simulator and choose File \u203A Record Screen, then drag the saved clip here."},
                {"iphone", "iPhone or iPad",
                 "Start Screen Recording from Control Centre, then AirDrop the video or screenshot to this Mac."}};
    return {{"laptopcomputer", "iOS Simulator",
             "Boot a Simulator from Xcode, then click Record right here \u2014 Trevanta opens the clip automatically."},
            {"iphone", "iPhone or iPad",
             "Connect it with a cable and unlock it (tap Trust the first time), then click Record right here. Or "
             "start Screen Recording from Control Centre and AirDrop the video to this Mac."}};
}

CardFit cardFit(int roomWidth, int roomHeight, int rows, int symbol) {
    CardFit fit;
    fit.width = std::min(kCardWidth, roomWidth);
    if (rows + symbol + 2 * kCardMargin <= roomHeight) return fit;
    fit.symbol = false;
    fit.margin = std::clamp((roomHeight - rows) / 2, kCardLeastMargin, kCardMargin);
    return fit;
}

Card card(bool sandboxed, bool hasSample, const std::string& recordingStatus) {
    Card c;
    c.recordButton = !sandboxed;
    c.sampleLink = hasSample;
    if (!recordingStatus.empty()) c.warning = recordingStatus;
    return c;
}

}  // namespace nimbalo::StartScreen
