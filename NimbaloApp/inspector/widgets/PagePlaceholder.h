#pragma once
// A page or section whose own controls arrive later: its name in bold and
// one muted line of what the panel hands it, so the dispatch can be seen and
// tested before the page itself exists.
#include <QString>
#include <QWidget>

namespace nimbalo {

class PagePlaceholder : public QWidget {
public:
    PagePlaceholder(const QString& name, const QString& given, QWidget* parent = nullptr);
    QString name() const { return name_; }
    QString given() const { return given_; }
    QSize sizeHint() const override { return QSize(300, 64); }
    QSize minimumSizeHint() const override { return QSize(100, 64); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    QString given_;
};

}  // namespace nimbalo
