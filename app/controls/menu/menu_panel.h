// The panel of a menu: the menu surface (MenuSurface: color, elevation, corners, outline) behind its
// rows. A vertical panel (a pop-up menu, a submenu) is as wide as its widest row, kept within its width
// limits (112 to 280 unless the menu style gives sizes), and every row takes that width; 8 of padding
// above and below unless the style gives a padding. Rows that do not fit the height the panel is given
// scroll (wheel, and ensureVisible for the keys) inside the padding. A horizontal panel (a menu bar)
// lines its buttons up at their own widths, all as high as the highest.
//
// The panel is a root of the box layout wherever it stands (in an overlay route, in the menu layer or as
// a renderer's root); keys that reach it while it has focus go to onKey. Rows are made as children of
// rowParent().
#pragma once

#include <QMarginsF>
#include <QPointer>
#include <functional>
#include <vector>

#include "controls/button/button_style.h"
#include "rendering/kit/style_view.h"
#include "rendering/layout/layout_item.h"

class QQmlEngine;

namespace korvel {

class ThemeObject;

// The rows of a panel, inside its padding: laid out along the panel's axis, scrolled when they do not fit.
class MenuRows : public LayoutItem {
    Q_OBJECT
public:
    explicit MenuRows(Qt::Orientation orientation, QQuickItem* parent = nullptr);

    // Scrolls the least that shows this row whole.
    void ensureVisible(QQuickItem* row);
    double scrollOffset() const { return scroll_; }
    bool scrollable() const { return extent_ > height() + 0.5; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void scrollTo(double offset);

    Qt::Orientation orientation_;
    double scroll_ = 0;
    double extent_ = 0;  // the rows' total height
};

class MenuPanel : public LayoutItem {
    Q_OBJECT
public:
    MenuPanel(Qt::Orientation orientation, QQmlEngine* engine, ThemeObject* theme, QQuickItem* parent = nullptr);
    ~MenuPanel() override;

    void setTheme(ThemeObject* theme) { surface_.setTheme(theme); }
    // Asks every control widget shown in the panel to update: the panel stands outside the visual tree of
    // the widget that owns it, so theme and `disabled` changes do not reach them by themselves.
    void updateWidgets();
    // The item rows are made in; setRows() lays them out in order.
    QQuickItem* rowParent() const { return rows_; }
    void setRows(std::vector<LayoutItem*> rows) { rows_->setLayoutChildren(std::move(rows)); }
    MenuRows* rows() const { return rows_; }
    // The resolved menu style (colors, elevation, padding and its visual density, outline, shape, sizes,
    // the pointer cursor over the panel); clip: clip the rows to the panel.
    void setLook(const ResolvedButtonStyle& look, bool clip);
    QMarginsF padding() const { return padding_; }
    QQuickItem* surface() const { return surface_.item(); }

    // A key pressed while the panel has focus; true when it was used.
    std::function<bool(QKeyEvent*)> onKey;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Qt::Orientation orientation_;
    StyleView surface_;
    MenuRows* rows_;
    QMarginsF padding_;
    double minWidth_ = 0, maxWidth_ = kUnbounded, minHeight_ = 0, maxHeight_ = kUnbounded;
};

// Scrolls the menu panel that shows this item (if any) so the item is seen whole.
void ensureMenuRowVisible(QQuickItem* item);

}  // namespace korvel
