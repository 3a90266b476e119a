#include "NimbaloApp/inspector/widgets/IconField.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QString>

#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

namespace {

class IconFieldSymbol final : public QWidget {
public:
    IconFieldSymbol(std::string name, QWidget* parent) : QWidget(parent), name_(std::move(name)) { setFixedSize(14, 22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        KitLook::drawSymbol(p, QString::fromStdString(name_), QRectF(rect()), KitLook::tertiary(this),
                            KitLook::numberKitPen(12));
    }

private:
    std::string name_;
};

}  // namespace

IconField::IconField(Setup setup, KitSeams seams, QWidget* parent) : QWidget(parent) {
    installKitAccessibility();
    setToolTip(setup.name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    symbol_ = new IconFieldSymbol(setup.symbol, this);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    scrub_ = new ScrubValue({setup.name, setup.value, setup.range, setup.format, ScrubValue::Look::box, setup.resetTo,
                             true},
                            seams, this);
    row->addWidget(scrub_, 1, Qt::AlignVCenter);
}

}  // namespace nimbalo
