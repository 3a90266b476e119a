#pragma once
// A collapsible section of an inspector page: a header row (bold title, an
// optional feature switch, a chevron) over the page's rows, inset 16 points
// at the sides and 12 above and below, with a divider along its bottom. A
// click anywhere on the header opens or closes it (a switched-off section is
// switched on and opened); the collapsed flag is the user's setting of that
// kind of section, so every window shows the same.
#include <QAbstractButton>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "NimbaloApp/inspector/SectionState.h"
#include "NimbaloApp/model/Binding.h"

class QVBoxLayout;

namespace nimbalo {

class Defaults;
class ReduceMotion;
class RowLabel;
class SmallSwitch;

// The chevron of a section: points right while closed, down while open.
class SectionChevron : public QAbstractButton {
public:
    explicit SectionChevron(QWidget* parent = nullptr);
    double angle() const { return angle_; }
    void setAngle(double degrees);
    QSize sizeHint() const override { return QSize(18, 18); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double angle_ = 0;
};

class InspectorSection : public QWidget {
public:
    // Written as Options().withId("brandKit").startingCollapsed(true) and so on.
    struct Options {
        std::string id;                        // empty: the title
        bool startsCollapsed = false;          // the page's default
        Binding<bool> isOn;                    // only for a feature that can be switched off
        ReduceMotion* reduceMotion = nullptr;  // none: the chevron turns with motion

        Options& withId(std::string v) {
            id = std::move(v);
            return *this;
        }
        Options& startingCollapsed(bool v) {
            startsCollapsed = v;
            return *this;
        }
        Options& withSwitch(Binding<bool> v) {
            isOn = std::move(v);
            return *this;
        }
        Options& withMotion(ReduceMotion* v) {
            reduceMotion = v;
            return *this;
        }
    };

    // Without a settings store the flag is this section's own.
    InspectorSection(const QString& title, Defaults* defaults, Options options, QWidget* parent = nullptr);
    ~InspectorSection() override;

    // Adds one of the page's rows (12 points apart).
    void addRow(QWidget* row);
    QWidget* content() const { return content_; }

    QString title() const { return title_; }
    bool isOpen() const { return state_.open(); }
    SectionState& state() { return state_; }
    // The page's default for another item (the rotations of another track).
    void setStartsCollapsed(bool collapsed);

    QWidget* header() const { return header_; }
    SectionChevron* chevron() const { return chevron_; }
    SmallSwitch* sectionSwitch() const { return switch_; }
    // Shows the flag and the switch as they are now.
    void refresh();

    // A click on the header.
    void toggleOpen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void turnChevron(bool open);

    QString title_;
    SectionState state_;
    ReduceMotion* reduceMotion_;
    QWidget* header_;
    RowLabel* titleLabel_;
    SmallSwitch* switch_ = nullptr;
    SectionChevron* chevron_;
    QWidget* content_;
    QVBoxLayout* rows_;
    QVariantAnimation turn_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
