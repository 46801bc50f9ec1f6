// The panel of a menu: the menu surface (MenuSurface: color, elevation, corners, outline) behind its
// rows. A vertical panel (a pop-up menu, a submenu) is as wide as its widest row, kept within its width
// limits (112 to 280 unless the menu style gives sizes), and every row takes that width; 8 of padding
// above and below unless the style gives a padding. A horizontal panel (a menu bar) lines its buttons up
// at their own widths, all as high as the highest.
//
// The panel is a root of the box layout wherever it stands (in an overlay route, in the menu layer or as
// a renderer's root); keys that reach it while it has focus go to onKey.
#pragma once

#include <QMarginsF>
#include <functional>
#include <vector>

#include "controls/button/button_style.h"
#include "rendering/kit/style_view.h"
#include "rendering/layout/layout_item.h"

class QQmlEngine;

namespace korvel {

class ThemeObject;

class MenuPanel : public LayoutItem {
    Q_OBJECT
public:
    MenuPanel(Qt::Orientation orientation, QQmlEngine* engine, ThemeObject* theme, QQuickItem* parent = nullptr);
    ~MenuPanel() override;

    void setTheme(ThemeObject* theme) { surface_.setTheme(theme); }
    // Asks every control widget shown in the panel to update: the panel stands outside the visual tree of
    // the widget that owns it, so theme and `disabled` changes do not reach them by themselves.
    void updateWidgets();
    void setRows(std::vector<LayoutItem*> rows) { setLayoutChildren(std::move(rows)); }
    // The resolved menu style (colors, elevation, padding, outline, shape, sizes); clip: clip the rows to
    // the panel.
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
    QMarginsF padding_;
    double minWidth_ = 0, maxWidth_ = kUnbounded, minHeight_ = 0, maxHeight_ = kUnbounded;
};

}  // namespace korvel
