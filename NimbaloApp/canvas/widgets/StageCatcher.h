#pragma once
// A layer over the whole stage that takes single clicks for a pick mode:
// the focus point (ends with the click, hit or miss) or taps (stays on).
// The crosshair shows over it.
#include <QWidget>

#include "NimbaloApp/model/CursorStack.h"

namespace nimbalo {

struct Features;

class StageCatcher final : public QWidget {
public:
    enum class Pick : uint8_t { focus, taps };
    StageCatcher(Features& features, Pick pick, CursorStack* cursors, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Features& features_;
    Pick pick_;
};

}  // namespace nimbalo
