#pragma once
// The text-animation picker's grid: "None", then every group of animations
// as labelled rows of live tiles, four to a row, in a 360 x 480 scrolling
// column. Hovering a tile reports it; a click chooses it and closes.
#include <QScrollArea>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/records/InterfaceTypes.h"

namespace nimbalo {

class ReduceMotion;
class TextAnimGlyph;

// One tile: a sample that plays under the pointer, its name beneath.
class TextAnimTile : public QWidget {
public:
    TextAnimTile(ostrel::TextAnim anim, const QString& title, bool chosen, QWidget* parent = nullptr);
    ostrel::TextAnim anim() const { return anim_; }
    TextAnimGlyph* glyph() const { return glyph_; }
    bool chosen() const { return chosen_; }
    std::function<void(bool)> onHover;
    std::function<void()> onChoose;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ostrel::TextAnim anim_;
    bool chosen_;
    bool hovered_ = false;
    TextAnimGlyph* glyph_;
};

class TextAnimGrid : public QScrollArea {
public:
    using Report = std::function<void(std::optional<ostrel::TextAnim>)>;
    TextAnimGrid(Binding<ostrel::TextAnim> selection, bool wholeOnly, Report onHover, std::function<void()> close,
                 QWidget* parent = nullptr);
    ~TextAnimGrid() override;

    const std::vector<TextAnimTile*>& tiles() const { return tiles_; }
    // The group titles shown as headers, in order.
    const std::vector<std::string>& headers() const { return headers_; }
    // Every tile rests while the desktop asks for less motion.
    void followReduceMotion(ReduceMotion* source);

private:
    Binding<ostrel::TextAnim> selection_;
    Report onHover_;
    std::function<void()> close_;
    std::vector<TextAnimTile*> tiles_;
    std::vector<std::string> headers_;

    void addGroup(QWidget* content, const std::string& title,
                  const std::vector<std::pair<std::string, ostrel::TextAnim>>& items);
};

}  // namespace nimbalo
