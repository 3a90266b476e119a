#include "NimbaloApp/editing/inspection/Inspection.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// A tap's touch lies less than this from the selected time. Touch times are
// kept as floats, so a touch written 0.02 s away must not slip just inside.
constexpr double kTapMatch = 0.02 - 1e-5;

template <class Items>
const auto* findById(const Items& items, const ostrel::Uuid& id) {
    for (const auto& item : items)
        if (item.id == id) return &item;
    return static_cast<const typename Items::value_type*>(nullptr);
}

std::optional<InspectedItem> itemWithId(bool found, std::string prefix, const ostrel::Uuid& id, std::string symbol,
                                        std::string name) {
    if (!found) return std::nullopt;
    return InspectedItem{std::move(prefix) + "." + id.string(), std::move(symbol), std::move(name)};
}

// A binding over one element of a list property, found by id on every read
// and write; the list is written back whole through `write`, whose setter
// pushes to the preview even when nothing changed.
template <class T>
std::optional<Binding<T>> elementBinding(std::function<std::vector<T>()> read,
                                         std::function<void(std::vector<T>)> write, const ostrel::Uuid& id) {
    const auto items = read();
    const T* found = findById(items, id);
    if (!found) return std::nullopt;
    auto fallback = std::make_shared<const T>(*found);
    return Binding<T>(
        [read, id, fallback] {
            const auto now = read();
            const T* item = findById(now, id);
            return item ? *item : *fallback;
        },
        [read, write, id](const T& value) {
            auto now = read();
            for (auto& item : now)
                if (item.id == id) {
                    item = value;
                    write(std::move(now));
                    return;
                }
        });
}

}  // namespace

std::string tapTimeText(double seconds) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, seconds).ptr;
    std::string text(buf, end);
    if (std::isfinite(seconds) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

Inspection::Inspection(AppModel& model, Modes& modes) : model_(model), modes_(modes) {}

std::optional<InspectedItem> Inspection::inspectedItem() const {
    const auto selection = model_.selection();
    if (!selection) {
        if (const auto clip = model_.selectedClip())
            return InspectedItem{"clip." + std::to_string(*clip), "film", "Video"};
        return std::nullopt;
    }
    const Selection& s = *selection;
    using Kind = Selection::Kind;
    switch (s.kind) {
    case Kind::title: {
        const auto titles = model_.titles();
        const ostrel::Title* t = findById(titles, s.id);
        if (!t) return std::nullopt;
        const bool picture = t->isPicture();
        return itemWithId(true, "title", s.id, picture ? "photo" : "textformat", picture ? "Picture" : "Title");
    }
    case Kind::shot: {
        const auto shots = model_.shots();
        const ostrel::CameraShot* shot = findById(shots, s.id);
        if (!shot) return std::nullopt;
        const bool device = shot->target == ostrel::ShotTarget::device;
        return itemWithId(true, "shot", s.id,
                          device ? "iphone.gen3" : "point.topleft.down.to.point.bottomright.curvepath",
                          device ? "Device Move" : "Camera Move");
    }
    case Kind::censor: return itemWithId(findById(model_.censors(), s.id), "censor", s.id, "eye.slash", "Blur");
    case Kind::tap: {
        const auto edits = model_.edits();
        for (const auto& track : model_.touches().tracks) {
            double at = ostrel::beginTime(track);
            if (edits) {
                const auto mapped = edits->editedTime(at);
                if (!mapped) continue;
                at = *mapped;
            }
            if (std::fabs(at - s.time) < kTapMatch) return InspectedItem{"tap." + tapTimeText(s.time), "hand.tap", "Tap"};
        }
        return std::nullopt;
    }
    case Kind::audio: return itemWithId(findById(model_.audio().clips, s.id), "audio", s.id, "waveform", "Audio");
    case Kind::deviceTrack: {
        const auto tracks = model_.extraTracks();
        const ostrel::DeviceTrack* track = findById(tracks, s.id);
        if (!track) return std::nullopt;
        const std::string symbol = track->face ? "person.crop.circle" : track->linked ? "link" : "iphone.gen3";
        return itemWithId(true, "deviceTrack", s.id, symbol, track->name);
    }
    case Kind::rotation:
        return itemWithId(findById(model_.rotationMarkers(), s.id), "rotation", s.id, "rotate.right", "Rotation");
    case Kind::fold: return itemWithId(findById(model_.foldMarkers(), s.id), "fold", s.id, "book.pages", "Fold");
    case Kind::caption:
        return itemWithId(findById(model_.captions().cues, s.id), "caption", s.id, "captions.bubble", "Caption");
    case Kind::card: {
        if (!model_.cards().isOn(s.card)) return std::nullopt;
        if (s.card == ostrel::CardKind::intro)
            return InspectedItem{"card.intro", "rectangle.lefthalf.inset.filled", "Intro Card"};
        return InspectedItem{"card.outro", "rectangle.righthalf.inset.filled", "Outro Card"};
    }
    case Kind::callout: return itemWithId(findById(model_.callouts(), s.id), "callout", s.id, "scope", "Callout");
    case Kind::music:
        if (!model_.audio().music) return std::nullopt;
        return InspectedItem{"music", "waveform", "Music"};
    case Kind::cover:
        if (!model_.outerVideo()) return std::nullopt;
        return InspectedItem{"cover", "rectangle.portrait.inset.filled", "Cover Screen"};
    }
    return std::nullopt;
}

std::optional<Binding<ostrel::Title>> Inspection::binding(const ostrel::Uuid& title) const {
    AppModel* m = &model_;
    return elementBinding<ostrel::Title>([m] { return m->titles(); },
                                         [m](std::vector<ostrel::Title> v) { m->setTitles(std::move(v)); }, title);
}

std::optional<Binding<ostrel::CameraShot>> Inspection::shotBinding(const ostrel::Uuid& shot) const {
    AppModel* m = &model_;
    return elementBinding<ostrel::CameraShot>(
        [m] { return m->shots(); }, [m](std::vector<ostrel::CameraShot> v) { m->setShots(std::move(v)); }, shot);
}

std::optional<Binding<ostrel::Censor>> Inspection::censorBinding(const ostrel::Uuid& censor) const {
    AppModel* m = &model_;
    return elementBinding<ostrel::Censor>(
        [m] { return m->censors(); }, [m](std::vector<ostrel::Censor> v) { m->setCensors(std::move(v)); }, censor);
}

void Inspection::apply(const Look& look) {
    model_.setStyle(look.style(model_.style()));
    const auto colour = [](const ostrel::Rgb& c) { return ModelColor{c.r, c.g, c.b, 1}; };
    if (look.colors) {
        model_.setColor1(colour(look.colors->first));
        model_.setColor2(colour(look.colors->second));
    }
    if (look.background == ostrel::BackgroundMode::image && look.backgroundImage)
        model_.setBackgroundImage(look.backgroundImage);
    model_.setBackgroundMode(look.background);
}

bool Inspection::isCurrent(const Look& look) const { return modes_.isCurrent(look); }

}  // namespace nimbalo
