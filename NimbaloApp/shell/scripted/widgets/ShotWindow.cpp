#include "NimbaloApp/shell/scripted/widgets/ShotWindow.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "NimbaloApp/preview/widgets/PreviewWidget.h"
#include "NimbaloApp/shell/scripted/widgets/Appearance.h"
#include "OstrelKit/media/PictureFile.h"

namespace nimbalo::ShotScript {

namespace {

constexpr int kShadowBlur = 30;
constexpr int kShadowDrop = 8;

// One pass of a running box average along rows (`horizontal`) or columns of an alpha plane.
void boxPass(std::vector<float>& a, int w, int h, int r, bool horizontal) {
    std::vector<float> line(size_t(horizontal ? w : h));
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& { return horizontal ? a[size_t(l) * w + i] : a[size_t(i) * w + l]; };
        double sum = 0;
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? at(i) : 0;
        for (int i = 0; i < n; ++i) {
            line[size_t(i)] = float(sum / (2 * r + 1));
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= at(out);
            if (in < n) sum += at(in);
        }
        for (int i = 0; i < n; ++i) at(i) = line[size_t(i)];
    }
}

// A black shadow of a `size` rectangle at `alpha`, blurred by about `blur`
// pixels (three box passes each way), with `blur` pixels of margin around it.
QImage shadowOf(QSize size, double alpha, int blur) {
    const int w = size.width() + 2 * blur, h = size.height() + 2 * blur;
    std::vector<float> a(size_t(w) * h, 0.0f);
    for (int y = blur; y < blur + size.height(); ++y)
        std::fill_n(a.begin() + ptrdiff_t(y) * w + blur, size.width(), float(alpha));
    const int r = std::max(1, blur / 3);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, w, h, r, true);
        boxPass(a, w, h, r, false);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] = qRgba(0, 0, 0, std::clamp(int(a[size_t(y) * w + x] * 255 + 0.5f), 0, 255));
    }
    return out;
}

// The window-modal sheet shown over `window`, if any.
QDialog* openSheet(QWidget* window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (dialog && dialog->isVisible() && dialog->parentWidget() && dialog->parentWidget()->window() == window)
            return dialog;
    }
    return nullptr;
}

void collectScrollAreas(QWidget* root, std::vector<QScrollArea*>& out) {
    if (auto* area = qobject_cast<QScrollArea*>(root)) out.push_back(area);
    for (QObject* child : root->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) collectScrollAreas(w, out);
}

}  // namespace

ShotWindow::ShotWindow(std::function<QImage()> lastFrame) : lastFrame_(std::move(lastFrame)) {}

QWidget* ShotWindow::mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->parentWidget() && w->width() > 600) return w;
    return nullptr;
}

QWidget* ShotWindow::findView(QWidget* root, const std::function<bool(QWidget*)>& test) {
    if (!root) return nullptr;
    if (test(root)) return root;
    for (QObject* child : root->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            if (QWidget* found = findView(w, test)) return found;
    return nullptr;
}

bool ShotWindow::isKind(const QWidget* widget, const char* name) {
    return std::strstr(typeid(*widget).name(), name) != nullptr;
}

QRectF ShotWindow::aspectFit(const QRectF& area, const QSizeF& image) {
    if (image.isEmpty() || area.isEmpty()) return {};
    const double a = image.width() / image.height();
    const double r = area.width() / area.height();
    const QSizeF drawn = a < r ? QSizeF(a * area.height(), area.height()) : QSizeF(area.width(), area.width() / a);
    return {area.center().x() - drawn.width() / 2, area.center().y() - drawn.height() / 2, drawn.width(),
            drawn.height()};
}

void ShotWindow::drawSheet(QImage& window, const QImage& sheet, const QPointF& at) {
    QPainter p(&window);
    p.fillRect(window.rect(), QColor(0, 0, 0, int(0.12 * 255 + 0.5)));
    const QImage shadow = shadowOf(sheet.size() / sheet.devicePixelRatio(), 0.35, kShadowBlur);
    p.drawImage(at + QPointF(-kShadowBlur, kShadowDrop - kShadowBlur), shadow);
    p.drawImage(at, sheet);
}

QImage ShotWindow::picture() const {
    QWidget* window = mainWindow();
    if (!window) return {};
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // A preview widget that hosts the frames painted the last one into the
    // grab already; one that does not left its area black, so the frame goes there.
    auto* view = static_cast<PreviewWidget*>(
        findView(window, [](QWidget* w) { return w->isVisible() && isKind(w, "PreviewWidget"); }));
    if (lastFrame_ && view && !view->hostsPreview()) {
        const QImage frame = lastFrame_();
        const QRectF area(view->mapTo(window, QPoint(0, 0)), view->size());
        if (!frame.isNull()) {
            QPainter p(&image);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(aspectFit(area, frame.size()), frame);
        }
    }
    if (QDialog* sheet = openSheet(window)) {
        const QImage drawn = sheet->grab().toImage();
        if (!drawn.isNull()) drawSheet(image, drawn, QPointF(sheet->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0))));
    }
    return image;
}

bool ShotWindow::save(const std::filesystem::path& file) const {
    const QImage image = picture();
    // Written beside its name and renamed into place; a picture that cannot be written is none taken.
    return image.isNull() || ostrel::PictureFile::save(image, file, "PNG", ShotRun::kShotPngQuality).ok();
}

void ShotWindow::placeMainWindow() {
    QWidget* window = mainWindow();
    if (!window) return;
    window->resize(1440, 900);
    if (QScreen* screen = window->screen()) {
        QRect place(QPoint(0, 0), window->size());
        place.moveCenter(screen->availableGeometry().center());
        window->move(place.topLeft());
    }
}

void ShotWindow::setAppearance(bool dark) { ShotScript::setAppearance(dark); }

void ShotWindow::ignoreMouse(bool ignore) {
    if (QWidget* window = mainWindow()) window->setAttribute(Qt::WA_TransparentForMouseEvents, ignore);
}

void ShotWindow::scrollInspector(double fraction) {
    QWidget* window = mainWindow();
    if (!window) return;
    std::vector<QScrollArea*> areas;
    collectScrollAreas(window, areas);
    QScrollArea* rightmost = nullptr;
    int left = 0;
    for (QScrollArea* area : areas) {
        const int x = area->mapTo(window, QPoint(0, 0)).x();
        if (!rightmost || x > left) {
            rightmost = area;
            left = x;
        }
    }
    if (!rightmost || !rightmost->widget()) return;
    const int h = std::max(0, rightmost->widget()->height() - rightmost->viewport()->height());
    rightmost->verticalScrollBar()->setValue(int(fraction * h + 0.5));
}

bool ShotWindow::postKey(int qtKey, bool shift, const QString& text) {
    QWidget* window = mainWindow();
    if (!window) return false;
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, qtKey, modifiers, text));
    return true;
}

void ShotWindow::clearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace nimbalo::ShotScript
