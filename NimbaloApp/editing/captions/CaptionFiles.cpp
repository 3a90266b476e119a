// Caption files: cues read from an SRT or WebVTT file chosen in the open
// panel, and the cues written as SRT where the save panel says, replacing
// the file whole or not at all.
#include <QStringDecoder>

#include "NimbaloApp/editing/captions/Captions.h"
#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/timeline/CaptionSRT.h"

namespace nimbalo {

namespace {

bool isUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The decoding is lazy: only making the text finds a bad sequence.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

}  // namespace

void Captions::importCaptionsSRT() {
    if (!hasRecording() || noticed(model_, laneOpen(model_, ostrel::TrackLane::captions))) return;
    if (!model_.prompter()) return;
    model_.tasks().keep(importCaptionsTask(model_.tasks().token()));
}

ostrel::Task<> Captions::importCaptionsTask(ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::captions, "Choose an SRT or WebVTT caption file"};
    const auto files = co_await model_.prompter()->opened(panel, token);
    if (files.empty()) co_return;
    const auto& file = files.front();
    const std::string name = file.filename().string();
    const auto text = ostrel::SafeFs::readAll(file);
    if (!text.ok() || !isUtf8(*text)) co_return model_.notify("Couldn't read " + name + ".");
    auto cues = ostrel::CaptionSRT::parse(*text);
    if (cues.empty()) co_return model_.notify("No caption cues were found in " + name + ".");
    model_.checkpoint();
    const size_t count = cues.size();
    auto track = model_.captions();
    track.cues = std::move(cues);
    track.enabled = true;
    model_.setCaptions(track);
    model_.setCaptionStatus("Imported " + std::to_string(count) + " captions from " + name + ".");
    modes_.switchMode(AppMode::edit);
}

void Captions::exportCaptionsSRT() {
    if (model_.captions().cues.empty() || !model_.prompter()) return;
    model_.tasks().keep(exportCaptionsTask(model_.tasks().token()));
}

ostrel::Task<> Captions::exportCaptionsTask(ostrel::CancelToken token) {
    const SavePanel panel{SaveType::srt, model_.fileName() + ".srt", Loading::workingFolder(model_)};
    const auto target = co_await model_.prompter()->saved(panel, token);
    if (!target) co_return;
    const std::string name = target->filename().string();
    const auto written = ostrel::SafeFs::writeAtomic(*target, ostrel::CaptionSRT::format(model_.captions().cues));
    model_.notify((written.ok() ? "Saved " : "Couldn't save ") + name + ".");
}

}  // namespace nimbalo
