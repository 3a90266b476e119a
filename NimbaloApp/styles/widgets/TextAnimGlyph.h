#pragma once
// A small live sample of one text animation: its pieces painted where the
// animation puts them, looping every 1.8 s while its owner lets it play, at
// rest otherwise and always at rest under reduced motion.
#include <QWidget>

#include <memory>

#include "OstrelKit/records/InterfaceTypes.h"

class QVariantAnimation;

namespace nimbalo {

class ReduceMotion;

class TextAnimGlyph : public QWidget {
public:
    explicit TextAnimGlyph(ostrel::TextAnim anim, QWidget* parent = nullptr);

    ostrel::TextAnim anim() const { return anim_; }
    void setAnim(ostrel::TextAnim anim);
    // Each start plays the loop from its beginning.
    void setPlaying(bool playing);
    bool playing() const { return playing_; }
    void setReduceMotion(bool reduce);
    // Rests while the desktop asks for less motion, now and after each change.
    // None: the glyph plays when told.
    void followReduceMotion(ReduceMotion* source);
    // The progress shown now: 1 at rest.
    double progress() const;

    QSize sizeHint() const override { return {58, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ostrel::TextAnim anim_;
    bool playing_ = false;
    bool reduceMotion_ = false;
    QVariantAnimation* loop_;
    std::shared_ptr<void> reduceWatch_;

    void restart();
};

}  // namespace nimbalo
