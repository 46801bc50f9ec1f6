// Children on top of each other. Children without edge distances are aligned inside the stack and size
// it; positioned children are placed at their distances from the stack's edges.
#pragma once

#include "rendering/layout/layout_item.h"
#include "values/geometry.h"

namespace korvel {

class StackBox : public LayoutItem {
    Q_OBJECT
public:
    explicit StackBox(QQuickItem* parent = nullptr);

    void setAlignment(Alignment a);
    // Non-positioned children get tight constraints of the biggest size instead of loose ones.
    void setExpand(bool expand);
    void setClip(bool clip) { QQuickItem::setClip(clip); }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    Alignment alignment_ = Alignment::topLeft();
    bool expand_ = false;
};

}  // namespace korvel
