// The scan that blurs private text it finds: its areas replace the ones an
// earlier scan found, and the areas the user drew stay.
#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::Censor;

namespace {

// The label of an area drawn by hand (Blur an Area).
constexpr const char* kHandDrawnLabel = "Area";
constexpr const char* kPrivacyScanTitle = "Finding private info";

}  // namespace

std::string Scans::privacyReport(const std::vector<Censor>& found) {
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

void Scans::findPrivateInfo() {
    // Without a scanner there is nothing to run.
    if (!model_.footage() || !ports_.privacyScanner) return;
    const auto scan = privacyWork_.begin();
    setScanningPrivacy(true);
    setPrivacyStatus("");
    model_.setActivity(ActivityRecord{kPrivacyScanTitle, 0.0});
    model_.tasks().keep(privacyScanTask(*model_.footage(), scan));
}

ostrel::Task<> Scans::privacyScanTask(ostrel::Footage scanned, ostrel::LatestWork::Ticket scan) {
    PrivacyScanner* scanner = ports_.privacyScanner;
    // The scanner may report after the scan was dropped, even after the
    // window went: the token, cancelled by both, says so first.
    PrivacyScanner::Progress progress = [this, scan](double p) {
        if (scan.token.isCancelled()) return;
        if (privacyWork_.isCurrent(scan) && scanningPrivacy()) model_.setActivity(ActivityRecord{kPrivacyScanTitle, p});
    };
    PrivacyScanner::Found found;
    std::exception_ptr error;
    try {
        found = co_await scanner->scan(scanned, std::move(progress), scan.token);
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    AppModel& m = model_;
    if (error) {
        setPrivacyStatus(AppModel::friendly(error));
    } else if (m.sameFootage(scanned)) {
        auto list = m.censors();
        std::erase_if(list, [](const Censor& c) { return c.label != kHandDrawnLabel; });
        m.setCensors(list);
        m.pushCensors();
        list.insert(list.end(), found.begin(), found.end());
        m.setCensors(list);
        m.pushCensors();
        setPrivacyStatus(privacyReport(found));
    }
    if (scanningPrivacy()) {
        m.setActivity(detectingTaps() ? tapActivity_ : std::nullopt);
        setScanningPrivacy(false);
    }
}

}  // namespace nimbalo
