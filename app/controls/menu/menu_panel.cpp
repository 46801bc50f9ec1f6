/*
 * Lays out a menu's rows over a styled surface and scrolls them when a vertical menu is too tall.
 * setLook() turns the resolved style into surface properties, padding and size limits, then asks
 * for a new layout. That layout takes the padding off the limits, lays the rows out in what is
 * left and adds the padding back, after which the surface gets the same size. The wheel and
 * ensureMenuRowVisible() shift the rows by the offset kept in MenuRows, without a new layout.
 */
#include "controls/menu/menu_panel.h"

#include <QCursor>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

#include "controls/button/button_view.h"
#include "rendering/control_widget.h"
#include "values/mouse_cursor.h"
#include "values/theme.h"

namespace korvel {

namespace {

constexpr double kMenuMinWidth = 112;
constexpr double kMenuMaxWidth = 280;
const QMarginsF kVerticalPadding(0, 8, 0, 8);
// One wheel notch scrolls a row of the default height.
constexpr double kWheelStep = 48;

}  // namespace

// ---- MenuRows ----

MenuRows::MenuRows(Qt::Orientation orientation, QQuickItem* parent) : LayoutItem(parent), orientation_(orientation) {
    setAcceptedMouseButtons(Qt::NoButton);
}

QSizeF MenuRows::performLayout(const LayoutConstraints& c) {
    const auto& rows = layoutChildren();
    if (orientation_ == Qt::Vertical) {
        double widest = 0;
        // The first pass measures each row at its own width, the second gives all of them the
        // widest. Rows of 90, 150 and 120 within limits of 112 to 280 all become 150 wide.
        for (LayoutItem* row : rows) widest = std::max(widest, row->layout({0, c.maxWidth, 0, kUnbounded}).width());
        const double width = c.constrainWidth(widest);
        double y = 0;
        for (LayoutItem* row : rows) {
            const QSizeF s = row->layout(LayoutConstraints::tightFor(width, -1));
            row->setPosition({0, y - scroll_});
            y += s.height();
        }
        extent_ = y;
        const double height = c.constrainHeight(y);
        // The old offset can be too large once rows go or the panel grows. Rows 480 high in a
        // height of 300 allow at most 180, so an offset of 240 becomes 180 and the rows, already
        // placed for 240, move down by 60.
        const double clamped = std::clamp(scroll_, 0.0, std::max(0.0, y - height));
        if (clamped != scroll_) {
            for (LayoutItem* row : rows) row->setY(row->y() + scroll_ - clamped);
            scroll_ = clamped;
        }
        // The half pixel is the same tolerance as in scrollable(), so a rounding difference
        // neither clips nor scrolls.
        setClip(y > height + 0.5);
        return {width, height};
    }
    double highest = 0;
    for (LayoutItem* row : rows) highest = std::max(highest, row->layout({0, kUnbounded, 0, c.maxHeight}).height());
    const double height = c.constrainHeight(highest);
    double x = 0;
    for (LayoutItem* row : rows) {
        // The height is now fixed to the highest one: buttons 36 and 40 high both become 40, each
        // at its own width.
        const QSizeF s = row->layout({0, kUnbounded, height, height});
        row->setPosition({x, 0});
        x += s.width();
    }
    // Equal to the height returned, so a horizontal row has nothing to scroll.
    extent_ = height;
    return {c.constrainWidth(x), height};
}

void MenuRows::scrollTo(double offset) {
    // An offset past either end stops there; when all rows fit, the range is 0 to 0.
    const double clamped = std::clamp(offset, 0.0, std::max(0.0, extent_ - height()));
    if (clamped == scroll_) return;
    for (LayoutItem* row : layoutChildren()) row->setY(row->y() + scroll_ - clamped);
    scroll_ = clamped;
}

void MenuRows::ensureVisible(QQuickItem* row) {
    if (!row || !scrollable()) return;
    // The rectangle is relative to the visible area, so scroll_ is added to get an offset. At
    // offset 100 in a height of 300, a row whose bottom is at 340 scrolls to 140.
    const QRectF r = mapRectFromItem(row, row->boundingRect());
    if (r.top() < 0)
        scrollTo(scroll_ + r.top());
    else if (r.bottom() > height())
        scrollTo(scroll_ + r.bottom() - height());
}

void MenuRows::wheelEvent(QWheelEvent* event) {
    if (orientation_ != Qt::Vertical || !scrollable()) {
        // Ignored so that Qt can offer the wheel event to an item further out.
        event->ignore();
        return;
    }
    // Pixel deltas are used as they are when the device sends them. Otherwise 120 units make one
    // notch, and the sign is turned: an angle delta of -120 adds 48 to the offset.
    const double delta =
        !event->pixelDelta().isNull() ? -event->pixelDelta().y() : -event->angleDelta().y() / 120.0 * kWheelStep;
    scrollTo(scroll_ + delta);
    event->accept();
}

// ---- MenuPanel ----

MenuPanel::MenuPanel(Qt::Orientation orientation, QQmlEngine* engine, ThemeObject* theme, QQuickItem* parent)
    : LayoutItem(parent), orientation_(orientation), rows_(new MenuRows(orientation)) {
    surface_.create(engine, QStringLiteral("MenuSurface"), theme, this);
    // The negative z draws the surface behind the rows. It is not one of the layout children, so
    // didLayout() has to size it.
    surface_.item()->setZ(-1);
    setLayoutChildren({rows_});
    setLook({}, false);
}

MenuPanel::~MenuPanel() = default;

void MenuPanel::setLook(const ResolvedButtonStyle& look, bool clip) {
    surface_.override("containerColor", look.bgcolor);
    surface_.override("shadowColor", look.shadowColor);
    surface_.override("elevation", look.elevation);
    // The style's own side wins over the shape's. A side that is present but not visible still
    // overrides the outline, with a transparent color and width 0.
    std::optional<BorderSide> side = look.side;
    if (!side && look.shape && look.shape->side) side = look.shape->side;
    surface_.override(
        "outlineColor",
        side ? std::optional<QColor>(side->visible() ? side->color : QColor(Qt::transparent)) : std::nullopt);
    surface_.override("outlineWidth", side ? std::optional<double>(side->visible() ? side->width : 0.0) : std::nullopt);
    surface_.override("cornerRadius",
                      look.shape ? std::optional<double>(buttonCornerRadius(*look.shape)) : std::nullopt);
    const bool vertical = orientation_ == Qt::Vertical;
    padding_ = look.padding.value_or(vertical ? kVerticalPadding : QMarginsF());
    if (look.visualDensity) {
        // A denser menu has 4 px less padding on each side per density step (never below none).
        const double d = 4 * visualDensityOffset(*look.visualDensity);
        // With an offset of -1, d is -4: the default 8 above and below becomes 4, and the 0 at the
        // sides stays 0.
        padding_ = QMarginsF(std::max(0.0, padding_.left() + d), std::max(0.0, padding_.top() + d),
                             std::max(0.0, padding_.right() + d), std::max(0.0, padding_.bottom() + d));
    }
    std::optional<QSizeF> minimum = look.minimumSize, maximum = look.maximumSize;
    if (look.fixedSize) minimum = maximum = look.fixedSize;
    // A negative width or height counts as not given, each by itself, so a size with only a width
    // keeps the default height limit.
    minWidth_ = minimum && minimum->width() >= 0 ? minimum->width() : (vertical ? kMenuMinWidth : 0);
    minHeight_ = minimum && minimum->height() >= 0 ? minimum->height() : 0;
    maxWidth_ = maximum && maximum->width() >= 0 ? maximum->width() : (vertical ? kMenuMaxWidth : kUnbounded);
    maxHeight_ = maximum && maximum->height() >= 0 ? maximum->height() : kUnbounded;
    setClip(clip);
    if (look.mouseCursor)
        setCursor(QCursor(Qt::CursorShape(qtCursorShape(*look.mouseCursor))));
    else
        unsetCursor();
    markNeedsLayout();
}

QSizeF MenuPanel::performLayout(const LayoutConstraints& c) {
    const double padW = padding_.left() + padding_.right(), padH = padding_.top() + padding_.bottom();
    // The space given wins over the menu's own limits: 112 to 280 in a space of 0 to 100 becomes
    // 100 to 100. The inner std::max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    const double minW = std::clamp(minWidth_, c.minWidth, std::max(c.minWidth, c.maxWidth));
    const double maxW = std::max(minW, std::min(maxWidth_, c.maxWidth));
    const double minH = std::clamp(minHeight_, c.minHeight, std::max(c.minHeight, c.maxHeight));
    const double maxH = std::max(minH, std::min(maxHeight_, c.maxHeight));
    const LayoutConstraints inner{std::max(0.0, minW - padW), std::max(0.0, maxW - padW), std::max(0.0, minH - padH),
                                  std::max(0.0, maxH - padH)};
    const QSizeF s = rows_->layout(inner);
    rows_->setPosition({padding_.left(), padding_.top()});
    return {std::clamp(s.width() + padW, minW, maxW), std::clamp(s.height() + padH, minH, maxH)};
}

void MenuPanel::updateWidgets() {
    std::vector<QQuickItem*> stack{this};
    while (!stack.empty()) {
        QQuickItem* item = stack.back();
        stack.pop_back();
        // The walk goes on below a control widget too, so nested widgets are also updated.
        if (auto* w = qobject_cast<ControlWidget*>(item)) w->scheduleUpdate();
        for (QQuickItem* c : item->childItems()) stack.push_back(c);
    }
}

void MenuPanel::didLayout(QSizeF size) {
    if (QQuickItem* s = surface_.item()) s->setSize(size);
}

void MenuPanel::keyPressEvent(QKeyEvent* event) {
    if (onKey && onKey(event))
        event->accept();
    else
        event->ignore();
}

void ensureMenuRowVisible(QQuickItem* item) {
    // Stays one step below p, so when the nearest MenuRows is found this is its direct child, the
    // whole row and not just the button inside it. Without such a parent nothing happens.
    QQuickItem* row = item;
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; row = p, p = p->parentItem())
        if (auto* rows = qobject_cast<MenuRows*>(p)) return rows->ensureVisible(row);
}

}  // namespace korvel
