#pragma once
// The strip across the top of a project window while its changes are kept
// nowhere (a full disk): the notice's line in bold and what to do below it.
// Hidden while there is no notice.
#include <QFrame>
#include <QLabel>

#include <optional>

#include "NimbaloApp/documents/UnkeptChanges.h"

namespace nimbalo {

class UnkeptBanner final : public QFrame {
public:
    explicit UnkeptBanner(QWidget* parent = nullptr);
    void show(const std::optional<UnkeptNotice>& notice);
    QLabel* message() const { return message_; }
    QLabel* informative() const { return informative_; }

private:
    QLabel* message_ = nullptr;
    QLabel* informative_ = nullptr;
};

}  // namespace nimbalo
