#pragma once
// One channel's number field in the editor's value rows: a dot that says
// whether the channel moves, the title, a box that scrubs sideways and types
// on a click (bordered while the channel is keyed at the playhead) and the
// diamond that keys or unkeys it there.
#include <QWidget>
#include <functional>

#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/views/keyframes/ChannelSpec.h"

class QLineEdit;

namespace nimbalo {

class SymbolButton;

// The box: 200 points of drag sweep the range; a click opens typing
// (Return commits, Escape drops); the context menu resets.
class ScrubField : public QWidget {
public:
    ScrubField(const ChannelSpec& spec, Binding<float> value, QWidget* parent = nullptr);
    void setValue(Binding<float> value);
    void setKeyed(bool keyed);
    bool keyed() const { return keyed_; }
    QString text() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A child kept at the trailing edge (the key button).
    void setTrailing(QWidget* trailing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ChannelSpec spec_;
    Binding<float> value_;
    bool keyed_ = false;
    std::optional<QPointF> pressAt_;
    float pressValue_ = 0;
    bool scrubbing_ = false;
    QLineEdit* editor_ = nullptr;
    QWidget* trailing_ = nullptr;
    void beginTyping();
    void commitTyping();
};

class KeyedField : public QWidget {
public:
    KeyedField(const ChannelSpec& spec, Binding<float> value, std::function<void()> toggle, QWidget* parent = nullptr);
    void setState(Binding<float> value, bool keyed, bool animated);
    ScrubField* field() const { return field_; }
    SymbolButton* keyButton() const { return key_; }
    const ChannelSpec& spec() const { return spec_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChannelSpec spec_;
    ScrubField* field_;
    SymbolButton* key_;
    bool keyed_ = false;
    bool animated_ = false;
};

}  // namespace nimbalo
