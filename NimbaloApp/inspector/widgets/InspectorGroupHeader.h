#pragma once
// The small upper-case heading over a group of sections of one page
// ("APPEARANCE"): 11 points, semibold, spaced 0.6, in the tertiary colour,
// inset 16 points at the sides and above.
#include <QString>
#include <QWidget>

namespace nimbalo {

class InspectorGroupHeader : public QWidget {
public:
    // `title` in ordinary case; it is shown in upper case.
    explicit InspectorGroupHeader(const QString& title, QWidget* parent = nullptr);
    QString shownText() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace nimbalo
