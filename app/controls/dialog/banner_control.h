// The material "Banner": a message at the top of the page with a `leading` icon and its `actions`,
// shown through the page's messenger (one banner at a time). With one action (and no
// `force_actions_below`) the action sits at the end of the message row; otherwise the actions form a row
// of their own below it, at least `min_action_bar_height` (52) tall. A divider closes it at the bottom.
// Events: "visible", "dismiss" (MessengerOverlay describes `open`, `_open` and `_dismissed`).
#pragma once

#include <QPointer>
#include <memory>

#include "controls/dialog/messenger_overlay.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"
#include "rendering/layout/layout_item.h"

namespace korvel {

class ChildWidgets;
class ColorRectItem;
class ImplicitSizeBox;

class BannerBox : public LayoutItem {
    Q_OBJECT
public:
    BannerBox();
    void setParts(LayoutItem* leading, LayoutItem* content, std::vector<LayoutItem*> actions);
    struct Look {
        QMarginsF leadingPadding, contentPadding, margin;
        bool actionsBelow = false;
        double minActionBarHeight = 52;
        QColor background, divider;
    };
    void setLook(const Look& look);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    ColorRectItem* background_;
    ColorRectItem* divider_;
    LayoutItem* leading_ = nullptr;
    LayoutItem* content_ = nullptr;
    std::vector<LayoutItem*> actions_;
    Look look_;
};

class BannerControl : public ControlRenderer {
public:
    explicit BannerControl(ControlWidget& host);
    ~BannerControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;
    static void registerRenderer();

    MessengerOverlay& overlay() { return overlay_; }
    BannerBox* box() const { return box_; }

private:
    QQuickItem* makeBox();
    void updateBox();

    MessengerOverlay overlay_;
    QPointer<BannerBox> box_;
    StyleView text_, leadingGlyph_;
    QPointer<ImplicitSizeBox> textBox_, leadingBox_;
    std::unique_ptr<ChildWidgets> leading_, content_, actions_;
};

}  // namespace korvel
