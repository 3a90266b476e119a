#include "NimbaloApp/styles/widgets/CommandPalette.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/styles/widgets/MaterialEdge.h"

namespace nimbalo {

namespace {

constexpr int kPaletteSearchHeight = 48;
constexpr int kPaletteListPad = 6;
constexpr int kPaletteRowGap = 2;
constexpr double kPalettePanelRadius = 18;

QColor paletteTint(const QWidget* w, QPalette::ColorRole role, double alpha = 1) {
    QColor c = w->palette().color(role);
    c.setAlphaF(float(alpha));
    return c;
}

QColor paletteSecondary(const QWidget* w) { return paletteTint(w, QPalette::WindowText, 0.55); }

QFont paletteSized(QFont font, double points, bool mono = false) {
    if (mono) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(points);
    return font;
}

// Paints the symbol of a label: drawn again whenever its name changes.
class PaletteSymbolLabel final : public QLabel {
public:
    PaletteSymbolLabel(QWidget* parent) : QLabel(parent) { setFixedWidth(18); }
    void setSymbol(const std::string& symbol) {
        if (symbol == symbol_) return;
        symbol_ = symbol;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Icons::paint(p, QRectF(0, (height() - 18) / 2.0, 18, 18), symbol_, paletteSecondary(this));
    }

private:
    std::string symbol_;
};

}  // namespace

PaletteRowWidget::PaletteRowWidget(PaletteCommand command, QWidget* parent)
    : QWidget(parent), command_(std::move(command)) {
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QString::fromStdString(command_.title));
}

void PaletteRowWidget::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    update();
}

void PaletteRowWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (highlighted_) {
        QPainterPath back;
        back.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(back, palette().color(QPalette::Highlight));
    }
    const QColor white(255, 255, 255);
    const auto fade = [&](double a) {
        QColor c = white;
        c.setAlphaF(float(a));
        return c;
    };
    const QColor primary = highlighted_ ? white : palette().color(QPalette::WindowText);
    const QColor secondary = highlighted_ ? fade(0.75) : paletteSecondary(this);
    int x = 10;
    Icons::paint(p, QRectF(x, (kHeight - 16) / 2.0, 20, 16), command_.symbol,
                 highlighted_ ? white : paletteSecondary(this));
    x += 20 + 10;
    int right = width() - 10;
    if (!command_.shortcut.empty()) {
        const QFont mono = paletteSized(font(), 12, true);
        p.setFont(mono);
        p.setPen(highlighted_ ? fade(0.85) : paletteSecondary(this));
        const QString keys = QString::fromStdString(command_.shortcut);
        const int w = QFontMetrics(mono).horizontalAdvance(keys);
        p.drawText(QRect(right - w, 0, w, kHeight), Qt::AlignVCenter | Qt::AlignRight, keys);
        right -= w + 10;
    }
    const QFont body = paletteSized(font(), 13);
    p.setFont(body);
    p.setPen(primary);
    const QString title = QString::fromStdString(command_.title);
    // Rounded up: a width cut to whole pixels would elide a title that fits.
    const int titleWidth =
        std::min(int(std::ceil(QFontMetricsF(body).horizontalAdvance(title))) + 1, std::max(0, right - x));
    p.drawText(QRect(x, 0, titleWidth, kHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(body).elidedText(title, Qt::ElideRight, titleWidth));
    x += titleWidth + 10;
    if (!command_.group.empty() && x < right) {
        const QFont caption = paletteSized(font(), 10);
        p.setFont(caption);
        p.setPen(secondary);
        p.drawText(QRect(x, 0, right - x, kHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(caption).elidedText(QString::fromStdString(command_.group), Qt::ElideRight, right - x));
    }
}

void PaletteRowWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (entered) entered();
}

void PaletteRowWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (clicked) clicked();
}

CommandPalette::CommandPalette(Features& window, NotesPort* notes, QWidget* parent)
    : QWidget(parent),
      session_(window, notes ? *notes : static_cast<NotesPort&>(window.notes)) {
    setObjectName("CommandPalette");
    setAccessibleName("Search actions");
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSide, 0, kSide, kBottom);
    column->setSpacing(0);

    auto* search = new QWidget(this);
    search->setFixedHeight(kPaletteSearchHeight);
    auto* row = new QHBoxLayout(search);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    icon_ = new PaletteSymbolLabel(search);
    field_ = new QLineEdit(search);
    field_->setObjectName("PaletteField");
    field_->setFrame(false);
    field_->setFont(paletteSized(font(), 16));
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    field_->setStyleSheet("QLineEdit { background: transparent; }");
    auto* esc = new QLabel("esc", search);
    esc->setFont(paletteSized(font(), 10));
    QPalette dim = esc->palette();
    dim.setColor(QPalette::WindowText, paletteTint(this, QPalette::WindowText, 0.35));
    esc->setPalette(dim);
    row->addWidget(icon_);
    row->addWidget(field_, 1);
    row->addWidget(esc);
    column->addWidget(search);

    divider_ = new QWidget(this);
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    QPalette line = divider_->palette();
    line.setColor(QPalette::Window, paletteTint(this, QPalette::WindowText, 0.12));
    divider_->setPalette(line);
    column->addWidget(divider_);

    empty_ = new QLabel(this);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(0, 24, 0, 24);
    QPalette secondary = empty_->palette();
    secondary.setColor(QPalette::WindowText, paletteSecondary(this));
    empty_->setPalette(secondary);
    column->addWidget(empty_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    list_ = new QWidget;
    auto* rowsColumn = new QVBoxLayout(list_);
    rowsColumn->setContentsMargins(kPaletteListPad, kPaletteListPad, kPaletteListPad, kPaletteListPad);
    rowsColumn->setSpacing(kPaletteRowGap);
    rowsColumn->addStretch(1);
    scroll_->setWidget(list_);
    column->addWidget(scroll_);

    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        session_.setQuery(text.toStdString());
        refresh();
    });
    setFixedWidth(kWidth + 2 * kSide);
    refresh();
}

CommandPalette::~CommandPalette() = default;

QRect CommandPalette::panelRect() const { return rect().adjusted(kSide, 0, -kSide, -kBottom); }

void CommandPalette::refresh() {
    const auto shown = session_.shown();
    static_cast<PaletteSymbolLabel*>(icon_)->setSymbol(session_.searchSymbol());
    field_->setPlaceholderText(QString::fromStdString(session_.placeholder()));
    auto* rowsColumn = static_cast<QVBoxLayout*>(list_->layout());
    // Each row shown or hidden on screen asks the display where the pointer
    // is (a round trip, a hundred for a full list each key): the rows change
    // while their list is hidden, which is shown once.
    scroll_->hide();
    // A row may be running its own click: it goes on a later turn.
    for (auto* r : rows_) {
        rowsColumn->removeWidget(r);
        r->hide();
        r->deleteLater();
    }
    rows_.clear();
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* r = new PaletteRowWidget(shown[i], list_);
        const int index = static_cast<int>(i);
        r->entered = [this, index] { highlight(index); };
        r->clicked = [this, index] { runRow(index); };
        r->setHighlighted(index == session_.highlighted());
        rowsColumn->insertWidget(index, r);
        r->show();  // at once, not on the layout's later turn
        rows_.push_back(r);
    }
    const bool none = shown.empty();
    empty_->setVisible(none);
    scroll_->setVisible(!none);
    empty_->setText(QString::fromStdString(session_.emptyText()));
    int height = kPaletteSearchHeight + 1;
    if (none) {
        height += empty_->sizeHint().height();
    } else {
        const int rowsHeight = static_cast<int>(shown.size()) * (PaletteRowWidget::kHeight + kPaletteRowGap) - kPaletteRowGap +
                               2 * kPaletteListPad;
        const int listHeight = std::min(rowsHeight, kMaxListHeight);
        scroll_->setFixedHeight(listHeight);
        height += listHeight;
    }
    setFixedHeight(height + kBottom);
    update();
}

void CommandPalette::highlight(int index) {
    session_.setHighlighted(index);
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setHighlighted(static_cast<int>(i) == index);
    if (index >= 0 && index < static_cast<int>(rows_.size())) scroll_->ensureWidgetVisible(rows_[size_t(index)], 0, 0);
}

void CommandPalette::runRow(int index) {
    highlight(index);
    session_.submit();
    // A disabled row leaves the palette open with its text.
    if (session_.query().empty()) field_->clear();
}

bool CommandPalette::handleKey(QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers() & Qt::ControlModifier) {
                if (!session_.giveNote()) return false;
            } else {
                session_.submit();
            }
            if (session_.query().empty()) field_->clear();
            return true;
        case Qt::Key_Down:
            session_.down();
            highlight(session_.highlighted());
            return true;
        case Qt::Key_Up:
            session_.up();
            highlight(session_.highlighted());
            return true;
        case Qt::Key_Escape:
            session_.close();
            field_->clear();
            return true;
        default: return false;
    }
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void CommandPalette::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each opening starts afresh, however the last one was closed.
    if (!field_->text().isEmpty()) field_->clear();
    session_.setQuery("");
    session_.setHighlighted(0);
    refresh();
    // The field takes the focus once the panel is on screen.
    QTimer::singleShot(0, field_, [f = field_] { f->setFocus(Qt::OtherFocusReason); });
}

void CommandPalette::mousePressEvent(QMouseEvent* event) {
    // Inside the panel a click is the panel's; beside it, the scrim's.
    if (panelRect().contains(event->position().toPoint()))
        event->accept();
    else
        event->ignore();
}

void CommandPalette::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(panelRect()), kPalettePanelRadius, kPalettePanelRadius);
    MaterialEdge::paintShadow(p, shape);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(0.96f);
    p.fillPath(shape, fill);
    MaterialEdge::paintBorder(p, shape);
}

}  // namespace nimbalo
