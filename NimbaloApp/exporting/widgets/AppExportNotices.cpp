#include "NimbaloApp/exporting/widgets/AppExportNotices.h"

#include <QApplication>
#include <QWidget>

#include "NimbaloApp/exporting/DesktopNotices.h"

namespace nimbalo {

ExportNotices& appExportNotices() {
    static DbusNoticePort port;
    static DesktopNotices notices(
        port, [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; },
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isWindow() && w->isVisible()) QApplication::alert(w);
        });
    return notices;
}

}  // namespace nimbalo
