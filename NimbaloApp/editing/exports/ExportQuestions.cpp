// The questions asked before a user's export starts (stand-in titles, the
// App Store preview length, files that already exist) and the copy of the
// frame at the playhead to the clipboard.
#include <QFile>
#include <QtGlobal>
#include <QUuid>
#include <cmath>
#include <cstdint>
#include <memory>
#include <system_error>

#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/DurationText.h"

namespace nimbalo {

namespace {

const char* const kStandInWords[] = {"Your headline", "A second line about it"};

std::string trimmed(const std::string& text) {
    const char* space = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool isStandIn(const ostrel::Title& title) {
    const std::string t = trimmed(title.text);
    for (const char* words : kStandInWords)
        if (t == words) return true;
    return false;
}

// A scripted run answers every question with "go on". The variable is read
// each time rather than through the model's cached flag, so a test may set it.
bool scriptedRun() { return qEnvironmentVariableIsSet("NIMBALO_SHOTS"); }

}  // namespace

Prompter* Exports::exportPrompter() const { return scriptedRun() ? nullptr : model_.prompter(); }

std::vector<ostrel::Title> Exports::standInTitles() const {
    std::vector<ostrel::Title> out;
    for (const auto& t : model_.titles())
        if (isStandIn(t)) out.push_back(t);
    return out;
}

ostrel::Task<bool> Exports::confirmStandInTitles(ostrel::CancelToken token) {
    const auto standIns = standInTitles();
    Prompter* asker = exportPrompter();
    if (standIns.empty() || !asker) co_return true;
    const size_t n = standIns.size();
    const ostrel::Title& first = standIns.front();
    AlertQuestion alert;
    if (n == 1) {
        alert.message = "A title still says \u201C" + first.text + "\u201D";
        alert.informative = "It will appear in the video as it is.";
        alert.buttons = {"Edit Title", "Export Anyway", "Cancel"};
    } else {
        alert.message = std::to_string(n) + " titles still have their stand-in words";
        std::string texts;
        for (const auto& t : standIns) texts += (texts.empty() ? "" : "\u201D and \u201C") + t.text;
        alert.informative = "\u201C" + texts + "\u201D will appear in the video as they are.";
        alert.buttons = {"Edit Titles", "Export Anyway", "Cancel"};
    }
    const auto answer = co_await asker->alerted(alert, token);
    if (answer == size_t(1)) co_return true;
    if (answer != size_t(0)) co_return false;

    // Take the user to the first stand-in, its words ready to be typed over.
    WindowState& window = model_.window();
    window.setShowExport(false);
    window.setMode(AppMode::edit);
    model_.transport().pause();
    model_.transport().seek(model_.query().trimStart() + first.start + std::fmin(first.duration / 2, 0.6));
    model_.select(Selection::title(first.id));
    window.setShowInspector(true);
    window.setEditingTitle(first.id);
    co_return false;
}

ostrel::Task<std::optional<Exports::TextSet>> Exports::confirmPreviewLength(std::optional<Texts> batch,
                                                                           ostrel::CancelToken token) {
    const double total = model_.query().cardTiming().total();
    if (ostrel::AppStorePreviewLengths::contains(total) || scriptedRun()) co_return TextSet{};
    TextSet appStoreIDs;
    bool morePresets = false;
    if (batch) {
        const TextSet listed(batch->begin(), batch->end());
        for (const ExportPresetSpec& row : ExportPresetSpec::all())
            if (listed.contains(row.id) && row.kind == ostrel::OutputKind::mp4 && ostrel::isAppStore(row.aspect))
                appStoreIDs.insert(row.id);
        if (appStoreIDs.empty()) co_return TextSet{};
        morePresets = batch->size() > appStoreIDs.size();
    } else if (!ostrel::isAppStore(model_.aspect()) || outputKind() != ostrel::OutputKind::mp4) {
        co_return TextSet{};
    }
    Prompter* asker = exportPrompter();
    if (!asker) co_return TextSet{};
    AlertQuestion alert;
    alert.message = "App Store previews must be 15 to 30 seconds long";
    alert.informative = "This video is " + minutesAndSeconds(total) +
                        ", so App Store Connect won't accept the App Store Preview.";
    if (morePresets) alert.buttons.push_back("Leave It Out");
    alert.buttons.push_back("Export Anyway");
    alert.buttons.push_back("Cancel");
    const auto answer = co_await asker->alerted(alert, token);
    const size_t offset = morePresets ? 1 : 0;
    if (morePresets && answer == size_t(0)) co_return appStoreIDs;
    if (answer == offset) co_return TextSet{};
    co_return std::nullopt;
}

ostrel::Task<bool> Exports::confirmReplacing(Paths urls, ostrel::CancelToken token) {
    Paths existing;
    for (const auto& url : urls) {
        if (replaceConfirmed_ && url == *replaceConfirmed_) continue;
        std::error_code ec;
        if (std::filesystem::exists(url, ec)) existing.push_back(url);
    }
    replaceConfirmed_.reset();
    Prompter* asker = exportPrompter();
    if (existing.empty() || !asker) co_return true;
    const std::string folder = existing.front().parent_path().filename().string();
    AlertQuestion alert;
    if (existing.size() == 1) {
        const std::string name = existing.front().filename().string();
        alert.message = "\u201C" + name + "\u201D already exists. Replace it?";
        alert.informative = "A file with the same name is already in \u201C" + folder +
                            "\u201D. Replacing it overwrites what's there now.";
    } else {
        std::string names;
        for (const auto& f : existing) names += (names.empty() ? "" : "\u201D, \u201C") + f.filename().string();
        alert.message = std::to_string(existing.size()) + " of these files already exist. Replace them?";
        alert.informative = "\u201C" + names + "\u201D are already in \u201C" + folder +
                            "\u201D. Replacing them overwrites what's there now.";
    }
    alert.buttons = {"Replace", "Cancel"};
    const auto answer = co_await asker->alerted(alert, token);
    co_return answer == size_t(0);
}

void Exports::copySnapshot() {
    if (!model_.footage()) return;
    ostrel::ExportOptions options = baseOptions();
    options.kind = ostrel::OutputKind::png;
    options.stillTime = model_.query().outputTime(model_.query().time());
    const Path folder = services_.temporaryFolder.value_or(std::filesystem::temp_directory_path());
    const Path file =
        folder / ("Trevanta Snapshot " + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString() +
                  ".png");
    // The picture is a still, so its size is the still's, whatever the window's kind.
    const ostrel::PixelSize size = ostrel::size(model_.aspect(), quality());
    if (!services_.runner) services_.runner = makeThreadExportRunner();
    model_.tasks().keep(snapshotTask(*model_.footage(), file, options, size));
}

ostrel::Task<> Exports::snapshotTask(ostrel::Footage source, Path file, ostrel::ExportOptions options,
                                     ostrel::PixelSize size) {
    // The picture file goes on every path: once read, failed or cancelled.
    struct RemovedAtEnd {
        Path file;
        ~RemovedAtEnd() {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    };
    const RemovedAtEnd removed{file};
    const ostrel::CancelToken token = model_.tasks().token();
    co_await ostrel::sleep(model_.scheduler(), token, 0);
    // A window that goes stops its snapshot: a cancelled export writes no file.
    const auto exporter = std::make_shared<ostrel::Exporter>();
    const uint64_t stopOnCancel = token.onCancel([exporter] { exporter->cancel(); });
    const ExportRunner::Outcome outcome = co_await services_.runner->run(exporter, source, file, options, {}, token);
    token.forget(stopOnCancel);
    if (!outcome.ok()) {
        model_.notify("Couldn't copy the snapshot: " + outcome.error().description());
        co_return;
    }
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) {
        model_.notify("Couldn't copy the snapshot: " + in.errorString().toStdString());
        co_return;
    }
    const QByteArray bytes = in.readAll();
    if (services_.pasteboard) services_.pasteboard->putPng(bytes);
    model_.notify("Snapshot copied (" + std::to_string(size.width) + "\u00D7" + std::to_string(size.height) + " PNG)");
}

}  // namespace nimbalo
