#pragma once
// One saved file on a black ground: a movie played muted over and over, an
// animated GIF, or a picture, each scaled to fit. A movie does not play while
// the desktop asks for less motion (its first frame stays). Dragging it
// drags the file out. A new file takes a new preview.
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"

class QMovie;

namespace ostrel {
class LoopingFrameSource;
}

namespace nimbalo {

class Desktop;
class ReduceMotion;

// What the saved-files views take besides the model.
struct FileSeams {
    Desktop* desktop = nullptr;            // none: files are neither opened nor shown
    ReduceMotion* reduceMotion = nullptr;  // none: movies play
    ostrel::Scheduler* scheduler = nullptr;  // none: the application's timers
    ostrel::Workers* workers = nullptr;      // none: the application's pool
};

// Starts dragging `file` out of `source` once the pointer moved far enough
// from `pressed`; true when it did.
bool dragFileOut(QWidget* source, const std::filesystem::path& file, QPoint pressed, QPoint now);

class FilePreview final : public QWidget {
public:
    enum class Kind : uint8_t { movie, animation, picture };
    static constexpr double kFrameStep = 1.0 / 30;

    FilePreview(std::filesystem::path file, const FileSeams& seams, QWidget* parent = nullptr);
    ~FilePreview() override;

    const std::filesystem::path& file() const { return file_; }
    Kind kind() const { return kind_; }
    // A movie's time of the frame shown last, and how many were shown.
    double position() const { return position_; }
    int framesShown() const { return shown_; }
    bool playing() const;
    // What is on show now (none before a movie's first frame).
    QImage picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::filesystem::path file_;
    ostrel::Scheduler& scheduler_;
    ostrel::Workers& workers_;
    Kind kind_ = Kind::picture;
    QImage still_;
    QMovie* movie_ = nullptr;
    bool loops_ = false;
    double position_ = 0;
    int shown_ = 0;
    QPoint pressed_;
    ostrel::TaskScope scope_;

    ostrel::Task<> play(ostrel::CancelToken token, bool moving);
};

}  // namespace nimbalo
