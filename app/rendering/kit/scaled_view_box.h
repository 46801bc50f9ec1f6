// An ImplicitSizeBox whose view can be scaled to the size the layout gives it: when scaling is on and a
// dimension is tight (the control's own `width` or `height`), the view keeps its implicit size and is
// scaled to fill exactly that size; a dimension that is not tight follows the other's factor. The
// controls whose whole look grows with their size (checkbox, switch) use it.
#pragma once

#include "rendering/layout/implicit_size_box.h"

namespace korvel {

class ScaledViewBox : public ImplicitSizeBox {
    Q_OBJECT
public:
    explicit ScaledViewBox(QQuickItem* parent = nullptr);
    void setScaleToFit(bool scale);
    bool scaleToFit() const { return scaleToFit_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    bool scaleToFit_ = false;
};

}  // namespace korvel
