#include "NimbaloApp/preview/PreviewWindow.h"

#include <QStatusBar>

#include "NimbaloApp/model/OpenReasons.h"
#include "NimbaloApp/preview/SampleRecording.h"

namespace nimbalo {

PreviewWindow::PreviewWindow(std::shared_ptr<ostrel::PreviewServices> services,
                             const std::optional<std::filesystem::path>& file, QWidget* parent)
    : QMainWindow(parent),
      preview_(std::make_shared<ostrel::PreviewController>(1280, 720, std::move(services))),
      recording_(file ? file : sampleRecording()) {
    setWindowTitle("Trevanta");
    // A recording that doesn't open is explained in the user's words, not the reader's.
    preview_->describeError = [](const ostrel::PreviewFailure& failure) { return OpenReasons::statusLine(failure); };
    view_ = new PreviewWidget(preview_, this);
    setCentralWidget(view_);
    resize(1280, 800);
    // Made with the window, so that it is laid out before its first message.
    QStatusBar* status = statusBar();
    if (!recording_) status->showMessage("Couldn't make the sample recording.");
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shown, the view hosts the preview's frames: the first one waits for it.
    if (opening_ || !recording_) return;
    opening_ = true;
    tasks_.keep(open(*recording_));
}

ostrel::Task<> PreviewWindow::open(std::filesystem::path file) {
    const ostrel::CancelToken token = tasks_.token();
    const bool opened = co_await preview_->load(file);
    token.check();  // the window went while the recording opened
    if (!opened)
        statusBar()->showMessage(QString::fromStdString(preview_->error().value_or("Couldn't open the recording.")));
    else
        statusBar()->showMessage(QString::fromStdString(file.filename().string()));
}

}  // namespace nimbalo
