// The scans' ports and their share of the window's activity and tear-down;
// forgetting the scans' results when other footage comes; and the
// status-bar island read from three pictures of a phone recording.
#include "NimbaloApp/editing/scans/Scans.h"

#include <algorithm>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/HistoryMoves.h"

namespace nimbalo {

Scans::Scans(AppModel& model, PausesAndBeats& timing)
    : model_(model), timing_(timing), tapWork_(model.tasks()), privacyWork_(model.tasks()) {
    model_.onCancelActivity([this] { stopActivity(); });
    model_.onTearDown([this] {
        if (directedSummaryTask_) directedSummaryTask_->cancel();
    });
    // The banner tells of the state an automatic edit left: an undo or redo
    // leaves that state, and the banner and its issues go with it.
    HistoryMoves::onUndoOrRedo(model_, [this] {
        if (directedSummary() || model_.polishIssues()) dismissDirectedSummary();
    });
    movesWatch_ = model_.bindableShots().addNotifier([this] {
        if (directedMoves_.empty() || !directedSummary()) return;
        const auto& shots = model_.shots();
        for (const ostrel::Uuid& id : directedMoves_)
            if (std::none_of(shots.begin(), shots.end(), [&id](const ostrel::CameraShot& s) { return s.id == id; }))
                return dismissDirectedSummary();
    });
}

void Scans::keepDirectedMoves() {
    directedMoves_.clear();
    for (const ostrel::CameraShot& shot : model_.shots()) directedMoves_.push_back(shot.id);
}

void Scans::missingPorts(std::vector<std::string>& out) const {
    if (!ports_.islands) out.emplace_back("ports.islands");
    if (!ports_.tapScan) out.emplace_back("ports.tapScan");
    if (!ports_.privacyScanner) out.emplace_back("privacyScanner");
}

void Scans::stopActivity() {
    cancelScans();
    tapActivity_.reset();
    setDetectingTaps(false);
    setScanningPrivacy(false);
    directsAfterScan_ = false;
}

void Scans::resetForMedia() {
    if (directsOnOpen_) {
        directsAfterScan_ = *directsOnOpen_;
    } else {
        Defaults* settings = model_.defaults();
        directsAfterScan_ = settings ? settings->boolOrTrue("firstPassOnOpen") : true;
    }
    dismissDirectedSummary();
    model_.setFirstPassStep(std::nullopt);
    setTapStatus({});
    setPrivacyStatus({});
}

void Scans::resetForProject() {
    dismissDirectedSummary();
    model_.setFirstPassStep(std::nullopt);
    directsAfterScan_ = false;
    setTapStatus({});
    setPrivacyStatus({});
}

ostrel::Task<> Scans::islandTask(ostrel::CancelToken token) {
    AppModel& m = model_;
    const auto& f = m.footage();
    if (!f) co_return;
    const ostrel::Footage read = *f;
    const double w = m.query().videoSize().width;
    const double h = m.query().videoSize().height;
    const double d = m.query().duration();
    const bool phone = h > 0 && w / h >= 0.43 && w / h <= 0.49;
    co_await ostrel::sleep(m.scheduler(), token, 0);
    if (!phone) {
        settleIsland(read, IslandBox{});
        co_return;
    }
    const std::vector<double> times{d * 0.1, d * 0.5, d * 0.9};
    const std::vector<ostrel::PreviewPicture> pictures = co_await m.readBack().videoFrames(times, 800, token);
    std::vector<IslandBox> found;
    for (const auto& picture : pictures) {
        if (!picture || !ports_.islands) continue;
        if (auto box = ports_.islands->find(*picture)) found.push_back(*box);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const IslandBox& a, const IslandBox& b) { return a.width < b.width; });
    settleIsland(read, found.size() >= 2 ? found[found.size() / 2] : IslandBox{});
}

// Sets the three fields, one assignment each, when the window still shows
// the footage read.
void Scans::settleIsland(const ostrel::Footage& read, IslandBox box) {
    AppModel& m = model_;
    if (!m.sameFootage(read)) return;
    const ostrel::Style now = m.style();
    if (now.islandWidth == float(box.width) && now.islandHeight == float(box.height) && now.islandY == float(box.y))
        return;
    ostrel::Style st = m.style();
    st.islandWidth = float(box.width);
    m.setStyle(st);
    st = m.style();
    st.islandHeight = float(box.height);
    m.setStyle(st);
    st = m.style();
    st.islandY = float(box.y);
    m.setStyle(st);
}

}  // namespace nimbalo
