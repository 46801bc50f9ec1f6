// The box of a Container: a decoration painted behind, the content inside padding and alignment, the
// ink of a clickable surface, and a foreground decoration over everything. The box is also the pointer
// region of the container.
#pragma once

#include <QPointer>
#include <optional>

#include "controls/gesture/pointer_area.h"
#include "rendering/kit/layer_effect.h"
#include "values/decoration.h"
#include "values/geometry.h"

namespace korvel {

class DecorationItem;
class InkLayer;

// The content's frame: padding, then alignment. Without content it fills the space it may (on bounded
// axes). It clips the content when asked (to its rectangle, or with a mask to rounded corners or a
// circle) and can refuse pointer input for everything inside it.
class ContentFrame : public LayoutItem {
    Q_OBJECT
public:
    explicit ContentFrame(QQuickItem* parent = nullptr);
    void setPadding(const QMarginsF& padding);
    void setAlignment(std::optional<Alignment> alignment);
    // Pointer input passes through the frame and its content.
    void setIgnoreInput(bool ignore);
    void setClipContent(bool clip);
    // Clips to this shape with a mask (none: the rectangle, when clipping at all).
    void setClipShape(QQmlEngine* engine, std::optional<LayerEffect::Clip> shape);
    const LayerEffect& mask() const { return mask_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    void applyClip();
    QMarginsF padding_;
    std::optional<Alignment> alignment_;
    bool ignoreInput_ = false, clipContent_ = false;
    QObject* emptyMask_ = nullptr;
    LayerEffect mask_{*this};
};

class ContainerBox : public PointerArea {
    Q_OBJECT
public:
    explicit ContainerBox(QQuickItem* parent = nullptr);

    ContentFrame* frame() const { return frame_; }
    DecorationItem* background() const { return background_; }
    // Null until the box has a foreground decoration.
    DecorationItem* foreground() const { return foreground_; }
    InkLayer* ink() const { return ink_; }

    void setDecoration(const std::optional<BoxDecoration>& decoration);
    void setForegroundDecoration(const std::optional<BoxDecoration>& decoration);
    // Shows the ink layer with these colors (none: no ink).
    void setInk(std::optional<QColor> splash, QColor hover);
    // Blurs what lies behind the box within its shape (none: no blur). What lies behind is the item
    // painted just before the box's branch: its nearest earlier sibling, looking up from the box.
    void setBackdropBlur(QQmlEngine* engine, std::optional<Blur> blur, const LayerEffect::Clip& shape);
    QQuickItem* backdropBlur() const { return blur_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;

private:
    void updateInkOutline();
    void placeBackdrop();
    ContentFrame* frame_;
    QPointer<QQuickItem> blur_;
    double blurMargin_ = 0;
    QMetaObject::Connection blurFrames_;
    DecorationItem* background_;
    DecorationItem* foreground_ = nullptr;
    InkLayer* ink_ = nullptr;
};

}  // namespace korvel
