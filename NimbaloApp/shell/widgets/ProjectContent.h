#pragma once
// The content of a project window: the style, edit or export layout as the
// model's mode says (the style layout whenever there is no recording),
// changed with a short cross-fade unless the desktop asks for less motion;
// the command palette over it while showCommands is set; the window's keys; the export and
// Auto-Create & Export sheets while their flags are set; and, the first time
// it is shown, the model's start-up (the scripted run). It keeps no state of
// its own: all of it is the model's.
#include <QDialog>
#include <QPixmap>
#include <QStackedLayout>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/editing/Haptics.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/shell/ShellPorts.h"

namespace nimbalo {

struct Features;
class EditPage;
class StylePage;
class WindowKeys;

// The command palette's layer: a dim scrim over the window that closes the
// palette when clicked, the palette 70 px below the top.
class PaletteLayer final : public QWidget {
public:
    static constexpr int kTop = 70;
    PaletteLayer(Features& window, QWidget* parent);
    QWidget* palette() const { return palette_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Features& window_;
    QWidget* palette_ = nullptr;
};

// The page a mode change brings in, pictured once and faded in over the
// window's background. A fade drawn through an effect on the page itself
// paints the whole page again at every step, the preview's frames included.
class PageFadeCover final : public QWidget {
public:
    explicit PageFadeCover(QWidget* parent);
    void begin(QPixmap page);
    void setShare(double opacity);
    void end();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap page_;
    double share_ = 0;
};

class ProjectContent final : public QWidget {
public:
    ProjectContent(Features& window, ShellPorts ports, QWidget* parent = nullptr);
    ~ProjectContent() override;

    // The layout shown now.
    QWidget* page() const { return pages_->currentWidget(); }
    StylePage* stylePage() const { return style_; }
    EditPage* editPage() const { return edit_; }
    QWidget* sharePage() const { return share_; }
    PaletteLayer* paletteLayer() const { return paletteLayer_; }
    QDialog* exportSheet() const { return exportSheet_; }
    QDialog* makeVideoSheet() const { return makeVideoSheet_; }
    bool fading() const { return fade_->state() == QAbstractAnimation::Running; }
    PageFadeCover* fadeCover() const { return cover_; }
    // The window's keys, installed while the content is on screen.
    WindowKeys* keys() const { return keys_; }

    // The window's subtitle now, and who hears of a new one.
    std::string subtitle() const;
    void onSubtitle(std::function<void(const std::string&)> heard);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Features& window_;
    ShellPorts ports_;
    // The canvas's points over this window's preview, lent to the model's
    // item edits while the window stands.
    std::unique_ptr<CanvasPoints> points_;
    std::unique_ptr<Haptics> haptics_;
    QStackedLayout* pages_ = nullptr;
    StylePage* style_ = nullptr;
    EditPage* edit_ = nullptr;
    QWidget* share_ = nullptr;
    PaletteLayer* paletteLayer_ = nullptr;
    QDialog* exportSheet_ = nullptr;
    QDialog* makeVideoSheet_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
    PageFadeCover* cover_ = nullptr;
    WindowKeys* keys_ = nullptr;
    std::function<void(const std::string&)> subtitleHeard_;
    Watches watches_;

    QWidget* chosenPage() const;
    void choosePage();
    void fadeEnded();
    void showPalette();
    void presentSheet(QDialog* sheet, bool shown);
    void subtitleChanged();
};

}  // namespace nimbalo
