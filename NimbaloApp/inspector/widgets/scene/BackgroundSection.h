#pragma once
// The canvas page's background block: the "Background" section with its
// kind segments and the panel of the kind shown (media, colour, gradient or
// the clear note), then the Pattern, Blend, Background Motion and Depth
// sections that go with it. Every rule is BackgroundBlock's; this only binds.
#include <QWidget>

#include <memory>
#include <string>

#include "NimbaloApp/inspector/HoverReporter.h"
#include "NimbaloApp/inspector/scene/BackgroundBlock.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

struct Features;
class InspectorSection;
class InspectorSegmented;
class ReduceMotion;
class RebuiltPart;
class Wallpapers;

class BackgroundSection : public QWidget {
public:
    BackgroundSection(Features& window, Wallpapers& wallpapers, ReduceMotion* reduceMotion,
                      QWidget* parent = nullptr, Scheduler& scheduler = QtScheduler::shared());
    ~BackgroundSection() override;

    BackgroundBlock& block() { return block_; }
    InspectorSection* section() const { return section_; }
    InspectorSegmented* kinds() const { return kinds_; }
    // The panel of the kind shown, and the follow-on sections (each null
    // while absent).
    QWidget* panel() const;
    InspectorSection* pattern() const { return find("Pattern"); }
    InspectorSection* blend() const { return find("Blend"); }
    InspectorSection* motion() const { return find("Background Motion"); }
    InspectorSection* depth() const { return find("Depth"); }

private:
    Features& window_;
    BackgroundBlock block_;
    ReduceMotion* reduceMotion_;
    Scheduler& scheduler_;
    // Outlives the colour panel's rebuilds.
    HoverReporter<std::string> colourHover_;
    InspectorSection* section_ = nullptr;
    InspectorSegmented* kinds_ = nullptr;
    RebuiltPart* panel_ = nullptr;
    RebuiltPart* extras_ = nullptr;
    Watches watches_;

    void refresh();
    InspectorSection* find(const QString& title) const;
    QWidget* mediaPanel(QWidget* parent);
    QWidget* colourPanel(QWidget* parent);
    QWidget* gradientPanel(QWidget* parent);
    QWidget* clearNote(QWidget* parent);
    QWidget* followOns(QWidget* parent);
    InspectorSection* patternSection(QWidget* parent);
    InspectorSection* motionSection(QWidget* parent);
    InspectorSection* depthSection(QWidget* parent);
    InspectorSection* blendSection(QWidget* parent);
};

}  // namespace nimbalo
