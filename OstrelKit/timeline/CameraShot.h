#pragma once
// Camera and device moves on the timeline, with their keyframes: the values
// and their stored form, the engine move a shot becomes, and the editing of
// a custom move channel by channel.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"

namespace ostrel {

// The easing of the curve that leaves a keyframe. Stored by its case name;
// the engine's CameraEase holds the same curves in another order.
enum class CameraEasing : uint8_t { linear, ease, easeIn, easeOut, easeInOut, smooth, spring, custom };

std::string_view title(CameraEasing easing);
// The cubic-bezier points (x1, y1, x2, y2) of the five bezier easings; none
// for smooth, spring and custom.
std::optional<std::array<float, 4>> bezier(CameraEasing easing);
CameraEase engineEase(CameraEasing easing);

// One animatable channel of a keyframe, stored by its integer raw value.
enum class CameraChannel : uint8_t { yaw, pitch, roll, zoom, panX, panY, lens, focus, blur };

struct CameraKeyframe;

namespace CameraChannels {
inline constexpr uint16_t all = 0x1FF;
// Every channel in raw-value order.
std::span<const CameraChannel> allCases();
// The seven channels a device move offers: all but focus and blur.
std::span<const CameraChannel> device();
std::optional<CameraChannel> fromRawValue(int64_t raw);
inline uint16_t bit(CameraChannel c) { return uint16_t(1u << unsigned(c)); }
// The neutral value: 1 for zoom, 50 for the lens, 0 for the rest.
float rest(CameraChannel c);
// The keyframe field of the channel.
float& field(CameraKeyframe& key, CameraChannel c);
float field(const CameraKeyframe& key, CameraChannel c);
}  // namespace CameraChannels

// Whether a shot moves the camera or the device.
enum class ShotTarget : uint8_t { camera, device };

struct CameraKeyframe {
    Uuid id = Uuid::random();
    double at = 0;  // no initial value: given by the maker
    float yaw = 0;
    float pitch = 0;
    float roll = 0;
    float zoom = 1.0f;
    float panX = 0;
    float panY = 0;
    float lens = 50;
    float focus = 0;
    float blur = 0;
    CameraEasing easing = CameraEasing::smooth;
    std::vector<float> curve{0.42f, 0, 0.58f, 1};
    uint16_t keyed = CameraChannels::all;  // one bit per channel

    // A neutral keyframe at `at` keying every channel.
    static CameraKeyframe make(double at);
    bool sets(CameraChannel c) const { return (keyed & CameraChannels::bit(c)) != 0; }
    bool isWhole() const { return (keyed & CameraChannels::all) == CameraChannels::all; }
    // The same pose: every channel within a hundredth of a degree or
    // millimetre, a thousandth of zoom, pan, focus and blur. Easing, curve,
    // keyed channels, id and place play no part.
    bool sameRuvi(const CameraKeyframe& other) const;

    bool operator==(const CameraKeyframe&) const = default;
};

// One entry of the move-kind menu.
struct MoveKindChoice {
    std::string_view name;
    CameraMoveKind kind;
    std::string_view symbol;
    std::string_view cli;  // the stored name
};

// The move kinds in menu order.
std::span<const MoveKindChoice> moveKindChoices();
std::string_view title(CameraMoveKind kind);
std::string_view symbol(CameraMoveKind kind);

struct CameraShot {
    Uuid id = Uuid::random();
    CameraMoveKind kind = CameraMoveKind::zoomToArea;  // no initial value: given by the maker
    ShotTarget target = ShotTarget::camera;
    std::optional<Uuid> deviceTrack;
    double start = 0;  // no initial value: given by the maker
    double duration = 3.0;
    float amount = 0.5f;
    std::vector<float> rect{0.25f, 0.3f, 0.5f, 0.3f};
    std::vector<CameraKeyframe> keys;  // insertion order, not time order
    bool hold = false;
    double blend = 0.8;
    std::optional<double> blendOut;

    // A new shot; a custom move starts with a rest keyframe at 0 and a turn
    // (yaw 18, zoom 1.3) at 1.
    static CameraShot make(CameraMoveKind kind, double start, double duration);
    // A custom move of the main device: rest at 0, a turn (yaw 25, panY -0.04) at 1.
    static CameraShot deviceMove(double start, double duration);

    // ---- what the shot is and what it moves
    bool isDevice() const { return target == ShotTarget::device; }
    bool movesMainDevice() const { return isDevice() && !deviceTrack; }
    // A first keyframe that only holds the view still from the video's start
    // until the first one the user set: the shot starts at 0 and its first two
    // keyframes (stored order), at 0 and later, share one pose. Counts of the
    // keyframes the user set leave it out.
    bool hasLeadIn() const;
    bool moves(const Uuid& track) const { return isDevice() && deviceTrack == track; }
    std::string_view displayTitle() const;
    std::string_view displaySymbol() const;
    bool canEditAsKeyframes() const;

    // ---- the engine move and framings sampled through it
    CameraMove move() const;
    // The pose the keyframes give at a place of the shot; neutral for a
    // preset move or a shot without keyframes. Its `at` is the place asked.
    CameraKeyframe framing(double at) const;
    // Yaw, pitch and zoom of the engine move at `time` (timeline seconds).
    std::array<float, 3> ruvi(double time) const;
    // The preset move as a custom move with as few keyframes as `tolerance` allows.
    CameraShot asKeyframes(float tolerance, int maxKeys) const;
    // The shot following its footage through a time mapping old -> new.
    CameraShot rippled(const std::function<double(double)>& f) const;
    // The shot turned square-on: every keyframe's yaw, pitch and roll 0.
    CameraShot straightened() const;

    // ---- keyframe editing (places and snaps are fractions of the shot)
    std::optional<size_t> keyIndex(double at, double snap) const;
    size_t keyframe(double at, double snap);
    size_t touchKey(double at, double snap);
    size_t set(CameraChannel c, float value, double at, double snap);
    bool isKeyed(CameraChannel c, double at, double snap) const;
    bool isAnimated(CameraChannel c) const;
    void settle();
    size_t keyAll(double at, double snap);
    bool unkey(CameraChannel c, double at, double snap);
    void removeKey(const Uuid& key);
    Uuid moveChannels(uint16_t mask, const Uuid& key, double to);
    Uuid mergeKey(const Uuid& key, double snap);
    bool clear(uint16_t mask, const Uuid& key);
    struct Neighbours {
        std::optional<double> before;
        std::optional<double> after;
        bool operator==(const Neighbours&) const = default;
    };
    Neighbours neighbours(double of, double snap) const;

    bool operator==(const CameraShot&) const = default;

private:
    CameraKeyframe newKey(double at) const;
    std::optional<size_t> indexOf(const Uuid& key) const;
};

// Stored by its integer raw value.
void fromJson(const json::Value& v, CameraChannel& out);
json::Value toJson(CameraChannel channel);
// Lenient: a keyframe needs only "at", a shot only "kind" and "start".
void fromJson(const json::Value& v, CameraKeyframe& out);
void fromJson(const json::Value& v, CameraShot& out);
json::Value toJson(const CameraKeyframe& key);
json::Value toJson(const CameraShot& shot);

}  // namespace ostrel

OSTREL_RAW_ENUM(CameraEasing, {"linear", linear}, {"ease", ease}, {"easeIn", easeIn}, {"easeOut", easeOut},
                {"easeInOut", easeInOut}, {"smooth", smooth}, {"spring", spring}, {"custom", custom});
OSTREL_RAW_ENUM(ShotTarget, {"camera", camera}, {"device", device});
