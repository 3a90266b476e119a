#include "NimbaloApp/preview/SampleRecording.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>

namespace nimbalo {

std::optional<std::filesystem::path> sampleRecording() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) return std::nullopt;
    const QString file = QDir(folder).filePath("Sample recording.png");
    if (QFileInfo::exists(file)) return std::filesystem::path(file.toStdString());

    // A phone-shaped screen: a header, a few cards and a button.
    QImage image(590, 1280, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 1280);
    sky.setColorAt(0, QColor(0x3a, 0x6f, 0xf7));
    sky.setColorAt(1, QColor(0x8e, 0x5c, 0xf2));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(52);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(40, 110, 510, 80), Qt::AlignLeft | Qt::AlignVCenter, "Trevanta");
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(255, 255, 255, 225 - i * 20));
        p.drawRoundedRect(QRectF(40, 240 + i * 190, 510, 160), 28, 28);
        p.setBrush(QColor(0x3a, 0x6f, 0xf7, 160));
        p.drawEllipse(QRectF(70, 270 + i * 190, 100, 100));
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(QRectF(200, 285 + i * 190, 300, 24), 12, 12);
        p.drawRoundedRect(QRectF(200, 330 + i * 190, 200, 24), 12, 12);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(120, 1040, 350, 100), 50, 50);
    p.end();
    if (!image.save(file, "PNG")) return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

}  // namespace nimbalo
