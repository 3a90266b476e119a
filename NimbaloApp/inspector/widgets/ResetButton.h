#pragma once
// The kit's small circular-arrow button: runs its owner's reset on a click.
// Its help is both the tooltip and the spoken name.
#include <QAbstractButton>

#include <functional>

namespace nimbalo {

class ResetButton : public QAbstractButton {
public:
    ResetButton(const QString& help, std::function<void()> action, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nimbalo
