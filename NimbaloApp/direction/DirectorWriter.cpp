#include "NimbaloApp/direction/DirectorWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace nimbalo {

namespace {

struct WriterFraming {
    float zoom = 1;
    float yaw = 0;
    float pitch = 0;
    float panX = 0;
    float panY = 0;
};

const std::vector<float> kWriterMoveCurve{0.3f, 0.7f, 0.3f, 1.0f};
const std::vector<float> kWriterAccentCurve{0.2f, 0.9f, 0.3f, 1.0f};

// How much a hold still drifts at a zoom: less the closer the camera is.
float writerDrift(float z) { return z >= 1 ? 1 - 0.8f * std::min((z - 1) / 0.3f, 1.0f) : 1.0f; }

ostrel::Rect writerView(ostrel::Point centre, double vw, double vh) {
    const double x = std::min(std::max(centre.x - vw / 2, 0.0), 1 - vw);
    const double y = std::min(std::max(centre.y - vh / 2, 0.0), 1 - vh);
    return {x, y, vw, vh};
}

// One run of the writer: its keys and where the camera stands.
class MoveWriter {
public:
    explicit MoveWriter(const DirectorWriterInput& in) : in_(in) {}

    ostrel::CameraShot write();

private:
    bool headlineBehind(double time) const {
        return std::any_of(in_.headlines.begin(), in_.headlines.end(), [&](const ostrel::Title& title) {
            return time >= title.start - 0.3 && time <= title.start + title.duration + 0.3;
        });
    }
    ostrel::CameraKeyframe key(double time, const WriterFraming& f, ostrel::CameraEasing ease) const {
        auto k = ostrel::CameraKeyframe::make(std::clamp(time / in_.len, 0.0, 1.0));
        k.zoom = f.zoom;
        k.yaw = f.yaw;
        k.pitch = f.pitch;
        k.panX = f.panX;
        k.panY = f.panY;
        k.blur = f.zoom > 1.05f && !headlineBehind(time) ? 0.35f : 0.0f;
        k.easing = ease;
        if (ease == ostrel::CameraEasing::custom) k.curve = kWriterMoveCurve;
        return k;
    }
    void push(double time, const WriterFraming& f, ostrel::CameraEasing ease = ostrel::CameraEasing::linear) {
        keys_.push_back(key(time, f, ease));
    }
    void hold(double time) {
        WriterFraming f = cur_;
        const float drift = 2 * writerDrift(cur_.zoom);
        f.yaw += cur_.yaw < 0 ? -drift : drift;
        push(time, f, ostrel::CameraEasing::custom);
    }
    void easeNewest() {
        keys_.back().easing = ostrel::CameraEasing::custom;
        keys_.back().curve = kWriterMoveCurve;
    }
    // Holds, then changes to `f` within a sixtieth of a second at `c`, with the edit.
    void snapTo(const WriterFraming& f, double c) {
        const double e = std::max(last_ + 0.05, c - 1.0 / 60);
        if (e > last_ + 0.1) {
            hold(e);
        } else {
            easeNewest();
        }
        push(c, f);
        cur_ = f;
        last_ = c;
    }
    void cutTo(const WriterFraming& f, double t, double taking) {
        const double h = std::max(last_ + 0.05, t - taking);
        if (h > last_ + 0.1) {
            hold(h);
        } else {
            easeNewest();
        }
        push(t, f);
        cur_ = f;
        last_ = t;
    }
    WriterFraming wide(size_t i) const { return {1, in_.yawFactor * in_.signs[i] * -14, 5, 0, 0}; }
    double onBeat(double t, double limit) const {
        std::optional<double> best;
        for (double b : in_.musicBeats) {
            if (b > limit - 0.15 || std::fabs(b - t) > 0.3) continue;
            if (!best || std::fabs(b - t) < std::fabs(*best - t)) best = b;
        }
        return best.value_or(t);
    }
    bool nearBlankTap(double t) const {
        const double source = in_.edits.sourceTime(t);
        return std::any_of(in_.blankTaps.begin(), in_.blankTaps.end(),
                           [&](double b) { return std::fabs(b - source) <= 0.25; });
    }
    bool showsResult(size_t i) const;
    void visit(size_t i, int& zoomIns);

    const DirectorWriterInput& in_;
    std::vector<ostrel::CameraKeyframe> keys_;
    WriterFraming cur_;
    double last_ = 0;
};

bool MoveWriter::showsResult(size_t i) const {
    const DirectorBeat& beat = in_.beats[i];
    const float zoom = in_.zooms[i];
    if ((in_.planInUse && !beat.result) || zoom <= 1) return false;
    const double room = i + 1 < in_.beats.size() ? in_.beats[i + 1].t - beat.end : in_.trimEnd - 0.4 - beat.end;
    if (room < 2.2) return false;
    const double vw = std::min(1.0 / (in_.w * zoom), 1.0);
    const double vh = std::min(1.0 / (in_.h * zoom), 1.0);
    const ostrel::Point centre = beat.target ? ostrel::Point{beat.target->x + beat.target->width / 2,
                                                             beat.target->y + beat.target->height / 2}
                                             : beat.center();
    const ostrel::Rect view = writerView(centre, vw, vh);
    const double from = in_.edits.sourceTime(beat.t) - 0.25;
    const double to = in_.edits.sourceTime(beat.end) + 0.25;
    return std::any_of(in_.tapOutcomes.begin(), in_.tapOutcomes.end(), [&](const TapOutcome& o) {
        if (!(o.sourceTime > from && o.sourceTime < to)) return false;
        return o.rect.width * o.rect.height >= 0.4 || ostrel::TapOutcomes::leavesOut(o.rect, view);
    });
}

void MoveWriter::visit(size_t i, int& zoomIns) {
    const DirectorBeat& beat = in_.beats[i];
    const float zoom = in_.zooms[i];
    const double d = beat.t - in_.trimStart;
    const double len = in_.len;

    // A pull-back halfway between distant close-ups.
    if (i > 0 && zoom > 1 && cur_.zoom > 1.05f && d - last_ > 3.2) {
        const double v = last_ + (d - last_) / 2;
        const double u = std::max(v - 0.7, last_ + 0.05);
        if (u > last_ + 0.1) {
            hold(u);
        } else {
            easeNewest();
        }
        push(v, wide(i));
        cur_ = wide(i);
        last_ = v;
    }

    const float k = writerDrift(zoom);
    WriterFraming target{zoom, k * in_.yaws[i] * in_.signs[i], k * in_.pitches[i], 0, 0};
    if (zoom > 1) {
        target.panX = in_.pans[i].first;
        target.panY = in_.pans[i].second;
    }
    const bool raised = cur_.zoom <= 1.1f && zoom >= 1.35f;
    if (raised) ++zoomIns;

    // Arrive.
    // A plain time and a flag: GCC at -O1 takes an optional's value here for unset.
    const bool cuts = beat.cut.has_value();
    const double c = cuts ? *beat.cut - in_.trimStart : 0.0;
    if (zoom <= 1 && cur_.zoom > 1.1f && cuts && last_ + 0.1 < c && c <= d + 0.01) {
        snapTo(target, c);
    } else if (raised && zoomIns % 2 == 1 && d - 0.12 > last_ + 0.3) {
        snapTo(target, d - 0.12);
    } else if (zoom > 1 && nearBlankTap(beat.t)) {
        cutTo(target, std::max(last_ + 0.3, d - 0.12), 0.6);
    } else {
        double g = onBeat(std::max(last_ + 0.3, d - 0.45), d);
        if (zoom > 1) {
            std::optional<double> latest;
            for (const auto& title : in_.headlines)
                if (title.start < g && title.start + title.duration > g - 0.6)
                    latest = std::max(latest.value_or(-1e9), title.start + title.duration);
            if (latest && *latest + 0.6 <= d + 0.35) g = std::max(g, *latest + 0.6);
        }
        cutTo(target, g, zoom > 1 ? 0.6 : 0.8);
    }

    // After arriving.
    const bool hasNext = i + 1 < in_.beats.size();
    std::optional<double> nextCut;
    if (hasNext && in_.zooms[i + 1] <= 1 && in_.beats[i + 1].cut)
        nextCut = *in_.beats[i + 1].cut - in_.trimStart - 0.15;
    const bool result = showsResult(i);
    const double kEnd = hasNext ? in_.beats[i + 1].t - in_.trimStart : len;
    std::optional<double> coming;
    if (zoom > 1)
        for (double s : in_.titleStarts)
            if (d + 0.8 < s && s < kEnd - 0.5 && s < len - 0.8 && (!coming || s < *coming)) coming = s;
    double v = std::min(beat.end - in_.trimStart + (result ? 0.3 : 0.6), len - 1.5);
    if (coming) v = std::min(v, *coming - 0.6);
    if (nextCut) v = std::min(v, *nextCut);

    // An accent on a drop or bar, or on the last beat without bars.
    if (!result && zoom > 1) {
        std::optional<double> j;
        if (!in_.bars.empty()) {
            const auto firstIn = [&](const std::vector<double>& times) {
                std::optional<double> found;
                for (double x : times)
                    if (x > last_ + 0.3 && x < v - 0.5 && (!found || x < *found)) found = x;
                return found;
            };
            j = firstIn(in_.drops);
            if (!j) j = firstIn(in_.bars);
        } else if (!hasNext) {
            j = d;
        }
        if (j && *j > last_ + 0.15 && *j + 0.2 < v - 0.2) {
            auto accent = key(*j, cur_, ostrel::CameraEasing::custom);
            accent.curve = kWriterAccentCurve;
            keys_.push_back(accent);
            WriterFraming punched = cur_;
            punched.zoom = std::min(std::max(cur_.zoom, in_.sharp), cur_.zoom * 1.25f);
            push(*j + 0.2, punched);
            cur_ = punched;
            last_ = *j + 0.2;
        }
    }

    // Drift until the camera leaves.
    if (last_ + 0.2 < v) {
        WriterFraming drifted = cur_;
        const float kk = writerDrift(cur_.zoom);
        const bool negative = cur_.yaw < 0;
        drifted.yaw += negative ? -3 * kk : 3 * kk;
        drifted.panX += negative ? 0.01f * kk : -0.01f * kk;
        push(v, drifted);
        cur_ = drifted;
        last_ = v;
    }

    // Leave.
    if (result) {
        cutTo(wide(i), last_ + 0.6, 0.6);
    } else if (coming && last_ < *coming) {
        cutTo(wide(i), std::max(*coming, last_ + 0.5), 0.6);
    } else if (zoom > 1 && beat.leave && last_ < *beat.leave - in_.trimStart &&
               *beat.leave - in_.trimStart < len - 1.5) {
        cutTo(wide(i), *beat.leave - in_.trimStart + 0.75, 0.6);
    }
}

ostrel::CameraShot MoveWriter::write() {
    const double len = in_.len;
    const WriterFraming start{1, in_.yawFactor * 14 * in_.signs[0], 6, 0, 0};
    push(0, start);
    cur_ = start;
    last_ = 0;
    int zoomIns = 0;
    for (size_t i = 0; i < in_.beats.size(); ++i) visit(i, zoomIns);

    if (len - last_ > 0.9) {
        const double q = std::max(last_ + 0.6, len - 0.8);
        const double p = std::max(last_ + 0.05, q - 0.8);
        if (p > last_ + 0.1) {
            hold(p);
        } else {
            easeNewest();
        }
        const WriterFraming ending{1, in_.yawFactor * -12 * in_.signs.back(), 5, 0, 0};
        push(q, ending);
        cur_ = ending;
    }
    push(len, cur_);

    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const ostrel::CameraKeyframe& a, const ostrel::CameraKeyframe& b) { return a.at < b.at; });
    const double gap = (1.0 / 120) / std::max(len, 0.1);
    std::vector<ostrel::CameraKeyframe> kept;
    for (const auto& k : keys_)
        if (kept.empty() || k.at > kept.back().at + gap) kept.push_back(k);

    auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, len);
    shot.keys = std::move(kept);
    shot.blend = 0.6;
    return in_.frontOn ? shot.straightened() : shot;
}

}  // namespace

namespace DirectorWriter {

ostrel::CameraShot write(const DirectorWriterInput& input) {
    if (input.beats.empty()) return ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, input.len);
    return MoveWriter(input).write();
}

float yawAmplitude(size_t index, float yawFactor) { return yawFactor * float(22 + (5 * index) % 7); }

float pitchAmplitude(size_t index, bool landscape) {
    static constexpr float pitches[4] = {6, 9, 4, 8};
    return (landscape ? 0.5f : 1.0f) * pitches[index % 4];
}

float yawFactor(bool landscape, float deviceYawDeg) {
    return (landscape ? 0.5f : 1.0f) * std::max(1 - std::fabs(deviceYawDeg) / 40, 0.35f);
}

}  // namespace DirectorWriter

}  // namespace nimbalo
