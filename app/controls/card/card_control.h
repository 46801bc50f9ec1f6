// The "Card" control: a Material 3 card (elevated, filled or outlined) around its "content". The surface
// is the style library's card surface (its colors, elevation shadow and corner radius follow the theme); "bgcolor",
// "shadow_color", "elevation", "shape", "margin" and "clip_behavior" override the card theme, which
// overrides the variant's defaults (margin 4, no clipping).
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"
#include "values/border.h"

namespace korvel {

class ChildWidgets;
class ContentFrame;
class DecorationItem;

class CardBox : public LayoutItem {
    Q_OBJECT
public:
    explicit CardBox(QQuickItem* parent = nullptr);
    ContentFrame* frame() const { return frame_; }
    QQuickItem* surface() const { return surface_ ? surface_->item() : nullptr; }
    // The style view drawn behind the content (owned by the renderer).
    void setSurface(StyleView* surface);
    void setMargin(const QMarginsF& margin);
    // The outline that sets the surface's corner radius (stadium and circle follow the size).
    void setShape(const std::optional<OutlinedShape>& shape);
    // A border painted over the content, following the surface's corners (none: no such border).
    void setForegroundBorder(const std::optional<BorderSide>& side);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;

private:
    void placeSurface();
    ContentFrame* frame_;
    DecorationItem* border_ = nullptr;
    std::optional<BorderSide> borderSide_;
    StyleView* surface_ = nullptr;
    QMarginsF margin_;
    std::optional<OutlinedShape> shape_;
};

class CardControl : public ControlRenderer {
public:
    explicit CardControl(ControlWidget& host);
    ~CardControl() override;
    void update() override;

    static void registerRenderer();
    CardBox* box() const { return box_; }

private:
    CardBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    StyleView surface_;
};

}  // namespace korvel
