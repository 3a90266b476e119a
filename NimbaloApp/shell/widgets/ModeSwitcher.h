#pragma once
// The segmented control of the window's toolbar: Style, Edit, Export. A
// segment asks the model to switch (the control never sets the mode itself)
// and shows the mode the model is in; disabled without a recording.
#include <QButtonGroup>
#include <QToolButton>
#include <QWidget>

#include <array>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/ModelTypes.h"

namespace nimbalo {

struct Features;

class ModeSwitcher final : public QWidget {
public:
    explicit ModeSwitcher(Features& window, QWidget* parent = nullptr);

    QToolButton* segment(AppMode mode) const { return segments_[static_cast<size_t>(mode)]; }
    // The segment shown as chosen.
    AppMode shown() const;

private:
    Features& window_;
    QButtonGroup group_;
    std::array<QToolButton*, 3> segments_{};
    Watches watches_;

    void refresh();
};

}  // namespace nimbalo
