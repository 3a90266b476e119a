#pragma once
// The start screen: what the canvas shows while the window has no
// recording. Over the rendered device (EmptyStage) a card offers every way
// in: drop a file, import one, record, open the sample, read the recording
// tips; under it the made-for-you banner offers to play an app open on a
// booted Simulator. While files are dragged over the canvas the card gives
// way to the drop overlay. It owns nothing of the project: it reads the
// window's model and the zero-touch runner and calls their operations.
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "NimbaloApp/canvas/EmptyStageRender.h"
#include "NimbaloApp/canvas/StartScreen.h"
#include "NimbaloApp/canvas/widgets/RecordScreenButton.h"
#include "NimbaloApp/kit/Watches.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace nimbalo {

struct Features;
class ReduceMotion;
class EmptyStage;

struct StartScreenParts {
    StartScreen::ZeroTouchRun* run = nullptr;  // none: no banner
    ReduceMotion* reduceMotion = nullptr;      // none: changes animate
    std::optional<bool> sandboxed;             // none: FileAccess::sandboxed()
    // The sample movie; none: the application's own (Loading::sampleURL).
    std::function<std::optional<std::filesystem::path>()> sample;
    RecordScreenButton::Options record;        // compact is always false here
    EmptyStageRender::RendererMaker makeRenderer;  // none: the window's picture renderers
};

class EmptyCanvas final : public QWidget {
public:
    EmptyCanvas(Features& window, StartScreenParts parts, QWidget* parent = nullptr);
    ~EmptyCanvas() override;

    // A drag carrying files is over the canvas.
    void setTargeted(bool targeted);
    bool targeted() const { return targeted_; }
    // How far the drop look has come in, 0 (the card) to 1 (the overlay);
    // it follows `targeted` with a spring unless motion is reduced.
    double dropLevel() const;
    // Reads the model and the runner again.
    void refresh();
    // The application came to the front: look for apps again.
    void activated();

    // ---- parts, for tests
    EmptyStage* stage() const { return stage_; }
    QWidget* card() const { return card_; }
    QPushButton* importButton() const { return import_; }
    RecordScreenButton* recordButton() const { return record_; }
    QLabel* warning() const { return warning_; }
    QPushButton* sampleLink() const { return sample_; }
    QPushButton* tipsLink() const { return tipsLink_; }
    QWidget* tips() const { return tips_; }
    QWidget* banner() const { return banner_; }
    QWidget* dropOverlay() const { return overlay_; }
    QPushButton* makeVideosButton() const { return makeVideos_; }
    QToolButton* spottedMenu() const { return spottedMenu_; }
    void setShowsTips(bool shown);
    bool showsTips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The card's width, symbol and margins for the room the stage leaves it.
    void fitCard();
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Features& window_;
    StartScreenParts parts_;
    bool sandboxed_;
    bool targeted_ = false;
    std::optional<std::filesystem::path> sampleFile_;
    StartScreen::Banner bannerFace_;
    double levelFrom_ = 0;    // the drop level when `targeted` last changed
    double levelSince_ = -1;  // when it changed; below 0: settled
    std::optional<TaskHandle> levelFrame_;

    EmptyStage* stage_ = nullptr;
    QWidget* column_ = nullptr;
    QWidget* card_ = nullptr;
    QWidget* symbol_ = nullptr;
    QPushButton* import_ = nullptr;
    RecordScreenButton* record_ = nullptr;
    QWidget* warningRow_ = nullptr;
    QLabel* warning_ = nullptr;
    QWidget* newHere_ = nullptr;
    QPushButton* sample_ = nullptr;
    QWidget* sampleDot_ = nullptr;
    QPushButton* tipsLink_ = nullptr;
    QWidget* tips_ = nullptr;
    QWidget* banner_ = nullptr;
    QWidget* titleRow_ = nullptr;
    QLabel* bannerTitle_ = nullptr;
    QToolButton* spottedMenu_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QPushButton* makeVideos_ = nullptr;
    QWidget* overlay_ = nullptr;
    Watches watches_;
    std::shared_ptr<void> runWatch_;

    QWidget* makeCard();
    QWidget* makeBanner();
    QWidget* makeTips();
    void refreshBanner();
    void placeTips();
    void stepLevel();
};

}  // namespace nimbalo
