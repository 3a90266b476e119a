#pragma once
// The window side of a scripted run: the main window found, sized and
// pictured (the preview's last frame drawn aspect-fit into its area, an open
// sheet drawn over the window darkened, with its shadow), views found by
// type, the inspector column scrolled, the appearance switched and keys
// posted.
// Interface thread only.
#include <QImage>
#include <QRectF>

#include <filesystem>
#include <functional>
#include <memory>

#include "NimbaloApp/shell/scripted/KeyPosting.h"
#include "NimbaloApp/shell/scripted/ShotRun.h"

class QWidget;

namespace nimbalo::ShotScript {

class ShotWindow final : public ShotSurface, public KeyPosting {
public:
    // `lastFrame`: reads the preview frame the snapshots show; none: the window as drawn.
    explicit ShotWindow(std::function<QImage()> lastFrame);

    void placeMainWindow() override;
    bool writeSnapshot(const std::filesystem::path& file) override { return save(file); }
    // Writes the picture as PNG: nothing when there is none; false when the file cannot be written.
    bool save(const std::filesystem::path& file) const;
    void setAppearance(bool dark) override;
    void scrollInspector(double fraction) override;
    void ignoreMouse(bool ignore) override;
    // A key-down for the main window, queued behind the events already posted.
    bool postKey(int qtKey, bool shift, const QString& text) override;
    void clearFocus() override;

    // The picture `save` writes; a null image without a main window.
    QImage picture() const;

    // The first shown top-level window wider than 600 pixels that is no sheet.
    static QWidget* mainWindow();
    // Depth first, the root itself first.
    static QWidget* findView(QWidget* root, const std::function<bool(QWidget*)>& test);
    // Whether the widget's own class name holds `name`.
    static bool isKind(const QWidget* widget, const char* name);
    // The rectangle of `image`'s shape fitted whole into `area`, centred.
    static QRectF aspectFit(const QRectF& area, const QSizeF& image);
    // A sheet's picture over the window's: the window darkened by 12 %, the
    // sheet at `at` with a soft shadow 8 px below it.
    static void drawSheet(QImage& window, const QImage& sheet, const QPointF& at);

private:
    std::function<QImage()> lastFrame_;
};

}  // namespace nimbalo::ShotScript
