#pragma once
// The inspector's dashed area for one file: a click runs the caller's
// `choose` (its file chooser); a drop of files hands the first file alone to
// `accepts`, whose answer is the drop's. It opens and checks nothing itself.
// At least 60 points tall, taller when its text needs it.
#include <QAbstractButton>
#include <QString>
#include <QUrl>

#include <functional>

namespace nimbalo {

class DropZone : public QAbstractButton {
public:
    DropZone(const QString& text, const QString& symbol, std::function<bool(const QUrl&)> accepts,
             std::function<void()> choose, QWidget* parent = nullptr);

    // True while a drag carrying files is over the zone.
    bool targeted() const { return targeted_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setTargeted(bool on);
    QRectF textRect(double width) const;

    QString symbol_;
    std::function<bool(const QUrl&)> accepts_;
    std::function<void()> choose_;
    bool targeted_ = false;
};

}  // namespace nimbalo
