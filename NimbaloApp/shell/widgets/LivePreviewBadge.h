#pragma once
// Says which look or motion the live preview shows while the pointer rests
// on it in the tray: "Previewing <name> · click to apply" on a dark floating
// capsule with an orange dot. It takes no clicks (they reach the canvas) and
// fades in and out unless the desktop asks for less motion.
#include <QVariantAnimation>
#include <QWidget>

#include <optional>
#include <string>

#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

struct Features;
class ReduceMotion;

class LivePreviewBadge final : public QWidget {
public:
    LivePreviewBadge(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr);

    // What it shows; none while no hover preview runs.
    const std::optional<std::string>& name() const { return name_; }
    // The whole text as read: "Previewing Daylight · click to apply".
    QString text() const;
    QSize sizeHint() const override;
    bool fading() const { return fade_.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Features& window_;
    ReduceMotion* reduceMotion_;
    std::optional<std::string> name_;
    std::string shown_;  // kept while it fades out
    double opacity_ = 1;
    QVariantAnimation fade_;
    Watches watches_;

    void refresh();
};

}  // namespace nimbalo
