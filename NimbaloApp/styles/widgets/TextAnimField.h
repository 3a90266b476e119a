#pragma once
// The inspector field of a title's arrival or exit animation: a live sample
// of the current choice with its name and group; a click opens the grid of
// every offered animation beside it.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/records/InterfaceTypes.h"

class QLabel;

namespace nimbalo {

class ReduceMotion;

class TextAnimGlyph;
class TextAnimGrid;

class TextAnimField : public QWidget {
public:
    using Report = std::function<void(std::optional<ostrel::TextAnim>)>;
    // `label`: "In" or "Out". `wholeOnly`: offer only what moves the text whole (picture titles).
    TextAnimField(const QString& label, Binding<ostrel::TextAnim> selection, bool wholeOnly, Report onHover,
                  QWidget* parent = nullptr);
    ~TextAnimField() override;

    // The title of the first group holding the selection; empty for none.
    std::string group() const;
    bool isOpen() const { return popup_ != nullptr; }
    void setOpen(bool open);
    TextAnimGrid* grid() const { return grid_; }
    TextAnimGlyph* glyph() const { return glyph_; }
    void refresh();
    // The samples, the field's and the grid's, rest while the desktop asks for less motion.
    void followReduceMotion(ReduceMotion* source);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString label_;
    Binding<ostrel::TextAnim> selection_;
    bool wholeOnly_;
    Report onHover_;
    bool hovering_ = false;
    ReduceMotion* reduceMotion_ = nullptr;
    TextAnimGlyph* glyph_;
    QLabel* name_;
    QLabel* group_;
    QWidget* popup_ = nullptr;
    TextAnimGrid* grid_ = nullptr;
    std::shared_ptr<void> watch_;

    void updatePlaying();
};

}  // namespace nimbalo
