// Caption files: cues read from an SRT or WebVTT file chosen in the open
// panel, and the cues written as SRT where the save panel says, replacing
// the file whole or not at all.
#include <QStringDecoder>

#include "NimbaloApp/editing/captions/Captions.h"
#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/model/AppModel.h"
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
    if (!hasRecording() || model_.refuseLocked(ostrel::TrackLane::captions)) return;
    Prompter* prompter = model_.prompter();
    if (!prompter) return;
    const auto files = prompter->open({FileKinds::captions, "Choose an SRT or WebVTT caption file"});
    if (files.empty()) return;
    const auto& file = files.front();
    const std::string name = file.filename().string();
    const auto text = ostrel::SafeFs::readAll(file);
    if (!text.ok() || !isUtf8(*text)) {
        model_.notify("Couldn't read " + name + ".");
        return;
    }
    auto cues = ostrel::CaptionSRT::parse(*text);
    if (cues.empty()) {
        model_.notify("No caption cues were found in " + name + ".");
        return;
    }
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
    const auto& cues = model_.captions().cues;
    if (cues.empty()) return;
    Prompter* prompter = model_.prompter();
    if (!prompter) return;
    const auto target =
        prompter->save({SaveType::srt, model_.fileName() + ".srt", Loading::workingFolder(model_)});
    if (!target) return;
    const std::string name = target->filename().string();
    const auto written = ostrel::SafeFs::writeAtomic(*target, ostrel::CaptionSRT::format(model_.captions().cues));
    model_.notify((written.ok() ? "Saved " : "Couldn't save ") + name + ".");
}

}  // namespace nimbalo
