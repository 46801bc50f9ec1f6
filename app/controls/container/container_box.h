// The box of a Container: a decoration painted behind, the content inside padding and alignment, the
// ink of a clickable surface, and a foreground decoration over everything. The box is also the pointer
// region of the container.
#pragma once

#include <optional>

#include "controls/gesture/pointer_area.h"
#include "values/decoration.h"
#include "values/geometry.h"

namespace korvel {

class DecorationItem;
class InkLayer;

// The content's frame: padding, then alignment. Without content it fills the space it may (on bounded
// axes). It clips the content when asked and can refuse pointer input for everything inside it.
class ContentFrame : public LayoutItem {
    Q_OBJECT
public:
    explicit ContentFrame(QQuickItem* parent = nullptr);
    void setPadding(const QMarginsF& padding);
    void setAlignment(std::optional<Alignment> alignment);
    // Pointer input passes through the frame and its content.
    void setIgnoreInput(bool ignore);
    void setClipContent(bool clip);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    void applyClip();
    QMarginsF padding_;
    std::optional<Alignment> alignment_;
    bool ignoreInput_ = false, clipContent_ = false;
    QObject* emptyMask_ = nullptr;
};

class ContainerBox : public PointerArea {
    Q_OBJECT
public:
    explicit ContainerBox(QQuickItem* parent = nullptr);

    ContentFrame* frame() const { return frame_; }
    DecorationItem* background() const { return background_; }
    DecorationItem* foreground() const { return foreground_; }
    InkLayer* ink() const { return ink_; }

    void setDecoration(const std::optional<BoxDecoration>& decoration);
    void setForegroundDecoration(const std::optional<BoxDecoration>& decoration);
    // Shows the ink layer with these colors (none: no ink).
    void setInk(std::optional<QColor> splash, QColor hover);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;

private:
    void updateInkOutline();
    ContentFrame* frame_;
    DecorationItem* background_;
    DecorationItem* foreground_;
    InkLayer* ink_ = nullptr;
};

}  // namespace korvel
