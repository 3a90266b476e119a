#include "NimbaloApp/timeline/LaneLabels.h"

namespace nimbalo {

namespace {

using ostrel::TrackLane;

struct KindLabel {
    const char* text;
    const char* symbol;
    TrackLane lane;
};

KindLabel kindLabel(EventRowKind k) {
    switch (k) {
    case EventRowKind::title: return {"Titles", "textformat", TrackLane::titles};
    case EventRowKind::callout: return {"Callouts", "scope", TrackLane::titles};
    case EventRowKind::caption: return {"Captions", "captions.bubble.fill", TrackLane::captions};
    case EventRowKind::camera: return {"Camera", "video.fill", TrackLane::camera};
    case EventRowKind::device: return {"Device", "iphone.gen3", TrackLane::device};
    case EventRowKind::rotation: return {"Rotation", "rotate.right", TrackLane::rotation};
    case EventRowKind::fold: return {"Fold", "book.pages", TrackLane::rotation};
    case EventRowKind::blur: return {"Blur", "eye.slash.fill", TrackLane::blur};
    }
    return {"", "", TrackLane::titles};
}

KindLabel audioLabel(ostrel::AudioLane a) {
    switch (a) {
    case ostrel::AudioLane::music: return {"Music", "music.note", TrackLane::music};
    case ostrel::AudioLane::voice: return {"Voice", "mic", TrackLane::voice};
    case ostrel::AudioLane::effects: return {"Sounds", "speaker.wave.2", TrackLane::effects};
    }
    return {"", "", TrackLane::music};
}

LaneLabelSpec labelFor(PanelRowKind row, int index, std::optional<std::string> text = std::nullopt,
                       std::string symbol = {}, std::optional<TrackLane> lane = std::nullopt) {
    LaneLabelSpec s;
    s.row = row;
    s.index = index;
    s.text = std::move(text);
    s.symbol = std::move(symbol);
    s.lane = lane;
    return s;
}

}  // namespace

std::vector<LaneLabelSpec> laneLabels(const LabelInputs& in) {
    const auto off = [&](TrackLane l) { return in.isOff ? in.isOff(l) : false; };
    std::vector<LaneLabelSpec> out;
    if (in.eventKinds.empty()) out.push_back(labelFor(PanelRowKind::event, 0, "Overlays", "square.stack"));
    for (size_t i = 0; i < in.eventKinds.size(); ++i) {
        const auto k = kindLabel(in.eventKinds[i]);
        auto s = labelFor(PanelRowKind::event, static_cast<int>(i));
        s.symbol = k.symbol;
        if (i < in.keyLaneTitles.size() && in.keyLaneTitles[i]) {
            s.text = *in.keyLaneTitles[i];
            s.symbol = "diamond";
            s.dimmed = true;
            s.indent = 10;
        } else if (i > 0 && in.eventKinds[i - 1] == in.eventKinds[i]) {
            s.dimmed = off(k.lane);
        } else {
            s.text = k.text;
            s.lane = k.lane;
            s.dimmed = off(k.lane);
        }
        out.push_back(s);
    }
    if (in.suggestionRow) out.push_back(labelFor(PanelRowKind::suggestion, 0, "Camera", "video.fill"));
    {
        auto v = labelFor(PanelRowKind::video, 0);
        v.text = in.extraDevices ? "Device 1" : "Video";
        v.symbol = in.extraDevices ? "iphone.gen3" : "film";
        v.lane = TrackLane::video;
        out.push_back(v);
    }
    if (in.tapRow && in.touches) {
        auto t = labelFor(PanelRowKind::taps, 0, "Taps", "hand.tap", TrackLane::taps);
        t.dimmed = in.hideIndicators;
        out.push_back(t);
    }
    if (in.cover) {
        auto c = labelFor(PanelRowKind::cover, 0, "Cover", "rectangle.portrait.inset.filled", TrackLane::cover);
        c.dimmed = off(TrackLane::cover);
        c.highlighted = in.coverSelected;
        c.click = in.coverLocked ? LabelClick::none : LabelClick::selectCover;
        out.push_back(c);
    }
    for (size_t i = 0; i < in.deviceRows.size(); ++i) {
        const auto& r = in.deviceRows[i];
        auto d = labelFor(PanelRowKind::device, static_cast<int>(i), r.title);
        d.symbol = r.face ? "person.crop.circle" : r.linked ? "link" : "iphone.gen3";
        d.deviceTrack = r.leader;
        d.dimmed = r.hidden;
        d.highlighted = r.selected;
        d.click = LabelClick::selectDeviceTrack;
        d.selects = r.first;
        out.push_back(d);
    }
    if (in.audioLanes.empty()) out.push_back(labelFor(PanelRowKind::audio, 0, "Audio", "waveform"));
    for (size_t i = 0; i < in.audioLanes.size(); ++i) {
        const auto a = audioLabel(in.audioLanes[i]);
        auto s = labelFor(PanelRowKind::audio, static_cast<int>(i), a.text, a.symbol, a.lane);
        s.dimmed = off(a.lane);
        out.push_back(s);
    }
    return out;
}

bool LaneLabelWords::hasEye() const { return device || (lane && ostrel::canSwitchOff(*lane)); }
bool LaneLabelWords::hasLock() const { return device || lane.has_value(); }

std::string LaneLabelWords::helpName() const {
    if (text) return *text;
    if (lane) return std::string(ostrel::title(*lane));
    return "this track";
}

std::string LaneLabelWords::spokenName() const { return text ? *text : "Track"; }

std::string LaneLabelWords::eyeTip(bool off) const {
    return off ? "Turn " + helpName() + " back on"
               : "Turn " + helpName() + " off: left out of the preview and the export";
}

std::string LaneLabelWords::lockTip(bool locked) const {
    return locked ? "Unlock " + helpName()
                  : "Lock " + helpName() + ": nothing in it can be selected, moved or changed, on the timeline or the canvas";
}

std::string LaneLabelWords::eyeSpoken(bool off) const { return (off ? "Turn on " : "Turn off ") + spokenName(); }
std::string LaneLabelWords::lockSpoken(bool locked) const { return (locked ? "Unlock " : "Lock ") + spokenName(); }

std::string LaneLabelWords::nameTip() const {
    if (!text) return {};
    return device ? *text + " · double-click to rename" : *text;
}

}  // namespace nimbalo
