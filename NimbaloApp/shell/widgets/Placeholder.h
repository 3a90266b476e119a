#pragma once
// Stand-ins for the panels other parts of the editor bring (the canvas, the
// timeline, the inspector, the preset tray, the command palette, the export
// mode and its status item, the sheets, the record button): each a small
// widget named for the view it stands for, so that the window has its final
// shape and the panel's own widget can take its place.
#include <QFrame>
#include <QString>

#include <string>

namespace nimbalo {

class Placeholder final : public QFrame {
public:
    enum class Tone : uint8_t { panel, dark, control };
    // `name`: the view it stands for (its object name); `caption`: what it
    // says; a control with a `symbol` shows the symbol and keeps the caption
    // for its tooltip.
    Placeholder(const QString& name, const QString& caption, Tone tone = Tone::panel, QWidget* parent = nullptr,
                std::string symbol = {});

    const QString& caption() const { return caption_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Tone tone_;
    std::string symbol_;
};

namespace Placeholders {

// The stage while the canvas has no preview to show.
Placeholder* canvas(QWidget* parent = nullptr);
Placeholder* timeline(QWidget* parent = nullptr);

}  // namespace Placeholders

}  // namespace nimbalo
