#pragma once
// The rows of the welcome window: a start action (icon, title, a line or two
// of detail, an optional shortcut text) and a recent file (thumbnail, short
// name, age and folder). Both are whole-area buttons that lighten under the
// pointer and paint themselves in the window's dark look. Interface thread only.
#include <QAbstractButton>
#include <QImage>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QToolButton;

namespace nimbalo {

class ZeroTouchRun;

// The colours of the dark look the welcome window always has.
namespace WelcomeLook {
QColor label();
QColor secondary();
QColor tertiary();
QColor orange();
QFont font(double pixels, int weight = QFont::Normal);
// "Beta" in capitals, drawn in a capsule at `at` (its top-left); answers its rectangle.
QRectF paintBetaTag(QPainter& painter, QPointF at, qreal height);
QSizeF betaTagSize();
inline constexpr const char* betaTip =
    "Zero touch is new: it plays the app by itself, never buys, signs in, deletes or saves, and stops and says why "
    "when it can't go on.";
}  // namespace WelcomeLook

class WelcomeRow final : public QAbstractButton {
public:
    struct Values {
        std::string symbol{};
        std::string title{};
        std::string detail{};
        std::optional<std::string> shortcut{};
        bool prominent = false;
        bool busy = false;
        bool warning = false;
        bool beta = false;
    };

    explicit WelcomeRow(Values values, QWidget* parent = nullptr);
    const Values& values() const { return values_; }
    void setValues(Values values);
    bool hovering() const { return hovering_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The detail's lines at this width: two at most, the last cut at its end.
    QStringList detailLines(int width) const;
    // The colour the detail is drawn in now.
    QColor detailColour() const;
    // The opacity the whole row is drawn at now.
    qreal drawnOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Values values_;
    bool hovering_ = false;
    QTimer spin_;
    int spinStep_ = 0;
    QRectF betaRect_;

    int detailWidth(int width) const;
    void followBusy();
};

// Loads a recent file's thumbnail and calls back with it (a null picture:
// none can be made), perhaps later; none: rows keep their placeholder symbols.
using RecentThumbs = std::function<void(const std::filesystem::path&, std::function<void(QImage)>)>;

class WelcomeRecentRow final : public QAbstractButton {
public:
    // `home` is shortened to "~" in the detail; `now` gives the time in
    // seconds since the epoch (none: the clock).
    WelcomeRecentRow(std::filesystem::path url, std::string home, std::function<double()> now = {},
                     const RecentThumbs& thumbs = {}, QWidget* parent = nullptr);

    const std::filesystem::path& url() const { return url_; }
    bool hovering() const { return hovering_; }
    std::string shortName() const;
    std::string detail() const;
    // The placeholder drawn while there is no thumbnail.
    std::string symbol() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::filesystem::path url_;
    std::string home_;
    std::function<double()> now_;
    QImage thumb_;
    bool hovering_ = false;
};

// The menu over the zero-touch row that picks one of several apps.
QToolButton* makeSpottedMenu(ZeroTouchRun& run, QWidget* parent);
// Brings the menu's label and items up to date with the run.
void updateSpottedMenu(QToolButton* menu, ZeroTouchRun& run);

}  // namespace nimbalo
