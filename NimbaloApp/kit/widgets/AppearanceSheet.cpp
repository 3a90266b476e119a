#include "NimbaloApp/kit/widgets/AppearanceSheet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPalette>
#include <QPointer>

#include <utility>

namespace nimbalo {

namespace {

class AppearanceSheetAgain : public QObject {
public:
    // The application hears of a new palette; a widget whose sheet set its
    // palette does not.
    AppearanceSheetAgain(QWidget* w, QString sheet) : QObject(w), widget_(w), sheet_(std::move(sheet)) {
        if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ApplicationPaletteChange || watched != QCoreApplication::instance()) return false;
        // Once the widgets have taken the new palette.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!widget_) return;
                // The same text again would be taken for no change; the
                // palette the old sheet left goes with it.
                widget_->setStyleSheet(QString());
                widget_->setPalette(QPalette());
                widget_->setStyleSheet(sheet_);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> widget_;
    QString sheet_;
};

}  // namespace

void setAppearanceSheet(QWidget* w, const QString& sheet) {
    if (!w) return;
    w->setStyleSheet(sheet);
    // By type, not findChildren: without a meta-object of its own that would take every child.
    const QObjectList children = w->children();
    for (QObject* child : children)
        if (auto* old = dynamic_cast<AppearanceSheetAgain*>(child)) delete old;
    new AppearanceSheetAgain(w, sheet);
}

}  // namespace nimbalo
