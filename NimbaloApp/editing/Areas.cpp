// Zoom areas and blur areas drawn on the canvas, and the scan that blurs
// private text it finds.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::Censor;
using ostrel::TrackLane;

namespace {

constexpr double kZoomThreshold = 0.01;
constexpr double kBlurThreshold = 0.005;
constexpr const char* kDrawnLabel = "Area";
constexpr const char* kScanTitle = "Finding private info";

}  // namespace

void AppModel::pushCensors() { preview_->setCensors(ostrel::censorRegions(censors(), edits())); }

// The drag as a rect of the recorded screen (x, y, width, height); none when
// it is too small or a corner lies off the device screen.
std::optional<std::array<double, 4>> AppModel::mapDrag(CanvasPoints::Point from, CanvasPoints::Point to,
                                                       double threshold) {
    const auto [x1, y1] = from;
    const auto [x2, y2] = to;
    if (!(std::abs(x1 - x2) > threshold) || !(std::abs(y1 - y2) > threshold)) return std::nullopt;
    if (!canvasPoints) return std::nullopt;
    const auto a = canvasPoints->screenPoint(std::min(x1, x2), std::min(y1, y2));
    if (!a) return std::nullopt;
    const auto b = canvasPoints->screenPoint(std::max(x1, x2), std::max(y1, y2));
    if (!b) return std::nullopt;
    return std::array<double, 4>{std::min(a->first, b->first), std::min(a->second, b->second),
                                 std::abs(a->first - b->first), std::abs(a->second - b->second)};
}

void AppModel::redrawZoom(const ostrel::Uuid& id) {
    redrawShot = id;
    window().setDrawingZoom(true);
    window().setAddingTaps(false);
}

bool AppModel::finishZoomArea(CanvasPoints::Point from, CanvasPoints::Point to) {
    checkpoint();
    if (window().drawingCensor()) return finishCensorArea(from, to);
    window().setDrawingZoom(false);
    const auto rect = mapDrag(from, to, kZoomThreshold);
    if (!rect) {
        beep();
        return false;
    }
    const std::vector<float> r{float((*rect)[0]), float((*rect)[1]), float((*rect)[2]), float((*rect)[3])};
    auto list = shots();
    auto redrawn = redrawShot ? std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.id == *redrawShot; })
                              : list.end();
    if (redrawn != list.end()) {
        redrawn->rect = r;
        setShots(list);
    } else {
        const double start = contentTimeForNewItem();
        auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, start, 1);
        shot.duration = std::min(3.0, std::max(1.0, preview_->trimEnd() - preview_->trimStart() - start));
        shot.rect = r;
        list.push_back(shot);
        setShots(list);
        select(Selection::shot(shot.id));
    }
    redrawShot.reset();
    return true;
}

bool AppModel::finishCensorArea(CanvasPoints::Point from, CanvasPoints::Point to) {
    checkpoint();
    window().setDrawingCensor(false);
    const auto rect = mapDrag(from, to, kBlurThreshold);
    if (!rect) {
        beep();
        return false;
    }
    const double t = recordingTimeAtPlayhead();
    Censor area;
    area.rect = {float((*rect)[0]), float((*rect)[1]), float((*rect)[2]), float((*rect)[3])};
    area.start = t;
    area.end = t + 3;
    area.label = kDrawnLabel;
    area.wholeVideo = true;
    auto list = censors();
    list.push_back(area);
    setCensors(list);
    pushCensors();
    select(Selection::censor(area.id));
    return true;
}

void AppModel::drawCensor() {
    if (refuseLocked(TrackLane::blur)) return;
    window().setDrawingCensor(true);
    window().setDrawingZoom(false);
    window().setAddingTaps(false);
}

void AppModel::removeCensor(const ostrel::Uuid& id) {
    checkpoint();
    auto list = censors();
    std::erase_if(list, [&](const Censor& c) { return c.id == id; });
    setCensors(list);
    pushCensors();
    const auto s = selection();
    if (s && s->kind == Selection::Kind::censor && s->id == id) select(std::nullopt);
}

std::string AppModel::privacyReport(const std::vector<Censor>& found) {
    const std::string tail = "Names, addresses and passwords aren't looked for: use Blur an Area.";
    if (found.empty()) return "No emails, phone numbers, card or bank account numbers, or keys found. " + tail;
    static const std::map<std::string, std::string> words{{"Card", "card numbers"},
                                                          {"Email", "emails"},
                                                          {"IBAN", "bank account numbers"},
                                                          {"Key", "keys"},
                                                          {"Phone", "phone numbers"}};
    std::set<std::string> labels;
    for (const auto& c : found) labels.insert(c.label);
    std::string list;
    for (const auto& label : labels) {
        if (!list.empty()) list += ", ";
        if (auto w = words.find(label); w != words.end()) {
            list += w->second;
        } else {
            std::string lower = label;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char ch) { return char(std::tolower(ch)); });
            list += lower;
        }
    }
    return "Blurred " + list + ". " + tail;
}

void AppModel::findPrivateInfo() {
    // Without a scanner there is nothing to run.
    if (!footage() || !privacyScanner) return;
    const auto scan = privacyWork_.begin();
    setScanningPrivacy(true);
    setPrivacyStatus("");
    setActivity(ActivityRecord{kScanTitle, 0.0});
    tasks_.keep(privacyScanTask(*footage(), scan));
}

ostrel::Task<> AppModel::privacyScanTask(ostrel::Footage scanned, ostrel::LatestWork::Ticket scan) {
    using Answer = std::pair<std::vector<Censor>, std::exception_ptr>;
    PrivacyScanner* scanner = privacyScanner;
    auto start = [&](std::function<void(Answer)> done) {
        scanner->scan(
            scanned,
            // The scanner may report after the scan was dropped, even after the
            // window went: the token, cancelled by both, says so first.
            [this, scan](double p) {
                if (scan.token.isCancelled()) return;
                if (privacyWork_.isCurrent(scan) && scanningPrivacy()) setActivity(ActivityRecord{kScanTitle, p});
            },
            [done](std::vector<Censor> found, std::exception_ptr error) {
                done({std::move(found), error});
            });
    };
    const Answer answer = co_await ostrel::answered<Answer>(scan.token, start);
    const auto& [found, error] = answer;
    if (error) {
        setPrivacyStatus(friendly(error));
    } else if (sameFootage(scanned)) {
        auto list = censors();
        std::erase_if(list, [](const Censor& c) { return c.label != kDrawnLabel; });
        setCensors(list);
        pushCensors();
        list.insert(list.end(), found.begin(), found.end());
        setCensors(list);
        pushCensors();
        setPrivacyStatus(privacyReport(found));
    }
    if (scanningPrivacy()) {
        setActivity(detectingTaps() ? tapActivity : std::nullopt);
        setScanningPrivacy(false);
    }
}

}  // namespace nimbalo
