#pragma once
// The editor's window for now: one live preview in the middle playing a
// recording (the file given on the command line, else the sample made on
// first start), and in the status bar the file's name or why it can't play,
// once the recording has opened. The recording opens when the window is first
// shown, and plays from its start once its first frame is on screen. The
// window shows the preview it is given, which words a refused recording.
#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <optional>

#include "NimbaloApp/preview/PreviewWidget.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/IPreview.h"

namespace nimbalo {

class PreviewWindow : public QMainWindow {
public:
    // No file: the sample recording.
    PreviewWindow(std::shared_ptr<ostrel::IPreview> preview, const std::optional<std::filesystem::path>& file,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    ostrel::IPreview& preview() const { return *preview_; }
    PreviewWidget* view() const { return view_; }
    // The file the window plays; none when the sample could not be made.
    const std::optional<std::filesystem::path>& recording() const { return recording_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ostrel::Task<> open(std::filesystem::path file);

    std::shared_ptr<ostrel::IPreview> preview_;
    PreviewWidget* view_ = nullptr;
    std::optional<std::filesystem::path> recording_;
    bool opening_ = false;     // the recording's load has been started
    ostrel::TaskScope tasks_;  // last: cancelled first when the window goes
};

}  // namespace nimbalo
