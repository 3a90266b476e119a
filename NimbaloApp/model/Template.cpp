// What a template makes of a project's style, titles and camera shots.
#include "NimbaloApp/model/Template.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/timeline/TitleWrap.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;
using ostrel::Title;

struct DevicePose {
    float scale, x, y, yaw, pitch, roll;
};

DevicePose landscapePose(Placement p, float w) {
    switch (p) {
    case Placement::center: return {w, 0, 0, 0, 0, 0};
    case Placement::left: return {w, -0.2f, 0, 14, 0, 0};
    case Placement::right: return {w, 0.2f, 0, -14, 0, 0};
    case Placement::low: return {w, 0, 0.1f, 0, 10, 0};
    case Placement::peekUp: return {1.45f, 0, 0.48f, -8, 12, 0};
    case Placement::peekDown: return {1.45f, 0, -0.48f, -8, -10, 0};
    case Placement::corner: return {1.25f, 0.3f, 0.3f, -18, 8, -12};
    case Placement::towerLeft: return {1.05f, -0.25f, 0, 22, 2, 0};
    case Placement::towerRight: return {1.05f, 0.25f, 0, -22, 2, 0};
    case Placement::split: return {0.8f, -0.25f, 0, 0, 0, 0};
    }
    return {w, 0, 0, 0, 0, 0};
}

// The text stands left of a device on the right.
bool deviceOnRightOf(Placement p) {
    return p == Placement::right || p == Placement::corner || p == Placement::towerRight;
}

size_t wordCount(const std::string& text) {
    size_t n = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        ++n;
        while (i < text.size() && text[i] != ' ') ++i;
    }
    return n;
}

std::vector<std::string> spaceWords(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text.find(' ', i);
        const size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > i) out.push_back(text.substr(i, stop - i));
        i = stop + 1;
    }
    return out;
}

const ostrel::TitleMeasure& templateMeasure() {
    static const ostrel::RendererMeasure measure;
    return measure;
}

}  // namespace

std::optional<Look> Template::builtInLook(const std::vector<Look>& builtIns) const {
    for (const auto& l : builtIns)
        if (l.name == look) return l;
    return std::nullopt;
}

ostrel::Style Template::style(const ostrel::Style& base, OutputAspect aspect, bool wideDevice,
                              const std::vector<Look>& builtIns) const {
    const auto found = builtInLook(builtIns);
    ostrel::Style s = found ? found->style(base) : base;

    DevicePose pose{};
    if (aspect != OutputAspect::landscape) {
        pose = headline ? DevicePose{subtitle ? 0.6f : 0.64f, 0, 0.1f, 0, 10, 0}
                        : DevicePose{ostrel::defaultStyle().deviceScale, 0, 0, 0, 0, 0};
    } else {
        pose = landscapePose(wide, wideScale.value_or(0.9f));
        // A wide device makes room for the text beside it.
        if (wideDevice && headline && (wide == Placement::left || wide == Placement::right)) {
            const bool right = wide == Placement::right;
            pose = {0.64f, right ? 0.15f : -0.15f, 0, right ? -12.0f : 12.0f, 0, 0};
        }
    }
    s.deviceScale = pose.scale;
    s.deviceX = pose.x;
    s.deviceY = pose.y;
    s.deviceYawDeg = pose.yaw;
    s.devicePitchDeg = pose.pitch;
    s.deviceRollDeg = pose.roll;

    if (lightAngleDeg) s.lightAngleDeg = *lightAngleDeg;
    if (reflection) s.reflection = *reflection;
    if (studio) s.studio = *studio;
    s.lensBlur = lensBlur;
    s.bloom = bloom;
    s.screenLight = screenLight;

    s.bgMotion = background;
    s.bgMotionSpeed = 0.8f;
    s.bgGrain = grain;

    s.stage = stage;
    s.stageProps = true;
    s.stagePropMask = 15;  // all four desk props
    s.stageMood = ostrel::StageMood::auto_;

    if (stage != ostrel::Stage::none) {
        // The desk's cuts move the camera instead.
        s.cameraYawDeg = 0;
        s.cameraPitchDeg = 0;
        s.cameraPanX = 0;
        s.cameraPanY = 0;
        s.cameraDistance = 1;
        s.cameraLens = 1;
        if (wideDevice && wideDeviceOverride && s.deviceModel.empty()) {
            s.deviceSize = *wideDeviceOverride;
            if (wideColorOverride) s.deviceColor = *wideColorOverride;
            s.flat = false;
            s.screenOnly = false;
        }
    }
    return s;
}

std::vector<Title> Template::titles(const std::vector<Title>& current, OutputAspect aspect, double length,
                                    bool wideDevice, const std::optional<ostrel::Rgb>& accent) const {
    return titles(current, aspect, length, wideDevice, accent, templateMeasure());
}

std::vector<Title> Template::titles(const std::vector<Title>& current, OutputAspect aspect, double length,
                                    bool wideDevice, const std::optional<ostrel::Rgb>& accent,
                                    const ostrel::TitleMeasure& measure) const {
    if (!headline) return current;
    const double L = length;
    std::vector<Title> pictures;
    std::vector<Title> texts;
    for (const Title& t : current) (t.isPicture() ? pictures : texts).push_back(t);

    const bool landscape = aspect == OutputAspect::landscape;
    const float x = landscape ? (deviceOnRightOf(wide) ? 0.27f : 0.73f) : 0.5f;
    const float baseY = landscape ? 0.5f : 0.1f;
    const float headlineY = landscape && subtitle ? baseY - 0.05f : baseY;
    const auto align = landscape ? ostrel::TitleAlign::left : ostrel::TitleAlign::center;

    const double start = std::fmin(std::fmax(L - 2, 0.0), L >= 7 ? 0.4 : 0.8);
    const double duration =
        L >= 7 ? std::fmin(std::fmax(0.3 * L, 2.4), 3.2) : std::fmax(L - start - 0.9, 1.0);

    Title head = texts.empty() ? Title{} : texts.front();
    head.x = x;
    head.y = headlineY;
    head.size = 0.085f;
    head.align = align;
    head.depth = ostrel::LayerDepth::back;
    head.start = start;
    head.duration = duration;
    if (!landscape) {
        if (wordCount(head.text) > 2) {
            if (auto w = ostrel::Review::wrapped(head)) head = *w;
        }
        head.size = 0.1f;
        const auto safe = ostrel::Review::safeArea(aspect);
        const auto box = ostrel::Review::bounds(head, aspect, measure);
        head.y = float(head.y + safe.y + 0.008 - box.y);
    }
    if (texts.empty()) texts.push_back(head);
    else texts.front() = head;

    if (subtitle) {
        const bool existing = texts.size() >= 2;
        Title sub;
        if (existing) {
            sub = texts[1];
        } else {
            sub.text = "A second line about it";
            sub.weight = ostrel::TitleWeight::medium;
        }
        sub.x = head.x;
        sub.y = headlineY + (landscape ? 0.115f : 0.075f);
        sub.size = 0.042f;
        sub.align = align;
        sub.depth = ostrel::LayerDepth::back;
        sub.start = start;
        sub.duration = duration;
        if (!landscape) {
            const auto headBox = ostrel::Review::bounds(head, aspect, measure);
            const auto subBox = ostrel::Review::bounds(sub, aspect, measure);
            sub.y = float(sub.y + (headBox.y + headBox.height + 0.012) - subBox.y);
        }
        if (existing) {
            texts[1] = sub;
        } else {
            if (sub.duration > 0.5) {
                sub.start += 0.25;
                sub.duration -= 0.25;
            }
            texts.push_back(sub);
        }
    }

    if (wideDevice && landscape) texts = besideWideDevice(texts, subtitle, deviceOnRightOf(wide), measure);

    if (accent && !texts.empty()) {
        Title& first = texts.front();
        if (first.color.r > 0.9f && first.color.g > 0.9f && first.color.b > 0.9f) {
            first.gradient = true;
            first.color2 = *accent;
        }
    }

    if (L >= 7) {
        // Earlier ending copies share the headline's text and go, so one is left.
        const size_t n = subtitle ? 2 : 1;
        std::vector<Title> kept;
        for (size_t i = 0; i < texts.size(); ++i)
            if (i < n || texts[i].text != texts.front().text) kept.push_back(texts[i]);
        texts = std::move(kept);
        Title copy = texts.front();
        copy.id = ostrel::Uuid::random();
        copy.start = std::fmax(texts.front().start + texts.front().duration + 1.5, L - 2.4);
        copy.duration = L - copy.start - 0.1;
        if (copy.duration >= 1.2) texts.push_back(copy);
    }

    pictures.insert(pictures.end(), texts.begin(), texts.end());
    return pictures;
}

std::vector<Title> Template::besideWideDevice(std::vector<Title> titles, bool subtitle, bool deviceOnRight,
                                              const ostrel::TitleMeasure& measure) {
    if (titles.empty()) return titles;
    titles.front().size *= 1.2f;
    titles.front().text = twoLines(titles.front().text);
    const size_t k = std::min(subtitle ? size_t(2) : size_t(1), titles.size());
    const ostrel::Size frame{1920, 1080};
    std::vector<ostrel::Size> boxes;
    double total = 0;
    for (size_t i = 0; i < k; ++i) {
        boxes.push_back(measure.box(titles[i], frame, std::nullopt));
        total += boxes.back().height;
    }
    double top = 0.5 - (double(k - 1) * 0.03 + total) / 2;
    for (size_t i = 0; i < k; ++i) {
        const double w = boxes[i].width;
        const double h = boxes[i].height;
        titles[i].x = float(deviceOnRight ? w / 2 + 0.08 : 0.92 - w / 2);
        titles[i].y = float(top + h / 2);
        top += h + 0.03;
    }
    return titles;
}

std::string Template::twoLines(const std::string& text) {
    if (text.find('\n') != std::string::npos) return text;
    const auto words = spaceWords(text);
    if (words.size() < 2) return text;
    const auto total = int64_t(ostrel::TextUnits::characterCount(text));
    std::string first;
    size_t best = 1;
    int64_t bestImbalance = -1;
    for (size_t i = 1; i < words.size(); ++i) {
        first += (i > 1 ? " " : "") + words[i - 1];
        const auto c = int64_t(ostrel::TextUnits::characterCount(first));
        const int64_t imbalance = std::llabs(2 * c - total + 1);
        if (bestImbalance < 0 || imbalance < bestImbalance) {
            bestImbalance = imbalance;
            best = i;
        }
    }
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += i == best ? "\n" : " ";
        out += words[i];
    }
    return out;
}

std::vector<ostrel::CameraShot> Template::shots(const std::vector<ostrel::CameraShot>& current, double length,
                                                double trimStart) const {
    if (!choreography && !headline) return current;
    std::vector<ostrel::CameraShot> out;
    for (const auto& s : current)
        if (s.isDevice()) out.push_back(s);
    if (choreography) {
        auto desk = deskShots(*choreography, length, trimStart);
        out.insert(out.end(), desk.begin(), desk.end());
    }
    return out;
}

}  // namespace nimbalo
