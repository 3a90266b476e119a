#pragma once
// The editor's small buttons: a symbol in a square that is all hit area
// (optionally on the rounded 7 % backing of the step buttons) and the pill
// of "Key All". Both take the keyboard focus and show it with a ring.
#include <QAbstractButton>
#include <QColor>
#include <optional>

namespace nimbalo {

class SymbolButton : public QAbstractButton {
public:
    // `side` × `side` points, the symbol `symbolSize` points tall.
    SymbolButton(const QString& symbol, double side, double symbolSize, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol);
    QString symbol() const { return symbol_; }
    // None: the secondary colour.
    void setColor(std::optional<QColor> color);
    std::optional<QColor> color() const { return color_; }
    void setBacked(bool backed);
    void setSymbolWeight(double lineWidth) { lineWidth_ = lineWidth; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    double side_;
    double symbolSize_;
    double lineWidth_ = 1.4;
    std::optional<QColor> color_;
    bool backed_ = false;
};

class PillButton : public QAbstractButton {
public:
    explicit PillButton(QWidget* parent = nullptr);
    void setSymbol(const QString& symbol);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_ = QStringLiteral("diamond");
};

}  // namespace nimbalo
