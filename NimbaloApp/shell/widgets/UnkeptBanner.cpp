#include "NimbaloApp/shell/widgets/UnkeptBanner.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace nimbalo {

UnkeptBanner::UnkeptBanner(QWidget* parent) : QFrame(parent) {
    setObjectName("UnkeptBanner");
    setAccessibleName("Changes not saved");
    // A warning's colours, whatever the theme: amber under dark text.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 214, 102));
    p.setColor(QPalette::WindowText, QColor(40, 30, 0));
    setPalette(p);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    message_ = new QLabel(this);
    QFont bold = message_->font();
    bold.setBold(true);
    message_->setFont(bold);
    informative_ = new QLabel(this);
    informative_->setWordWrap(true);
    informative_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(message_);
    texts->addWidget(informative_);
    row->addLayout(texts, 1);
    hide();
}

void UnkeptBanner::show(const std::optional<UnkeptNotice>& notice) {
    message_->setText(notice ? QString::fromStdString(notice->message) : QString());
    informative_->setText(notice ? QString::fromStdString(notice->informative) : QString());
    setVisible(notice.has_value());
}

}  // namespace nimbalo
