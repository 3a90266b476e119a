#pragma once
// One destination of the share mode: its output shape and file kind drawn
// small, a check mark while it is chosen, its name and detail, and what it
// gets: the size estimate, the App Store length warning, or its place in the
// batch now running or last run. Pressing it chooses or drops it, except
// while any export runs. Everything shown comes from the model.
#include <QWidget>

#include <functional>

#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/exporting/ShareText.h"

class QLabel;
class QProgressBar;

namespace nimbalo {

struct Features;

// The output's shape, 34 on its long side, in a 36 × 36 box.
class ShapeIcon final : public QWidget {
public:
    ShapeIcon(ostrel::OutputAspect aspect, ostrel::OutputKind kind, QWidget* parent = nullptr);
    QRectF shape() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ostrel::OutputAspect aspect_;
    ostrel::OutputKind kind_;
};

class DestinationCard final : public QWidget {
public:
    static constexpr int kMinHeight = 132;
    DestinationCard(Features& window, const ExportPresetSpec& spec, QWidget* parent = nullptr);

    const ExportPresetSpec& spec() const { return spec_; }
    bool selected() const;
    ShareText::CardStatus status() const;
    // The status line's words now (empty while a bar shows).
    QString statusText() const;
    QProgressBar* bar() const { return bar_; }
    QLabel* detail() const { return detail_; }
    ShapeIcon* icon() const { return icon_; }

    void setFocused(bool on);
    bool focused() const { return focused_; }
    // The pointer's comings and goings, for the panel's focus.
    std::function<void()> entered;
    std::function<void()> left;

    // A press: chooses or drops the destination unless an export runs.
    void press();
    // Reads the model again.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layDetail();

    Features& window_;
    const ExportPresetSpec& spec_;
    bool focused_ = false;
    ShapeIcon* icon_ = nullptr;
    QLabel* check_ = nullptr;
    QLabel* detail_ = nullptr;
    std::string detailText_;  // the preset's detail, a GIF's with the width it will have
    QLabel* statusIcon_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

}  // namespace nimbalo
