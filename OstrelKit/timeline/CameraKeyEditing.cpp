// Editing a custom move channel by channel. Every keyframe keeps a complete
// pose (settling fills the channels it does not key), a channel keyed once
// stays keyed somewhere, and removing channels never leaves fewer than two
// keyframes.
#include <algorithm>
#include <cmath>

#include "OstrelKit/timeline/CameraShot.h"

namespace ostrel {

namespace {

// The index of the keyframe nearest `at` (the earlier on a tie), skipping `skip`.
std::optional<size_t> nearest(const std::vector<CameraKeyframe>& keys, double at,
                              std::optional<size_t> skip = std::nullopt) {
    std::optional<size_t> best;
    double bestDistance = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i == skip) continue;
        double d = std::fabs(keys[i].at - at);
        if (!best || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

bool keyedElsewhere(const std::vector<CameraKeyframe>& keys, size_t index, CameraChannel c) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (i != index && keys[i].id != keys[index].id && keys[i].sets(c)) return true;
    return false;
}

}  // namespace

std::optional<size_t> CameraShot::indexOf(const Uuid& key) const {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].id == key) return i;
    return std::nullopt;
}

std::optional<size_t> CameraShot::keyIndex(double at, double snap) const {
    auto i = nearest(keys, at);
    if (i && std::fabs(keys[*i].at - at) <= snap) return i;
    return std::nullopt;
}

CameraKeyframe CameraShot::newKey(double at) const {
    CameraKeyframe k = keys.empty() ? CameraKeyframe::make(at) : framing(at);
    const CameraKeyframe* before = nullptr;
    for (const auto& other : keys)
        if (other.at <= at && (!before || other.at > before->at)) before = &other;
    if (before) {
        k.easing = before->easing;
        k.curve = before->curve;
    }
    return k;
}

size_t CameraShot::keyframe(double at, double snap) {
    if (auto i = keyIndex(at, snap)) return *i;
    keys.push_back(newKey(at));
    return keys.size() - 1;
}

size_t CameraShot::touchKey(double at, double snap) {
    if (auto i = keyIndex(at, snap)) return *i;
    CameraKeyframe k = newKey(at);
    k.keyed = 0;
    keys.push_back(k);
    return keys.size() - 1;
}

size_t CameraShot::set(CameraChannel c, float value, double at, double snap) {
    size_t i = touchKey(at, snap);
    CameraChannels::field(keys[i], c) = value;
    keys[i].keyed |= CameraChannels::bit(c);
    settle();
    return i;
}

bool CameraShot::isKeyed(CameraChannel c, double at, double snap) const {
    auto i = keyIndex(at, snap);
    return i && keys[*i].sets(c);
}

bool CameraShot::isAnimated(CameraChannel c) const {
    std::optional<float> first;
    for (const auto& k : keys) {
        if (!k.sets(c)) continue;
        float v = CameraChannels::field(k, c);
        if (!first)
            first = v;
        else if (std::fabs(v - *first) > 0.0001f)
            return true;
    }
    return false;
}

void CameraShot::settle() {
    if (std::all_of(keys.begin(), keys.end(), [](const auto& k) { return k.isWhole(); })) return;
    // Every pose comes from the shot as it was before any value changes.
    std::vector<CameraKeyframe> poses;
    poses.reserve(keys.size());
    for (const auto& k : keys) poses.push_back(k.isWhole() ? k : framing(k.at));
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].isWhole()) continue;
        for (CameraChannel c : CameraChannels::allCases())
            if (!keys[i].sets(c)) CameraChannels::field(keys[i], c) = CameraChannels::field(poses[i], c);
    }
}

size_t CameraShot::keyAll(double at, double snap) {
    auto i = keyIndex(at, snap);
    if (!i) return keyframe(at, 0);
    settle();
    keys[*i].keyed = CameraChannels::all;
    return *i;
}

bool CameraShot::unkey(CameraChannel c, double at, double snap) {
    auto i = keyIndex(at, snap);
    if (!i || !keys[*i].sets(c) || !keyedElsewhere(keys, *i, c)) return false;
    if (keys[*i].keyed == CameraChannels::bit(c)) {
        if (keys.size() < 3) return false;
        keys.erase(keys.begin() + std::ptrdiff_t(*i));
    } else {
        keys[*i].keyed &= uint16_t(~CameraChannels::bit(c));
    }
    settle();
    return true;
}

void CameraShot::removeKey(const Uuid& key) {
    auto i = indexOf(key);
    if (!i) return;
    settle();
    const CameraKeyframe removed = keys[*i];
    keys.erase(keys.begin() + std::ptrdiff_t(*i));
    // Channels only the removed keyframe keyed go to its nearest neighbour.
    for (CameraChannel c : CameraChannels::allCases()) {
        if (!removed.sets(c)) continue;
        if (std::any_of(keys.begin(), keys.end(), [c](const auto& k) { return k.sets(c); })) continue;
        auto heir = nearest(keys, removed.at);
        if (!heir) break;
        CameraChannels::field(keys[*heir], c) = CameraChannels::field(removed, c);
        keys[*heir].keyed |= CameraChannels::bit(c);
    }
    settle();
}

Uuid CameraShot::moveChannels(uint16_t mask, const Uuid& key, double to) {
    auto i = indexOf(key);
    if (!i) return key;
    const uint16_t moving = keys[*i].keyed & mask & CameraChannels::all;
    if (moving == 0) return key;
    const double x = std::fmin(std::fmax(to, 0.0), 1.0);
    if ((keys[*i].keyed & CameraChannels::all & ~mask) != 0) {
        CameraKeyframe split = keys[*i];
        split.id = Uuid::random();
        split.at = x;
        split.keyed = moving;
        keys[*i].keyed &= uint16_t(~moving);
        keys.push_back(split);
        settle();
        return split.id;
    }
    keys[*i].at = x;
    settle();
    return key;
}

Uuid CameraShot::mergeKey(const Uuid& key, double snap) {
    auto i = indexOf(key);
    if (!i) return key;
    const CameraKeyframe merged = keys[*i];
    std::optional<size_t> target;
    double best = 0;
    for (size_t j = 0; j < keys.size(); ++j) {
        if (j == *i) continue;
        double d = std::fabs(keys[j].at - merged.at);
        if (d > snap || (keys[j].keyed & merged.keyed) != 0) continue;
        if (!target || d < best) target = j, best = d;
    }
    if (!target) return key;
    for (CameraChannel c : CameraChannels::allCases()) {
        if (!merged.sets(c)) continue;
        CameraChannels::field(keys[*target], c) = CameraChannels::field(merged, c);
        keys[*target].keyed |= CameraChannels::bit(c);
    }
    const Uuid into = keys[*target].id;
    keys.erase(keys.begin() + std::ptrdiff_t(*i));
    settle();
    return into;
}

bool CameraShot::clear(uint16_t mask, const Uuid& key) {
    auto i = indexOf(key);
    if (!i) return false;
    settle();
    uint16_t clearing = 0;
    for (CameraChannel c : CameraChannels::allCases()) {
        uint16_t b = CameraChannels::bit(c);
        if ((mask & b) && keys[*i].sets(c) && keyedElsewhere(keys, *i, c)) clearing |= b;
    }
    if (clearing == 0) return false;
    if ((keys[*i].keyed & uint16_t(~clearing)) != 0) {
        keys[*i].keyed &= uint16_t(~clearing);
    } else {
        if (keys.size() < 3) return false;
        keys.erase(keys.begin() + std::ptrdiff_t(*i));
    }
    settle();
    return true;
}

CameraShot::Neighbours CameraShot::neighbours(double of, double snap) const {
    Neighbours n;
    for (const auto& k : keys) {
        if (k.at < of - snap && (!n.before || k.at > *n.before)) n.before = k.at;
        if (k.at > of + snap && (!n.after || k.at < *n.after)) n.after = k.at;
    }
    return n;
}

}  // namespace ostrel
