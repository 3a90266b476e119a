#include "NimbaloApp/styles/SystemStyleClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace nimbalo {

SystemStyleClipboard& SystemStyleClipboard::shared() {
    static SystemStyleClipboard clipboard;
    return clipboard;
}

std::optional<std::string> SystemStyleClipboard::data(const std::string& type) const {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    const QString mime = QString::fromStdString(type);
    if (!held || !held->hasFormat(mime)) return std::nullopt;
    const QByteArray bytes = held->data(mime);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void SystemStyleClipboard::replace(const std::string& type, const std::string& bytes) {
    // A new QMimeData holds this item alone, so whatever was there goes.
    auto* item = new QMimeData;
    item->setData(QString::fromStdString(type), QByteArray(bytes.data(), qsizetype(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(item);
}

}  // namespace nimbalo
