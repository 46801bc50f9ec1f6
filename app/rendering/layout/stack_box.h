// Children on top of each other. Children without edge distances are aligned inside the stack and size
// it; positioned children are placed at their distances from the stack's edges.
#pragma once

#include "rendering/layout/layout_item.h"
#include "values/enums.h"
#include "values/geometry.h"

namespace korvel {

class StackBox : public LayoutItem {
    Q_OBJECT
public:
    explicit StackBox(QQuickItem* parent = nullptr);

    void setAlignment(Alignment a);
    // Non-positioned children get tight constraints of the biggest size instead of loose ones.
    void setExpand(bool expand);
    // How the stack's constraints reach non-positioned children: loosened, tight to the biggest size
    // (expand), or unchanged (passthrough).
    void setFit(StackFit fit);
    void setClip(bool clip) { QQuickItem::setClip(clip); }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    Alignment alignment_ = Alignment::topLeft();
    StackFit fit_ = StackFit::Loose;
};

}  // namespace korvel
