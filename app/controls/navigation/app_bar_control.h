// "AppBar": the top bar of a screen: "leading" (or, when there is none, a menu button that opens the
// screen's drawer or a back button that pops the view), the title (text or control, centred when asked),
// "actions" at the end, on a surface that takes "elevation_on_scroll" and the scrolled-under color
// while the screen's content is scrolled under it. "toolbar_height" is its height.
#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class BarBox;
class ChildWidgets;
class ScaffoldItem;
class ScrollBox;
class TextItem;

class AppBarControl : public ControlRenderer {
public:
    explicit AppBarControl(ControlWidget& host);
    ~AppBarControl() override;
    void update() override;
    static void registerRenderer();

    // What the automatic leading button does, if there is one.
    enum class ImpliedLeading { None, Menu, Back };
    ImpliedLeading impliedLeading() const { return implied_; }
    QQuickItem* leadingButton() const { return leadingButton_.item(); }
    QQuickItem* surface() const { return surface_.item(); }
    bool scrolledUnder() const { return scrolledUnder_; }
    // Looks again for the scroll views under the bar (after the screen's body changed).
    void watchScrolling();

private:
    QSizeF measure(const LayoutConstraints& c);
    void arrange(QSizeF size);
    void applySurface();
    ScaffoldItem* scaffold() const;
    void onLeadingClicked();

    BarBox* box_ = nullptr;
    StyleView surface_;
    StyleView leadingButton_;
    TextItem* titleText_ = nullptr;
    std::unique_ptr<ChildWidgets> leading_, title_, actions_;
    ImpliedLeading implied_ = ImpliedLeading::None;
    std::vector<QPointer<ScrollBox>> watched_;
    bool scrolledUnder_ = false;
    double height_ = 56, leadingWidth_ = 56, titleSpacing_ = 16;
    bool centerTitle_ = false;
    QMarginsF actionsPadding_;
};

}  // namespace korvel
