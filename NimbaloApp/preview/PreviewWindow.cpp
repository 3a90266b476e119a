#include "NimbaloApp/preview/PreviewWindow.h"

#include <QStatusBar>

#include <exception>
#include <string>
#include <utility>

#include "NimbaloApp/preview/SampleRecording.h"

namespace nimbalo {

PreviewWindow::PreviewWindow(std::shared_ptr<ostrel::IPreview> preview,
                             const std::optional<std::filesystem::path>& file, QWidget* parent)
    : QMainWindow(parent), preview_(std::move(preview)), recording_(file ? file : sampleRecording()) {
    setWindowTitle("Trevanta");
    // The preview words a refused recording itself; any other failure is its own text.
    preview_->setErrorDescriber([](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            return std::string(e.what());
        } catch (...) {}
        return std::string("Couldn't open the recording.");
    });
    view_ = new PreviewWidget(*preview_, this);
    setCentralWidget(view_);
    resize(1280, 800);
    // Made with the window, so that it is laid out before its first message.
    QStatusBar* status = statusBar();
    if (!recording_) status->showMessage("Couldn't make the sample recording.");
}

// The view goes before the preview it shows.
PreviewWindow::~PreviewWindow() { delete view_; }

void PreviewWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shown, the view hosts the preview's frames: the first one waits for it.
    if (opening_ || !recording_) return;
    opening_ = true;
    tasks_.keep(open(*recording_));
}

ostrel::Task<> PreviewWindow::open(std::filesystem::path file) {
    const ostrel::CancelToken token = tasks_.token();
    const bool opened = co_await preview_->loadFile(file, token);
    token.check();  // the window went while the recording opened
    if (!opened)
        statusBar()->showMessage(QString::fromStdString(preview_->error().value_or("Couldn't open the recording.")));
    else
        statusBar()->showMessage(QString::fromStdString(file.filename().string()));
}

}  // namespace nimbalo
